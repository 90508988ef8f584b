// A human's immersive behaviour: what connects a human to a scenario, gives the commands the headset's and the
// controllers' placements in the model, and resets the interaction context from a frame of the model.
//
// The model is Z up, the room Y up (see HeadsetState.h). The headset's placement in the model has x backwards, y right
// and z up; a controller's has x right, y up and z backwards.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "headset/MocapTypes.h"
#include "headset/Scenario.h"
#include "math/Geometry.h"

class ZYR3DRep;
class ZYRIMovable;
class ZYRRTHumanCCDIKMember;
class ZYRRTHumanSkeletonJoint;
class ZYRRTHumanSkeletonConstraint;
class ZYRRTHuman;
class ZYRRTHumanSkeleton;
struct HumanData;

/// Takes the room's axes (x right, y up, z backwards) to those of a Z-up frame (x right, y forward, z up).
ZYRMathTransformation getOpenGLSystemTransfo();

class ZYRRTHumanIVSUIBase : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRRTHumanIVSUIBase, ZYRBaseUnknown);

    explicit ZYRRTHumanIVSUIBase(IVISUIScenario* scenario) : _scenario(scenario) {}
    IVISUIScenario* GetScenario() const { return _scenario.Get(); }

    /// Puts the room's origin on `frame`'s origin, the room's up along its z and the user's forward along its y.
    /// `frame` is of the model: x right, y forward, z up. With `keepHeight` the context's height stays. A plane, when
    /// given, puts the origin on it. E_FAIL without a scenario.
    HRESULT ResetInteractionContext(const ZYRMathTransformation& frame, bool keepHeight,
                                    const ZYRMathPlane* plane) const;
    /// The headset's placement in the model (x backwards, y right, z up). E_FAIL while it is not tracked.
    HRESULT ComputeHeadController(ZYRMathTransformation& placement) const;
    /// A controller's placement in the model (x right, y up, z backwards). E_FAIL while it is not tracked.
    HRESULT ComputeController(Headset::Hand hand, ZYRMathTransformation& placement) const;

protected:
    WeakRef<IVISUIScenario> _scenario;
};

/// A human connected to a scenario: each frame it poses the human from the headset, the controllers and the body
/// trackers of its mocap type. Targets are computed in the model, then brought into the human's own frame through its
/// movable. The same behaviour drives an avatar, a human of no document that stands in the model's frame
/// (HanIVServices::ConnectAvatarToIVSUI, its bodies in Avatar.cpp).
class ZYRRTHumanIVSUIBehavior : public ZYRRTHumanIVSUIBase {
    ZYR_COMPONENT(ZYRRTHumanIVSUIBehavior, ZYRRTHumanIVSUIBase);

    /// Use HanIVServices::ConnectHumanToIVSUI, or ConnectAvatarToIVSUI.
    ZYRRTHumanIVSUIBehavior(IVISUIScenario* scenario, int user, HumanData* data, int mocapType, ZYRIMovable* movable,
                            const ZYRMathTransformation& systemTransfo);
    ~ZYRRTHumanIVSUIBehavior() override;

    // Placements in the model, as ComputeHeadController gives the headset's (see HeadsetState.h). E_FAIL while the
    // system is not tracked.
    /// The controller held in that hand: the left one in the left hand, whichever is primary.
    HRESULT ComputeLeftHandController(ZYRMathTransformation& placement) const;
    HRESULT ComputeRightHandController(ZYRMathTransformation& placement) const;
    /// The right controller's own placement, which the avatar's navigation turns by.
    HRESULT ComputeRightHandPhysicalController(ZYRMathTransformation& placement) const;
    /// A tracker's placement (device ids 100 to 109); E_FAIL for an absent one.
    HRESULT ComputeTracker(std::uint32_t id, ZYRMathTransformation& placement) const;

    /// The trackers that the mocap type asks for, each with whether a tracker of the user's (other-use ones left
    /// out) stands at its place. S_OK when they match, E_FAIL when there are too few, E_UNEXPECTED too many.
    HRESULT InitTrackersWithMocaptype(std::map<std::string, bool>& trackers);

