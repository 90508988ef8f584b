// Rounds of create, shape, dress, pose, a script panel opened and closed, and close leave the memory where it was.
// MANIKIN_MEMORY_ROUNDS sets their number.
#include <unistd.h>
#include <cstdlib>
#include <fstream>

#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

/// Resident memory, in MiB.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

class Memory : public PosingDriver<Journey> {
protected:
    void Round() {
        OpenPosture();
        Click("IdentitySectionBtn");
        Type("ScaleEditor", "1.1");
        Click("CombineSectionBtn");
        Click("Top");
        Click("Top/shirt");
        Click("Top");
        Click("PostureSectionBtn");
        ClickBone(JointId::Forearm);
        TurnCompass(CompassElement::RotateFirst, 0.6);
        ExpectPopup(Answer::Yes);  // The edition panel gives the human up to the script panel.
        PressHeader("HanEditPostureCmdHdr");
        Advance(0.2);
        CloseWindow("EditPosturePanel");
        CloseDocument();
        Click("NewDocumentButton");
    }
};

TEST_F(Memory, RoundsOfCreateShapeDressPoseAScriptPanelAndCloseDoNotGrow) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer keeps freed memory resident, and looks for leaks itself";
#endif
    const char* text = std::getenv("MANIKIN_MEMORY_ROUNDS");
    const int rounds = text ? std::atoi(text) : 60;
    constexpr int kWarmUp = 40;  // Caches, fonts, shaders and the script engine's heap fill during the first rounds.
    constexpr double kAllowedMiBPerRound = 0.05;  // Allocator slack; a human left behind costs several MiB.
    for (int round = 0; round < kWarmUp; ++round) Round();
    const double start = ResidentMiB();
    for (int round = 0; round < rounds; ++round) Round();
    const double end = ResidentMiB();
    std::printf("%d rounds: %.1f MiB after the warm-up, %.1f MiB at the end\n", rounds, start, end);
    EXPECT_LT(end - start, 8 + kAllowedMiBPerRound * rounds);
}

}  // namespace
