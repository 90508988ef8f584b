/*
 * Serves posture files, joint lists and limit files with short stateless calls, and changes a
 * human's scale with a longer one. SetHumanScale either has the human regenerate its figure from a
 * rescaled recipe, or moves the skeleton's rest positions alone and leaves the meshes as they are.
 * The second way relies on a table that lasts between calls: it holds the bones from before the
 * first such change, until the human returns to that scale or a scale change regenerates it.
 */
#include "human/runtime/PostureServices.h"

#include <cmath>
#include <map>

#include "core/Files.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/LimitFile.h"

HRESULT ZYRRTHumanPostureServices::GetPostureFromQDPFile(std::string_view path, PostureMap& posture) {
    const std::optional<std::string> text = ReadEntireFile(path);
    std::optional<PostureMap> read = text ? ParsePosture(*text) : std::nullopt;
    if (!read || read->empty()) return E_FAIL;
    posture = std::move(*read);
    return S_OK;
}

float ZYRRTHumanPostureServices::getSkinnedMinimumZValue(const HumanData* data) {
    if (!data || !data->human) return kNoSkin;
    return float(data->human->ComputeLowestHeight().value_or(kNoSkin));
}

JointList HanRTModelPrivateServices::GetAllBones(const ZYRRTHumanSkeleton& skeleton, bool onePerPair) {
    JointList bones = skeleton.listJointsNoEndsite;
    // Filters the copy; the skeleton's own list keeps both sides.
    if (onePerPair) std::erase_if(bones, [](const auto* joint) { return joint->isOnRightSide(); });
    return bones;
}

JointList HanRTModelPrivateServices::GetHandBones(const ZYRRTHumanSkeleton& skeleton,
                                                  ZYRRTHumanPostureServices::ESymValue side) {
    using enum ZYRRTHumanPostureServices::ESymValue;
    JointList bones;
    for (int id = JointId::Thumb1; id <= JointId::Little3; ++id) {
        // With Both, the sides alternate joint by joint, the left one first.
        if (side == Both || side == Left) bones.push_back(skeleton.GetJoint(id));
        if (side == Both || side == Right) bones.push_back(skeleton.GetJoint(JointId::Right(id)));
    }
    return bones;
}

HRESULT HanRTModelPrivateServices::SaveMHANFile(const ZYRRTHumanSkeleton& skeleton, std::string_view path) {
    return WriteEntireFile(path, FormatLimitFile(skeleton)) ? S_OK : E_FAIL;
}

namespace {

/// The bones that a human had before its first change of scale without its skin, and that scale.
struct ScaledAway {
    float scale;
    RestPositions rest;
};
std::map<const ZYRRTHuman*, ScaledAway>& ScaledAwayHumans() {
    static std::map<const ZYRRTHuman*, ScaledAway> humans;
    return humans;
}

}  // namespace

HRESULT HanRTModelPrivateServices::SetHumanScale(ZYRRTHuman* human, float scale, bool regenerate) {
    if (!human || !std::isfinite(scale) || !(scale > 0)) return E_INVALIDARG;
    if (scale == human->humanScale) return S_FALSE;
    if (regenerate) {
        FigureRecipe recipe = human->GetRecipe();
        recipe.scale = scale;
        if (const HRESULT result = human->Regenerate(recipe); FAILED(result)) return result;
        // The new figure has brought its own rest positions. Bones kept from before it would
        // otherwise be laid over it at a later return to their scale.
        ScaledAwayHumans().erase(human);
        human->humanScale = scale;
        return S_OK;
    }
    ZYRRTHumanSkeleton& skeleton = *human->GetSkeleton();
    auto& away = ScaledAwayHumans();
    auto found = away.find(human);
    if (found == away.end()) {
        RestPositions rest;
        const std::vector<ZYRMathTransformation>& frames = skeleton.GetRestFrames();
        for (std::size_t i = 0; i < rest.size(); ++i) rest[i] = frames[i].GetOrigin();
        // The scale kept is the one in force until now, which differs from the one asked for, so
        // only a later call can reach the branch that restores the bones.
        found = away.emplace(human, ScaledAway{human->humanScale, rest}).first;
    }
    if (scale == found->second.scale) {
        skeleton.SetRestPositions(found->second.rest);
        away.erase(found);
    } else {
        // About the floor between the ankles, the origin of the human's frame.
        RestPositions rest = found->second.rest;
        // Measured from the kept bones, not the present ones, so successive changes neither
        // compound nor pile up rounding: from 1 to 1.5 and then to 1.2, the second factor is 1.2 /
        // 1, not 1.2 / 1.5.
        const double factor = double(scale) / double(found->second.scale);
        for (ZYRMathPoint& position : rest) position = ZYRMathPoint(position.AsVector() * factor);
        skeleton.SetRestPositions(rest);
    }
    human->humanScale = scale;
    return S_OK;
}