    /// Poses the human from the devices: the head by the neck and the head, the hands by the arm IK; with
    /// `bodyTracked` the chest and the hip trackers by the spine and the root, the feet and calves by the leg IK;
    /// without a hip tracker the root follows the head across the floor. `useTrackers` lets the body trackers count,
    /// `additionalTrackers` those beyond the hip; `keepRoot` leaves the root where it is.
    void ControlPassiveOnPosture(bool bodyTracked, bool useTrackers, bool additionalTrackers, bool keepRoot);
    /// Estimates the elbows' swivel and the chest's heading from the head and the hands.
    void ActivateAiManager(bool elbow, bool chest);
    /// Soft floor constraints on the feet, so that the knees take the user's crouch; Reset takes them away.
    void SetFeetSoftConstraints();
    void ResetFeetSoftConstraints();

    // The avatar.
    /// Poses the human from the devices: its eyes at the headset and facing its heading, its wrists at the
    /// controllers. Nothing while they are not tracked.
    void ControlActive();
    /// The user stands as the human does: its heading is taken from the headset again, from now on with the offset
    /// between them that the user shows now.
    void CalibrateTracksForControlActive();
    /// Whether the arms start each solve from a bent pose rather than from the last one.
    void SetArmsStartPose(bool bent) { _bent_arms = bent; }
    bool GetArmsStartPose() const { return _bent_arms; }

    /// Puts the room so that the user's head stands where the human's eyes are, looking along the human's front.
    void InitializeVRViewToHuman();
    /// Moves the human so that its eyes stand where the user's head is.
    void InitializeHumanToVRView();
    /// The context's heading follows the head alone, its height the floor under the human.
    HRESULT ResetInteractionCtxForOnlyHead();
    /// As ResetInteractionCtxForOnlyHead, keeping the room's own front.
    HRESULT ResetInteractionCtxWithVRroom();

    /// Where the headset, the controllers and the trackers would be, in the room, for a user who stands as the
    /// human does in its reference pose: the headset level at its eyes, each controller in its hand, each tracker
    /// of the user's on its place. E_FAIL without a tracked scenario or a valid human.
    HRESULT ComputeReferencePose(Headset::State& desk) const;

    bool IsValid() const;
    HumanData* GetHumanData() const { return _human_data; }
    ZYRIMovable* GetMovable() const { return _movable; }
    /// The human's frame in the model.
    ZYRMathTransformation HumanPlacement() const;
    /// The hand joint's placement in the model for a controller's, by the behaviour's grip.
    ZYRMathTransformation HandFromController(const ZYRMathTransformation& controller, bool left) const;
    /// The behaviours of incarnated humans that live, the last connected last; avatars are not among them.
    static const std::vector<ZYRRTHumanIVSUIBehavior*>& Connected();

    HumanData* _human_data = nullptr;
    ZYRRTHumanSkeletonJoint* _head_joint = nullptr;
    ZYRRTHumanSkeletonJoint* _neck_joint = nullptr;
    ZYRRTHumanCCDIKMember* _left_arm_IK = nullptr;
    ZYRRTHumanCCDIKMember* _right_arm_IK = nullptr;
    Ref<IVISUIInteractionContext> _iv_interaction_ctx;
    int _user = 0;
    /// The user's millimetres in the human's, beside the human's own scale.
    float _scale_factor = 1;
    /// From the eyes to the headset's centre, in the headset's frame.
    ZYRMathVector _head_offset;
    /// From a controller to the reference finger of the right hand that holds it: Euler angles (radians) and offset
    /// (mm), in the controller's frame.
    ZYRMathVector _controller_to_hand_angles;
    ZYRMathVector _controller_to_hand_offset;
    /// The human's height over the user's, which scales the room; the user's height in millimetres, 0 when unknown.
    float _user_scale_ratio = 1;
    double _user_height = 0;
    /// Device ids that the user keeps for other uses than the incarnation.
    std::vector<std::uint32_t> _other_use_trackers;
    int _mocap_type = 0;
    /// Raised by a connection with body trackers until the user and the human are put together.
    bool _initialisation_pending = false;
    bool _elbow_prediction = false;
    bool _chest_prediction = false;

    /// Scales the room by the user-scale ratio, keeping the headset over the same point of the model.
    void ApplyUserScale();

