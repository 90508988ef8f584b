// Order files, read while the presets of a skeleton are listed.
#include "FuzzInput.h"
#include "panels/ZYRHumanUIRscServices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The presets are written once per process, since only the order files change between inputs.
    static const bool postures = [] {
        for (const char* name : {"P_Standing_Stand.qdp", "P_Standing_Reach.qdp", "S_Sitting_Desk.qdp"})
            WriteInput(std::string("poses/055/") + name, "");
        return true;
    }();
    (void)postures;
    // The same input serves as the order file of both folder levels.
    WriteInput("poses/_order.txt", AsText(data, size));
    WriteInput("poses/055/_order.txt", AsText(data, size));
    const PosturePresets presets = ZYRHumanUIRscServices::LoadPosturePresets("055", false);
    // With three groups the valid indices are 0 to 2; with none, a single listed posture aborts.
    for (const PosturePreset& posture : presets.postures)
        if (posture.group < 0 || posture.group >= int(presets.groups.size())) std::abort();
    return 0;
}
