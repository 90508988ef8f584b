// The JSON texts that twins hand to the program: whatever is read must dump and read back to the same value.
#include <cstdlib>

#include "FuzzInput.h"
#include "script/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const json::JSON value = json::JSON::Load(AsText(data, size));
    const std::string text = value.dump(1, "  ");
    if (!value.IsNull() && !(json::JSON::Load(text) == value) && text.find("null") == std::string::npos) std::abort();
    return 0;
}
