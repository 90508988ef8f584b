// What every headset command does the same way: put a scenario on the viewer, set the viewpoint's clipping for the
// headset and give it back, align the user with the desktop's view and the model's ground, read the pads, and take
// its handlers off the devices again. The VR base, the avatar and the calibration all call these.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "headset/HumanBehavior.h"

class ZYRCommand;
class ZYRViewer;
class ZYR3DViewpoint;
class ZYRIPLMNavOccurrence;
class ZYRPickPath;
struct HumanData;

namespace VRRoutines {

/// Tells the user what ended and why, in the headset and on the status line. What is told together reads together.
/// With the command whose start ended it, the text of `key` + ".By." + its name, where the catalogue has one.
void AnnounceEnd(std::string_view key, const ZYRCommand* by = nullptr);

/// Creates a headset scenario for the viewer with the factory's two options, and registers it. Null when there is no
/// manager, viewer, factory or scenario (the headset is unplugged).
IVISUIScenarioMultipipe_var CreateHmdScenario(ZYRVizViewer* viewer, int mirrorMode, bool roomFloor);
/// Stops and unregisters every active scenario of the manager.
void UnregisterAllScenarios();

/// The clipping of a viewer's main viewpoint.
struct Clipping {
    int mode = 0;
    float nearPlane = 0, farPlane = 0;
};
std::optional<Clipping> ReadClipping(const ZYRViewer* viewer);
/// Near 50 mm and far 100 m, both planes on; the viewer redraws.
void ApplyHeadsetClipping(ZYRViewer* viewer);
/// Gives back what was read; nothing when nothing was, so that a viewpoint never gets planes at 0.
void RestoreClipping(ZYRViewer* viewer, const std::optional<Clipping>& saved);

/// The frame of the model (x right, y forward, z up) that stands at the viewpoint's eye and faces its horizontal
/// sight. A sight straight up or down takes its heading from the viewpoint's up direction.
ZYRMathTransformation FrameOfViewpoint(const ZYR3DViewpoint& viewpoint);
/// Puts the context's height on the ground; x, y and the rotation stay.
void PutOnGround(IVISUIInteractionContext* context, double groundZ);

/// The zone 0 to 5 of a pad position (1 left, 2 up, 3 right, 4 down, 5 centre); with `mirrored` the left and right
/// zones trade places, as the second pad reads them.
std::uint32_t TrackpadZone(double x, double y, bool mirrored);
/// The sector of a pad position: -1 beyond the rim, 0 in the dead zone (radius below 0.8) or on a boundary, 1 to 6
/// counter-clockwise through the upper half from +x, 7 to 12 through the lower half from -x.
std::int32_t TrackpadSector(double x, double y);

/// What a pick path touched: the occurrence nearest to the leaf of its model path, and the human whose path it is,
/// when it is one's.
struct PickedOccurrence {
    Ref<ZYRIPLMNavOccurrence> occurrence;
    HumanData* human = nullptr;
};
/// Nothing when the path shows no model object in an occurrence.
PickedOccurrence OccurrenceOfPick(const ZYRPickPath& pick);

/// Handlers registered on devices and on the headset, each with where it went, so that they come off exactly.
class Handlers {
public:
    void Add(IVISUIDevice* device, IVDeviceHandleEvents event, Ref<ZYREventHandler> handler);
    void AddToHeadset(IVISUIEntity* headset, Ref<ZYREventHandler> handler);
    /// Takes every handler off; E_FAIL when none was on the headset.
    HRESULT RemoveAll();
    bool IsEmpty() const { return _device.empty() && _headset.empty(); }

private:
    struct OnDevice {
        WeakRef<IVISUIDevice> device;
        IVDeviceHandleEvents event;
        Ref<ZYREventHandler> handler;
    };
    std::vector<OnDevice> _device;
    std::vector<std::pair<WeakRef<IVISUIEntity>, Ref<ZYREventHandler>>> _headset;
};

}  // namespace VRRoutines
