/*
 * Lets the user choose how much of the body follows the gaze and, while click mode is on, aims the
 * gaze at the point clicked in the view. The type buttons edit the skeleton as an undoable step;
 * the click button starts and stops a listener whose press, hover and escape callbacks lead back
 * into this control. While the listener exists, clicks aim the gaze, and the skeleton's
 * manipulators are off if they could be disabled. Whichever way the mode ends, StopListening
 * undoes what StartListening set up.
 */
#include "posing/manipulators/ZYRHumanLookAtVidCtl.h"

#include "core/Scoped.h"
#include "human/runtime/HumanMovable.h"
#include "panels/HanTopBanner.h"
#include "posing/manipulators/ConstraintSteps.h"
#include "posing/manipulators/PostureEdit.h"
#include "posing/manipulators/ZYRHumanIKConstraintVidCtl.h"
#include "posing/panel/Han3DClickListener.h"
#include "posing/panel/ZYRHumanPosingSectionCtl.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"
#include "widgets/Buttons.h"

namespace {

// The handlers keep references to these entries, which is sound because the table lives as long as
// the program.
constexpr struct {
    const char* part;
    LookAtType type;
} kTypeButtons[] = {{"Eyes", LookAtType::Eyes}, {"Head", LookAtType::Head}, {"Spine", LookAtType::Spine}};

constexpr const char* kClickButton = "LookAtClick";
constexpr const char* kBannerSetting = "ShowTopBannerLookAt";

/// The two look-at banners share a setting, and so neither would replace the other.
void CloseBanner() {
    // A banner with another setting belongs to some other command and stays up.
    HanTopBannerCmd* banner = GetMainTopBannerCmd(nullptr);
    if (banner && banner->GetAttributeName() == kBannerSetting) CloseTopBannerCmd(banner);
}

// The topic is the stem of the message keys: "Pose_LookAt" gives "Pose_LookAt.TopBarTitle" and
// "Pose_LookAt.TopBarMsg".
void ShowBanner(const std::string& topic, const char* image) {
    CloseBanner();
    ShowTopBanner("QEVGeneralSettings", kBannerSetting, nullptr, "PosingBanner",
                  {"ContextBar", PosingText(topic + ".TopBarTitle"), PosingText(topic + ".TopBarMsg"),
                   PosingText("TopBarButton.Title"), image, "small/I_HANHide.png"},
                  false);
}

}  // namespace

ZYR_INTROSPECT(ZYRHumanLookAtVidCtl) {}

ZYRHumanLookAtVidCtl::ZYRHumanLookAtVidCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanOptionCtl(father, name) {
    SetCustomStyle("ZYRHumanLookAtVidCtl.sypstyle");
}

void ZYRHumanLookAtVidCtl::TemplateDataUpdated() {
    // Old handlers go first, so that a second call does not leave a widget with two of them.
    _widgetEvents.Reset();
    for (const auto& button : kTypeButtons) {
        if (auto* widget = RetrieveSypNamedObject<ZYRVidCtlButton>(button.part)) {
            _widgetEvents += widget->AddHandler(Click(), [this, &button] { _OnLookAtOptionsSelect(button.type); });
        }
    }
    if (auto* widget = RetrieveSypNamedObject<ZYRVidCtlButton>(kClickButton)) {
        _widgetEvents +=
            widget->AddHandler(Click(), [this, widget] { _OnLookAtClickChecked(widget->GetCheckState()); });
    }
}

ZYRStatusChange ZYRHumanLookAtVidCtl::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (IsActivated()) return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRHumanOptionCtl::Activate(from, notification);
    UpdateLookAtOptions();
    return status;
}

ZYRStatusChange ZYRHumanLookAtVidCtl::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (!IsActivated()) return ZYRStatusChange::NothingToDo;
    // This comes before the base class shuts down, so that neither the listener nor the disabled
    // manipulators outlast the active control.
    StopListening();
    return ZYRHumanOptionCtl::Desactivate(from, notification);
}

HRESULT ZYRHumanLookAtVidCtl::UpdateView(ZYRCommand* sender, bool refresh) {
    // Nothing is lost by leaving here, since Activate reads the type again.
    if (!IsActivated()) return S_FALSE;
    // An undo may have changed the type.
    UpdateLookAtOptions();
    if (ZYRHumanPosingSectionCtl* section = GetPosingSection()) section->UpdateSelectionText();
    return ZYRHumanOptionCtl::UpdateView(sender, refresh);
}

void ZYRHumanLookAtVidCtl::UpdateLookAtOptions() {
    HAN_REQUIRE(HasValidHuman());
    // Every button is written, so the three act as one choice: with Head, only "Head" ends up
    // checked. A type outside the table would leave all of them unchecked.
    for (const auto& [part, type] : kTypeButtons) SetChecked(part, type == _humanData->skeleton->lookAtType);
}

