// The mode of a window, in which the user either edits the document or watches it play. Not to be confused with the 3D
// compass, which moves things.
#pragma once

#include "core/Callbacks.h"

class ZYRPLMCompassMode {
public:
    explicit ZYRPLMCompassMode(bool simulation) : _simulation(simulation) {}

    /// True while the player is open.
    bool GetSimulationMode() const { return _simulation; }

private:
    bool _simulation;
};

class ZYRIAfrPLMCompass : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIAfrPLMCompass, ZYRBaseUnknown);

    static constexpr ZYREventName MODE_CHANGED() { return "MODE_CHANGED"; }
    virtual ZYRPLMCompassMode GetMode() const = 0;
};

class ZYRAfrPLMCompassServices {
public:
    /// That of the current window; null while no document is open.
    static ZYRIAfrPLMCompass* GetCurrentCompass();
};
