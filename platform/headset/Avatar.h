// The avatar: a human that belongs to no document, which a user wearing the headset drives. It is built from the
// shipped schematic figures, shows in the headset and, on request, in the desktop's views, and the human's immersive
// behaviour poses it each headset frame: its eyes at the headset, facing the headset's way, its hands at the
// controllers. The avatar stands in the model's frame, as it has no movable.
#pragma once

#include <array>

#include "headset/HumanBehavior.h"

class HumanDataRef;
class ZYRIMovable;
class ZYRRTHumanSkeleton;
struct HumanData;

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
/// The same from the other side: takes it out of the desktop's views, or puts it back. The headset shows an avatar
/// from its creation to its deletion, whatever the desktop shows: it is what the user sees of the body they drive.
void SetTransientAvatarUnvisible(HumanDataRef& transient, bool hidden);
bool IsTransientAvatarVisible(const HumanDataRef& transient);
bool IsTransientAvatarInHeadset(const HumanDataRef& transient);
/// Whether the headset shows an avatar now, from whose eyes it then looks.
bool IsAnyTransientAvatarInHeadset();

/// Connects the avatar to one of the scenario's users: S_OK with the behaviour that drives it, E_INVALIDARG without
/// a scenario, that user or an avatar with a body.
HRESULT ConnectAvatarToIVSUI(Ref<ZYRRTHumanIVSUIBehavior>& behaviour, IVISUIScenario* scenario, IVISUIUser* user,
                             HumanData* avatar, ZYRIMovable* movable, const ZYRMathTransformation& systemTransfo);
/// The avatar's pose before the devices drive it: the T-pose with the hands at rest.
HRESULT ApplyDefaultVRPosture(ZYRRTHumanIVSUIBehavior* behaviour, HumanData* avatar);
/// The arms start their solves bent, as a user holds the controllers, and the avatar shows that pose at once.
HRESULT AddIKDefaultVRPostures(ZYRRTHumanIVSUIBehavior* behaviour, HumanData* avatar);
/// Every joint back to the T-pose, the root at its rest place.
HRESULT ResetToTPosePosture(ZYRRTHumanSkeleton* skeleton);

}  // namespace HanIVServices
