/*
 * Parses arbitrary bytes as a posture and aborts on an angle that is not finite; a refused text
 * leaves nothing to check.
 */
#include <cmath>

#include "FuzzInput.h"
#include "human/skeleton/Posture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<PostureMap> posture = ParsePosture(AsText(data, size));
    for (const auto& [joint, angles] : posture.value_or(PostureMap{}))
        if (!std::isfinite(angles.x) || !std::isfinite(angles.y) || !std::isfinite(angles.z)) std::abort();
    return 0;
}
