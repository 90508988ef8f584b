// Rounds of create, shape, dress, pose, a script panel opened and closed, a session that incarnates the human, and
// close leave the memory where it was. MANIKIN_MEMORY_ROUNDS sets their number.
#include <malloc.h>
#include <unistd.h>
#include <QPixmapCache>
#include <cstdlib>
#include <fstream>

#include "support/IncarnationDriver.h"
#include "support/Journey.h"

namespace {

/// Resident memory, in MiB.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// What the program holds of the heap, in MiB: unlike the resident size, it does not move with what the allocator and
/// the graphics driver keep mapped for later.
double HeapInUseMiB() {
    // The style keeps the pictures of what it drew, up to a bound, under keys that change with sizes and states.
    QPixmapCache::clear();
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1 << 20);
}

class Memory : public IncarnationDriver<Journey> {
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
        StartSession();
        ChooseIncarnation();
        Incarnate();
        CloseWindow("HMDPanel");  // Ends the session, and with it the incarnation.
        Advance(0.1);
        CloseDocument();
        Click("NewDocumentButton");
        ForgetPopups();  // The driver's own record would grow by a popup a round.
    }
};

TEST_F(Memory, RoundsOfCreateShapeDressPoseAScriptPanelIncarnateAndCloseDoNotGrow) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer keeps freed memory resident, and looks for leaks itself";
#endif
    const char* text = std::getenv("MANIKIN_MEMORY_ROUNDS");
    const int rounds = text ? std::atoi(text) : 60;
    constexpr int kWarmUp = 40;
    constexpr int kRoundsBetweenReadings =
        100;  // Caches, fonts, shaders and the script engine's heap fill during the first rounds.
    // A human left behind holds several MiB of heap; what Qt and the test driver keep of a round is about a KiB.
    constexpr double kAllowedHeapMiBPerRound = 0.05;
    // The resident size moves by some ten MiB from one measure to the next on a busy machine.
    constexpr double kResidentNoiseMiB = 48;
    for (int round = 0; round < kWarmUp; ++round) Round();
    const double heapAtStart = HeapInUseMiB(), residentAtStart = ResidentMiB();
    for (int round = 1; round <= rounds; ++round) {
        Round();
        // Read on the way too, which tells growth that goes on from caches that fill and then stop.
        if (round % kRoundsBetweenReadings == 0 && round < rounds) {
            std::printf("after %d rounds: heap in use %.1f MiB\n", round, HeapInUseMiB());
            std::fflush(stdout);
        }
    }
    const double heapAtEnd = HeapInUseMiB(), residentAtEnd = ResidentMiB();
    std::printf("%d rounds: heap in use %.1f -> %.1f MiB, resident %.1f -> %.1f MiB\n", rounds, heapAtStart, heapAtEnd,
                residentAtStart, residentAtEnd);
    EXPECT_LT(heapAtEnd - heapAtStart, 2 + kAllowedHeapMiBPerRound * rounds);
    EXPECT_LT(residentAtEnd - residentAtStart, kResidentNoiseMiB + kAllowedHeapMiBPerRound * rounds);
}

}  // namespace
