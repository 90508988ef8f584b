/*
 * Moves postures between features and the run-time skeleton, and turns a list of postures into the
 * frames of an animation. A capture stores a finite skeleton state in a feature; applying it
 * writes the state back to the skeleton, with constraints and skin as options. SetPostureData and
 * UpdateRTHumanFromAnimationFeature are built on that application. Compiling reads the stored
 * states alone and leaves the skeleton as it is.
 */
#include <algorithm>

#include "human/plm/HanPLMServices.h"
#include "human/plm/private/FeatureClasses.h"
#include "human/runtime/RTHuman.h"

namespace {

/// In seconds.
constexpr double kDefaultBlendTime = 1, kLongestBlendTime = 600;

// Null both for a feature that does not answer ZYRIHumanPosture and for one without a state, so
// that callers need a single test.
std::shared_ptr<const SkeletonState> StateOf(ZYRISpecObject* feature) {
    const auto posture = Query<ZYRIHumanPosture>(feature);
    return posture ? posture->GetContent().state : nullptr;
}

// The root position follows the joint angles as three more numbers: 60 angles give a frame of 63.
ZYRRTHumanAnimationData::Posture AsFrame(const SkeletonState& state) {
    ZYRRTHumanAnimationData::Posture frame = state.angles;
    frame.insert(frame.end(), {state.rootPosition.x, state.rootPosition.y, state.rootPosition.z});
    return frame;
}

}  // namespace

HRESULT HanPLMServices::UpdatePostureFeatureFromRTHuman(HumanData* data, ZYRISpecObject* feature) {
    const auto posture = Query<ZYRIHumanPosture>(feature);
    if (!data || !data->valid || !posture) return E_INVALIDARG;
    SkeletonState state = data->skeleton->GetState();
    // Refused before the feature is touched, so that its former content stays.
    if (!state.IsFinite()) return E_INVALIDARG;
    // SetContent takes state and thumbnail together, so the present thumbnail is handed back to
    // keep it.
    posture->SetContent({std::make_shared<SkeletonState>(std::move(state)), posture->GetThumbnail()});
    return S_OK;
}

HRESULT HanPLMServices::UpdateRTHumanFromPostureFeature(HumanData* data, ZYRISpecObject* posture,
                                                        const PostureApplication& application) {
    const auto stored = StateOf(posture);
    if (!data || !data->valid || !stored) return E_INVALIDARG;

    ZYRRTHumanSkeleton& skeleton = *data->skeleton;
    skeleton.SetJointsLEulerAngles(stored->angles);
    if (!application.keepRootPosition) skeleton.SetRootPosition(stored->rootPosition);
    skeleton.SetLookAtTargetDistance(stored->lookAtDistance);
    skeleton.SetRootMotionChildID(stored->rootMotion.childID);
    // This replaces the constraints of the skeleton: a posture that stores none leaves it without
    // any.
    if (application.constraints) ApplyConstraintOnRTHuman(data, stored->constraints);
    if (application.updateSkinning) data->human->UpdateSkinningVisu();
    return S_OK;
}

HRESULT HanPLMServices::SetPostureData(HumanData* data, ZYRISpecObject* posture) {
    // The skin is left out here, so a caller that shows the human has to update it afterwards, as
    // UpdateRTHumanFromAnimationFeature does.
    const HRESULT result = UpdateRTHumanFromPostureFeature(data, posture, {.updateSkinning = false});
    if (SUCCEEDED(result)) data->skeleton->UpdateDefaultPostureIfFailed();
    return result;
}

std::vector<ConstraintRecord> HanPLMServices::GetConstraintFromPostureFeature(ZYRISpecObject* posture) {
    const auto stored = StateOf(posture);
    return stored ? stored->constraints : std::vector<ConstraintRecord>();
}

HRESULT HanPLMServices::ApplyConstraintOnRTHuman(HumanData* data, const std::vector<ConstraintRecord>& constraints) {
    if (!data || !data->valid) return E_INVALIDARG;
    // The former constraints go first, so that the list replaces them instead of adding to them.
    data->skeleton->RemoveAllConstraints();
    data->skeleton->AddConstraints(constraints);
    return S_OK;
}

HRESULT HanPLMServices::UpdateRTHumanFromAnimationFeature(HumanData* data, ZYRISpecObject* animation) {
    // Any failure is reported as E_FAIL, and the skin is then not updated.
    if (FAILED(SetPostureData(data, GetObjectInSet(animation, 1)))) return E_FAIL;
    data->human->UpdateSkinningVisu();
    return S_OK;
}

HRESULT HanPLMServices::CompileAnimationFromPostures(HumanData* data, const SpecObjectArray& postures,
                                                     int framesPerSecond, ZYRRTHumanAnimationData& animation) {
    if (!data || postures.empty() || framesPerSecond < 1) return E_INVALIDARG;
    // Every posture is checked before the output is written: a refused call leaves the caller's
    // animation as it was, and the states read below are there.
    if (!std::ranges::all_of(postures, [](ZYRISpecObject* posture) { return StateOf(posture) != nullptr; })) {
        return E_INVALIDARG;
    }

    animation.timeStep = 1.0 / framesPerSecond;
    animation.postures = {AsFrame(*StateOf(postures.front()))};
    for (std::size_t key = 1; key < postures.size(); ++key) {
        // A copy and not a reference, because emplace_back below can move the frames in memory.
        const auto from = animation.postures.back(), to = AsFrame(*StateOf(postures[key]));
        const double seconds = postures[key]->GetDouble(kBlendTimeAttribute).value_or(kDefaultBlendTime);
        // At 30 frames per second, 0.5 s gives 15 frames. A time of 0 still gives 1, so that the
        // posture is reached, and 1000 s is cut to 600 s, which gives 18000.
        const long frames = std::max(1L, std::lround(std::clamp(seconds, 0.0, kLongestBlendTime) * framesPerSecond));
        // Starts at 1, as the frame for t = 0 is already the last one of the list. Three postures
        // of 1 s each at 30 frames per second thus give 1 + 30 + 30 = 61 frames; the time of the
        // first posture is not read.
        for (long frame = 1; frame <= frames; ++frame) {
            const double t = static_cast<double>(frame) / frames;
            std::ranges::transform(from, to, std::back_inserter(animation.postures.emplace_back()),
                                   [t](double a, double b) { return std::lerp(a, b, t); });
        }
    }
    return S_OK;
}

HRESULT HanRetargetingServices::DoRetargeting(std::string_view formerSkeletonID, ZYRRTHumanSkeleton* skeleton,
                                              const std::vector<double>& angles) {
    if (!skeleton || angles.size() != skeleton->GetJointsLEulerAngles().size()) return E_INVALIDARG;
    skeleton->SetJointsLEulerAngles(angles);
    // Angles that come from another skeleton may lie outside the joint limits of this one, so each
    // joint is clamped. With the same ID they are kept as given.
    if (formerSkeletonID != skeleton->GetID()) {
        for (ZYRRTHumanSkeletonJoint* joint : skeleton->listJoints) joint->GetJointLimits()->ClampWithLimits();
    }
    skeleton->UpdateDefaultPostureIfFailed();
    return S_OK;
}
