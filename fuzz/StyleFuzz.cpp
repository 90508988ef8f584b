#include "FuzzInput.h"
#include "widgets/private/Style.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ExpectNoFilesRefused("refused.sypstyle", [](const std::string& path) { return FindTemplate(path, "Panel"); });
    // Each input is a new file, since style files are read once.
    static int count = 0;
    const std::string path = WriteInput("style" + std::to_string(count++) + ".sypstyle", AsText(data, size));
    (void)FindTemplate(path, "Panel");
    RemoveFile(path);
    return 0;
}
