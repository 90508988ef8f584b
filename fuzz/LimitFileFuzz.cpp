/*
 * Reads Forearm limits from a skeleton file of arbitrary bytes, and aborts if one is not finite.
 */
#include <cmath>

#include "FuzzInput.h"
#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteInput("Fuzz_skeleton.mhan", AsText(data, size));
    // Zeroed first, so a degree that the reader leaves alone passes as finite.
    PerDegree<double> minimum{}, maximum{};
    ZYRVivoExpHumanUIServices::getFAPFromMHAN("Fuzz", "Forearm", {false, true, false}, minimum, maximum);
    for (const Degree degree : kDegrees)
        if (!std::isfinite(minimum[degree]) || !std::isfinite(maximum[degree])) std::abort();
    return 0;
}