    // Haptics and teleport (HumanBehaviorHaptics.cpp).
    /// A vibration of the controller of that hand (ZYRImmersiveServices ids: 0 right, 1 left), 0 to 1.
    void HapticPulse(std::uint32_t hand, double amplitude) const;
    /// Moves the human's hip with the room since the teleport reference, then takes the room's place as the reference:
    /// with the upper body alone nothing else brings the human along when the user teleports.
    void UpdateUpperbodyHipForTeleport();
    /// The interaction context's transformation when the teleport began, or when it was last followed.
    ZYRMathTransformation _teleport_reference;

private:
    /// Which tracker stands at each place of the mocap type: each place takes the nearest free tracker.
    /// `available` receives how many trackers the user gives the incarnation.
    std::map<std::string, std::uint32_t> AssignTrackers(int* available) const;
    HRESULT AlignContextWithHuman(bool turn);
    void TakeTrackerOffsets();
    static int TrackedJoint(const std::string& place);
    /// A tracked joint's placement in the human's frame, from its tracker.
    std::optional<ZYRMathTransformation> TrackedFrame(const std::string& place) const;
    void PoseHead(const ZYRMathTransformation& target);
    void TurnRootWithHead(const ZYRMathTransformation& head);
    void LeanChestTowardsHands(const ZYRMathTransformation& toHuman);
    static void SwivelTowards(ZYRRTHumanCCDIKMember& member, const ZYRMathPoint& joint);

    ZYRIMovable* _movable = nullptr;
    ZYRMathTransformation _system;
    double _savedContextScale = 1;
    double _standingRootZ = 0;
    int _referenceFinger = 1;
    /// The reference finger's local frame in the grab pose.
    Headset::PerHand<ZYRMathTransformation> _fingerFrames;
    ZYRMathTransformation _headInEyes;
    bool _headInEyesKnown = false;
    /// From the headset's heading to the avatar's, in radians.
    double _heading_offset = 0;
    bool _bent_arms = false;
    struct TrackerOffset {
        std::uint32_t id;
        ZYRMathTransformation offset;
    };
    std::map<std::string, TrackerOffset> _trackerOffsets;
    std::vector<std::pair<ZYRRTHumanCCDIKMember*, Ref<ZYRRTHumanSkeletonConstraint>>> _feetConstraints;
};

namespace HanIVServices {

/// The lowest point of what `root` shows, in its frame; 0 for an empty scene.
double GetModelGroundZ(const ZYR3DRep& root);

/// Connects a human to a scenario's user. E_FAIL without a scenario, a valid human or that user; E_INVALIDARG for a
/// mocap type outside 0 to 12.
HRESULT ConnectHumanToIVSUI(Ref<ZYRRTHumanIVSUIBehavior>& behavior, IVISUIScenarioMultipipe* scenario, int user,
                            HumanData* data, int mocapType, ZYRIMovable* movable,
                            const ZYRMathTransformation& systemTransfo);
/// Whether the mocap type's name holds that word ("Forearms", "Full", ...).
bool IsMocapTypeContain(int mocapType, std::string_view word);

/// The hand joint's placement for a controller's (both in the model), by a grip P (controller to the reference
/// finger of a right hand, as Euler angles and offset) and the finger's local frame F: the finger stands at C * P,
/// a left hand's at its mirror image in the controller's plane of symmetry, and the hand at the finger times F^-1.
ZYRMathTransformation HandFromGrip(const ZYRMathTransformation& controller, const ZYRMathVector& angles,
                                   const ZYRMathVector& offset, const ZYRMathTransformation& finger, bool left);
/// The posture file of a skeleton in the posture folder: "poses/" + prefix + name, the prefix being the skeleton's
/// identifier and "_" for "055", "002" and "GenHuman", empty for the others.
std::string VRPostureFile(const std::string& skeletonID, const std::string& name);
/// The reference finger of a hand (its child joint 2 for "GenHuman", 1 for the others: the index finger).
int ReferenceFingerIndex(const std::string& skeletonID);
/// The reference finger's local frame in the grab pose read from the graphic path when "ZYRGraphicPath" is set and
/// the file has angles, else as the finger stands. The human's angles are left as they were.
ZYRMathTransformation GrabFingerFrame(HumanData& data, const ZYRRTHumanSkeletonJoint& hand, int finger);
/// The frame of the middle of the eyes that a level headset has there: x backwards, y right, z up.
ZYRMathTransformation EyesFrame(const ZYRRTHumanSkeleton& skeleton);
/// The reference posture of an incarnation: standing, the hands before the thighs.
constexpr const char* kReferencePosture = "I_Pose";
/// Applies a posture of the skeleton's (kReferencePosture). E_FAIL when its file is missing.
HRESULT ApplyVRPosture(HumanData* data, const std::string& name);
/// The human's height in millimetres, from the floor to the top of the head.
double ComputeHumanBoneLength_Height(ZYRRTHuman* human);

}  // namespace HanIVServices
