// A human's immersive behaviour: what connects a human to a scenario, gives the commands the headset's and the
// controllers' placements in the model, and resets the interaction context from a frame of the model.
//
// The model is Z up, the room Y up (see HeadsetState.h). The headset's placement in the model has x backwards, y right
// and z up; a controller's has x right, y up and z backwards.
#pragma once

#include "immersive/Scenario.h"
#include "math/Geometry.h"

class ZYR3DRep;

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

private:
    WeakRef<IVISUIScenario> _scenario;
};

namespace HanIVServices {

/// The lowest point of what `root` shows, in its frame; 0 for an empty scene.
double GetModelGroundZ(const ZYR3DRep& root);

}  // namespace HanIVServices
