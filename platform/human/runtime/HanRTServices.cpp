/*
 * Writes numbered test pictures, and reports a failed write only as a trace.
 */
#include "human/runtime/HanRTServices.h"

#include "core/Diagnostics.h"
#include "core/Files.h"
#include "core/Text.h"
#include "scene/ZYRPixelImage.h"

void PVNSnapshot(const char* operation, const ZYRPixelImage& picture) {
    // Shared by all operations: walk_0.png is followed by run_1.png.
    static int count = 0;
    const char* folder = ZYRGetEnv("WBR_PVN_OUT");
    if (!folder) return;
    const std::string path = JoinPath(folder, FormatText("%s_%d.png", operation, count++));
    if (FAILED(picture.WriteToFile("PNG", path))) HAN_TRACE("Cannot write %s", path.c_str());
}