void ZYRHumanLookAtVidCtl::_OnLookAtOptionsSelect(LookAtType type) {
    HAN_REQUIRE(HasValidHuman() && _humanData->inst_provider);
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    ZYRHumanPosingSectionCtl* section = GetPosingSection();

    // The edit opens before the type is written and is committed after the last update, so that
    // the step spans the whole change.
    PostureEdit edit(*_humanData);
    skeleton.lookAtType = type;
    UpdateLookAtOptions();
    if (skeleton.pLookAtConstraint) {
        // The constraint has its own look-at type, so an existing one must be told as well, and
        // the constraint control then shows its new state.
        skeleton.pLookAtConstraint->SetLookAtType(type);
        if (section && section->GetConstraintVidCtl()) section->GetConstraintVidCtl()->UpdateIKConstraints();
    }
    _humanData->UpdateSkeletonDisplay();
    if (section) section->UpdateSelectionText();
    UpdateRobotPosition();
    edit.Commit(PosingText("Pose_LookAt_Param.UndoTitle"));
}

void ZYRHumanLookAtVidCtl::_OnLookAtClickChecked(bool checked) {
    HAN_REQUIRE(HasValidHuman());
    if (checked) {
        ShowBanner("Pose_LookAtClick", "large/I_QEVLookAtClick.png");
        StartListening();
    } else {
        // Leaving comes before the new banner: StopListening closes any banner with the shared
        // setting and would take this one down too.
        LeaveLookAtClick();
        ShowBanner("Pose_LookAt", "large/I_QEVPostureTab_048.png");
    }
}

void ZYRHumanLookAtVidCtl::LeaveLookAtClick() {
    HAN_REQUIRE(HasValidHuman());
    _humanData->skeleton->ResetAllJointsFailedToLimits();
    _humanData->UpdateSkeletonDisplay();
    StopListening();
}

void ZYRHumanLookAtVidCtl::StartListening() {
    // A second start must not reach the line below, where a new result would overwrite the record
    // of who disabled the manipulators.
    if (_clickListener) return;
    if (auto* skeletonCmd = ZYRHumanSkeleton3DManipCmd::Of(_humanData))
        _manipulatorsDisabled = skeletonCmd->DisableManipulators() == S_OK;

    Han3DClickListener::Callbacks callbacks{.press =
                                                [this] {
                                                    LookAtClickHelper();
                                                    return true;
                                                },
                                            .hover = [this] { return LookAtClickTester(); },
                                            .escape = [this] { LeaveLookAtClick(); }};
    _clickListener = MakeRef<Han3DClickListener>(this, std::move(callbacks), "I_QEVLookAtClickSucceeded.png",
                                                 "I_QEVLookAtClickFailed.png");
}

void ZYRHumanLookAtVidCtl::StopListening() {
    // The button is cleared even without a listener, so that it cannot stay checked while the mode
    // is off.
    SetChecked(kClickButton, false);
    if (!_clickListener) return;
    // The member is already null while Unregister runs, so a nested call would return at the test
    // above.
    std::exchange(_clickListener, nullptr)->Unregister();
    CloseBanner();
    auto* skeletonCmd = ZYRHumanSkeleton3DManipCmd::Of(_humanData);
    // Manipulators are enabled again only if this control disabled them; the flag is cleared even
    // when the skeleton command is gone.
    if (std::exchange(_manipulatorsDisabled, false) && skeletonCmd) skeletonCmd->EnableManipulators();
}

/// Any object can be looked at, or at least towards.
HoverResult ZYRHumanLookAtVidCtl::LookAtClickTester() const {
    const ZYRVizViewer* vizviewer = ZYRVizViewer::GetCurrentViewer();
    // Without a created human, its movable or a viewer, the answer is Neither, which differs from
    // the Invalid of a pointer over empty space.
    HAN_REQUIRE(_humanData && _humanData->created && _humanMovable && vizviewer, HoverResult::Neither);
    return vizviewer->GetCurrentPickPath().GetTopRep() ? HoverResult::Valid : HoverResult::Invalid;
}

void ZYRHumanLookAtVidCtl::LookAtClickHelper() {
    const ZYRVizViewer* vizviewer = ZYRVizViewer::GetCurrentViewer();
    HAN_REQUIRE(_humanData && _humanData->created && _humanMovable && vizviewer);
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    const ZYRMathTransformation placement = _humanMovable->GetAbsPosition();
    // The picked point is in world coordinates and the skeleton needs it relative to the human.
    // With an unrotated human at x = 1000, a click at x = 1500 becomes x = 500.
    const ZYRMathPoint target = placement.Inverse() * vizviewer->GetCurrentPickPath().GetGlobalIntersection();

    skeleton.manipulationMode = 0;
    ZYRRTHumanSkeletonJoint* lowestTurned = nullptr;
    {
        // The type picked for this target holds only inside the block, so a click does not change
        // the user's choice. The joint list below is therefore read before the block ends.
        const ScopedValue forThisClick(skeleton.lookAtType, LookAtTypeFor(skeleton, target));
        const bool reached = AimGaze(skeleton, target);
        // The failure marks are cleared only if the constraints were solved and the gaze got
        // there. Otherwise they stay, until LeaveLookAtClick at the latest.
        if (ApplyConstraintsAroundGaze(skeleton, placement)) {
            skeleton.UpdateDefaultPostureIfFailed();
            if (reached) skeleton.ResetAllJointsFailedToLimits();
        }
        if (const JointList joints = skeleton.GetJointsUsedByLookAt(); !joints.empty()) lowestTurned = joints.front();
    }
    // A click is a whole move in itself, so only its end is reported. The joint is null when the
    // look-at uses none.
    BonesHaveMoved(MoveType::End, false, lowestTurned);
    UpdateRobotPosition();
}
