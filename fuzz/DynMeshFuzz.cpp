/*
 * Parses arbitrary bytes as mesh parameters, and aborts if accepted ones do not parse again once
 * formatted.
 */
#include "FuzzInput.h"
#include "human/geometry/DynMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<DynMeshParams> params = ParseDynMeshParams(AsText(data, size));
    if (params && !ParseDynMeshParams(FormatDynMeshParams(*params))) std::abort();
    return 0;
}
