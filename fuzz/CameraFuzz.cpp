/*
 * Applies arbitrary bytes as a camera settings file to a default viewpoint. It aborts if a refused
 * file has changed the eye or the sight, or if the eye or the focus ends up not finite.
 */
#include <cmath>

#include "FuzzInput.h"
#include "PrivateInterfaces/HanUIServices.h"
#include "scene/ZYRViewpoint.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ExpectNoFilesRefused("camera.txt", [](const std::string& path) {
        return SUCCEEDED(HanUIServices::ApplyCameraSettings(path, *MakeRef<ZYR3DViewpoint>(ZYRCamera()), nullptr));
    });
    const std::string path = WriteInput("camera.txt", AsText(data, size));
    const ZYRCamera before;
    const Ref<ZYR3DViewpoint> viewpoint = MakeRef<ZYR3DViewpoint>(before);
    const HRESULT result = HanUIServices::ApplyCameraSettings(path, *viewpoint, nullptr);
    const ZYRCamera& after = viewpoint->GetCamera();
    if (FAILED(result) && (after.eye != before.eye || after.sight != before.sight)) std::abort();  // No change.
    // One infinite or NaN term makes the whole sum not finite, so a single test covers all four.
    if (!std::isfinite(after.eye.x + after.eye.y + after.eye.z + after.focus)) std::abort();
    return 0;
}
