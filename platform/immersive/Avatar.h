// The avatar: a human that belongs to no document, which a user wearing the headset drives. It is built from the
// shipped schematic figures, shows in the headset and, on request, in the desktop's views, and a behaviour poses it
// each headset frame: its eyes at the headset, facing the headset's way, its hands at the controllers.
#pragma once

#include <array>

#include "immersive/HumanBehavior.h"

class HumanDataRef;
class ZYRIMovable;
class ZYRRTHumanSkeleton;
struct HumanData;

/// Drives an avatar from the headset and the controllers. The avatar stands in the model's frame, as it has no
/// movable.
class ZYRRTHumanIVSUIAvatarBehavior : public ZYRRTHumanIVSUIBase {
    ZYR_COMPONENT(ZYRRTHumanIVSUIAvatarBehavior, ZYRRTHumanIVSUIBase);

    /// Use HanIVServices::ConnectAvatarToIVSUI.
    ZYRRTHumanIVSUIAvatarBehavior(IVISUIScenario* scenario, IVISUIUser* user, HumanData& avatar);

    /// The controller held in the right hand, as the primary-hand mode assigns them; and the right controller itself.
    HRESULT ComputeRightHandController(ZYRMathTransformation& placement) const;
    HRESULT ComputeRightHandPhysicalController(ZYRMathTransformation& placement) const;

    /// Poses the avatar from the devices: its eyes at the headset and facing its heading, its wrists at the
    /// controllers. Nothing while they are not tracked.
    void ControlActive();
    /// The user stands as the avatar does: the avatar's heading is taken from the headset again, from now on with the
    /// offset between them that the user shows now.
    void CalibrateTracksForControlActive();
    /// Whether the arms start each solve from a bent pose rather than from the last one.
    void SetArmsStartPose(bool bent) { _bentArms = bent; }
    bool GetArmsStartPose() const { return _bentArms; }

private:
    WeakRef<IVISUIUser> _user;
    HumanData& _avatar;
    double _headingOffset = 0;
    bool _bentArms = false;
};

namespace HanIVServices {

/// A human of no document, without a body yet; the record holds it.
Ref<HumanDataRef> InstanciateTransientHuman();
/// The stature of the avatar's figure, in millimetres.
double ComputeTransientAvatarHeight(bool woman);
/// Gives the transient human the avatar's body, of a woman or a man, in the T-pose; `height` in millimetres scales it
/// when above 0. `bodyPart` (the section's WholeBody, UpperBody or Hands) tells what of it shows.
HRESULT CreateTransientAvatar(HumanDataRef& transient, bool woman, double height, int bodyPart, int flags);
/// Cuts the avatar's figure down to a set of body parts, again after each rebuild of its body.
HRESULT SetTransientAvatarBodyPart(HumanDataRef& transient, int bodyPart);
/// Takes the avatar's body away, out of every view.
HRESULT DeleteTransientAvatar(HumanDataRef& transient);
/// Shows it in the desktop's views, which the headset shares, or takes it out of them.
void SetTransientAvatarVisible(HumanDataRef& transient, bool shown);
/// Takes it out of the headset's view, where the desktop does not show it, or puts it back.
void SetTransientAvatarUnvisible(HumanDataRef& transient, bool hidden);
bool IsTransientAvatarVisible(const HumanDataRef& transient);
bool IsTransientAvatarInHeadset(const HumanDataRef& transient);

/// Connects the avatar to the scenario's user: S_OK with the behaviour that drives it.
HRESULT ConnectAvatarToIVSUI(Ref<ZYRRTHumanIVSUIAvatarBehavior>& behaviour, IVISUIScenario* scenario, IVISUIUser* user,
                             HumanData* avatar, ZYRIMovable* movable, const ZYRMathTransformation& systemTransfo);
/// The avatar's pose before the devices drive it: the T-pose with the hands at rest.
HRESULT ApplyDefaultVRPosture(ZYRRTHumanIVSUIAvatarBehavior* behaviour, HumanData* avatar);
/// The arms start their solves bent, as a user holds the controllers, and the avatar shows that pose at once.
HRESULT AddIKDefaultVRPostures(ZYRRTHumanIVSUIAvatarBehavior* behaviour, HumanData* avatar);
/// Every joint back to the T-pose, the root at its rest place.
HRESULT ResetToTPosePosture(ZYRRTHumanSkeleton* skeleton);

}  // namespace HanIVServices
