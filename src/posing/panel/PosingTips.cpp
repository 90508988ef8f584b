/*
 * Looks a tip up in a constant table and hands its texts, picture and setting to the banner. The
 * table holds only key prefixes; the title and the message are found by appending a suffix to
 * them.
 */
#include "posing/panel/PosingTips.h"

#include <string>

#include "panels/HanTopBanner.h"
#include "posing/manipulators/PostureEdit.h"

namespace {

struct Tip {
    PosingTip tip;
    /// Followed by ".TopBarTitle" and ".TopBarMsg".
    const char* keyPrefix;
    /// The setting of "Show tips about" that switches it off.
    const char* setting;
    // Used by the rows that name no picture of their own.
    const char* picture = "large/I_QEVPostureTab_048.png";
};

// A setting may serve several rows: LookingAt and LookingAtClick are switched off together.
constexpr Tip kTips[] = {
    {PosingTip::Posing, "Pose_General", "ShowTopBannerGlobal"},
    {PosingTip::TurningABone, "Pose_FK", "ShowTopBannerFK"},
    {PosingTip::DraggingALimb, "Pose_IK", "ShowTopBannerIK"},
    {PosingTip::Constraint, "Pose_Constraint", "ShowTopBannerConstraints"},
    {PosingTip::LookingAt, "Pose_LookAt", "ShowTopBannerLookAt"},
    {PosingTip::LookingAtClick, "Pose_LookAtClick", "ShowTopBannerLookAt", "I_QEVLookAtClick.png"},
    {PosingTip::SeveralBones, "Pose_MultiSelection", "ShowTopBannerMultiSelection"},
    {PosingTip::RootMotion, "Pose_RootMotion", "ShowTopBannerRootMotion"},
    {PosingTip::PresetPosture, "Pose_PresetPostures", "ShowTopBannerPresetPostures"},
};

}  // namespace

// For LookingAtClick, the title's key becomes "Pose_LookAtClick.TopBarTitle". A tip without a row
// shows nothing, so a new enumerator needs a row here.
void ShowPosingTip(PosingTip tip) {
    for (const Tip& row : kTips) {
        if (row.tip != tip) continue;
        const std::string prefix = row.keyPrefix;
        ShowTopBanner("QEVGeneralSettings", row.setting, nullptr, "PosingBanner",
                      {"ContextBar", PosingText(prefix + ".TopBarTitle"), PosingText(prefix + ".TopBarMsg"),
                       PosingText("TopBarButton.Title"), row.picture, "small/I_HANHide.png"},
                      false);
        return;
    }
}
