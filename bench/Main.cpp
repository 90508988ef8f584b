// The benchmarks. Those that open the host's window need a display: tests/support/with-display gives them one.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/Environment.h"
#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
    UseScratchSettings();
    if (!IsSwitchSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
