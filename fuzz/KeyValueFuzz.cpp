// Catalogues and settings files are read by one reader of `key = value` lines in sections.
#include "FuzzInput.h"
#include "core/private/KeyValueFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ExpectNoFilesRefused("Catalogue.nls", [](const std::string& path) { return !ReadKeyValueFile(path, "").empty(); });
    const std::string path = WriteInput("Catalogue.nls", AsText(data, size));
    (void)ReadKeyValueFile(path, "");
    (void)ReadKeyValueFile(path, "Locked");
    return 0;
}
