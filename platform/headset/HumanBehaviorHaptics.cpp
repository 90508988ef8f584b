/*
 * Passes vibration requests for a known hand on to the headset system, and shifts the human's
 * skeleton root by the distance that the room has moved in the model.
 */
#include "headset/HumanBehavior.h"
#include "human/runtime/HumanData.h"
#include "human/skeleton/Skeleton.h"
#include "model/Product.h"

using namespace Headset;

void ZYRRTHumanIVSUIBehavior::HapticPulse(std::uint32_t hand, double amplitude) const {
    // A pulse of no amplitude is no vibration.
    if ((hand != std::uint32_t(Hand::Right) && hand != std::uint32_t(Hand::Left)) || !(amplitude > 0)) return;
    HeadsetSystem::Get().HapticPulse(Hand(hand), amplitude);
}

void ZYRRTHumanIVSUIBehavior::UpdateUpperbodyHipForTeleport() {
    if (!_iv_interaction_ctx || !_human_data || !_human_data->valid) return;
    const ZYRMathTransformation room = _iv_interaction_ctx->GetTransformation();
    const ZYRMathVector moved = room.GetOrigin() - _teleport_reference.GetOrigin();
    // The reference moves on before the zero test, so each call measures only the step since the
    // last one; a room that merely turns shifts nothing.
    _teleport_reference = room;
    if (moved.SquareNorm() == 0) return;
    ZYRRTHumanSkeleton& skeleton = *_human_data->skeleton;
    // A displacement has no origin, so the inverse matrix alone brings it into the movable's axes.
    const ZYRMathVector inHuman = GetMovable() ? GetMovable()->GetAbsPosition().GetMatrix().Inverse() * moved : moved;
    skeleton.SetRootPosition(skeleton.GetRootWMatrix().GetOrigin() + inHuman);
}
