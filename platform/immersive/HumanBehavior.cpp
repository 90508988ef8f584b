/*
 * Carries poses between the headset's Y-up room and the Z-up model through the scenario's
 * interaction context. A reset writes the context's transformation, while the headset and
 * controller placements are obtained from the context's conversion to the model. All three return
 * E_FAIL when the weakly held scenario is gone.
 */
#include "immersive/HumanBehavior.h"

#include "scene/ZYRRep.h"

using namespace Headset;

// The columns are the images of the room's axes: up (0, 1, 0) becomes (0, 0, 1) and forward (0, 0,
// -1) becomes (0, 1, 0).
ZYRMathTransformation getOpenGLSystemTransfo() {
    return ZYRMathTransformation(
        ZYRMath3x3Matrix(ZYRMathVector(1, 0, 0), ZYRMathVector(0, 0, 1), ZYRMathVector(0, -1, 0)));
}

HRESULT ZYRRTHumanIVSUIBase::ResetInteractionContext(const ZYRMathTransformation& frame, bool keepHeight,
                                                     const ZYRMathPlane* plane) const {
    IVISUIScenario* scenario = _scenario.Get();
    if (!scenario) return E_FAIL;
    IVISUIInteractionContext& context = *scenario->GetInteractionContext();
    // The room's axes are turned first, without a translation, so the origin is still that of
    // `frame`.
    ZYRMathTransformation placement = frame * getOpenGLSystemTransfo();
    ZYRMathPoint origin = placement.GetOrigin();
    if (keepHeight) origin.z = context.GetTransformation().GetOrigin().z;
    // The plane comes last and overrides a kept height. The origin slides along the model's Z,
    // keeping x and y; a plane parallel to Z leaves it as it was.
    if (plane) {
        const auto onPlane = plane->Intersect({origin, ZYRMathK});
        if (onPlane) origin = *onPlane;
    }
    placement.SetOrigin(origin);
    context.SetTransformation(placement);
    return S_OK;
}

HRESULT ZYRRTHumanIVSUIBase::ComputeHeadController(ZYRMathTransformation& placement) const {
    IVISUIScenario* scenario = _scenario.Get();
    const State& state = HeadsetSystem::Get().GetState();
    if (!scenario || !state.connected || !state.tracked) return E_FAIL;
    // From the headset's room axes (x right, y up, z backwards) to x backwards, y right, z up.
    const ZYRMath3x3Matrix axes(ZYRMathVector(0, 0, 1), ZYRMathVector(1, 0, 0), ZYRMathVector(0, 1, 0));
    placement = scenario->GetInteractionContext()->ToModel(state.head) * ZYRMathTransformation(axes);
    return S_OK;
}

HRESULT ZYRRTHumanIVSUIBase::ComputeController(Hand hand, ZYRMathTransformation& placement) const {
    IVISUIScenario* scenario = _scenario.Get();
    const State& state = HeadsetSystem::Get().GetState();
    if (!scenario || !state.connected || !state.tracked) return E_FAIL;
    placement = scenario->GetInteractionContext()->ToModel(state.controllers[int(hand)]);
    return S_OK;
}

double HanIVServices::GetModelGroundZ(const ZYR3DRep& root) {
    // An empty box has its low corner at the largest double, which must not pass for a height.
    const ZYRMathBox box = root.GetBoundingBox();
    return box.IsEmpty() ? 0.0 : box.low.z;
}

// ---- behaviour (being filled in)
ZYRRTHumanIVSUIBehavior::ZYRRTHumanIVSUIBehavior(IVISUIScenario* scenario, int user, HumanData* data, int mocapType,
                                                 ZYRIMovable* movable, const ZYRMathTransformation& systemTransfo)
    : ZYRRTHumanIVSUIBase(scenario),
      _human_data(data),
      _iv_interaction_ctx(scenario ? scenario->GetInteractionContext() : nullptr),
      _user(user),
      _mocap_type(mocapType),
      _movable(movable),
      _system(systemTransfo) {}

ZYRRTHumanIVSUIBehavior::~ZYRRTHumanIVSUIBehavior() = default;
