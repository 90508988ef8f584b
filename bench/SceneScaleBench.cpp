// A scene of many humans in the real window: the memory that each one keeps, and the frames of a view that shows them.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "support/PosingDriver.h"

namespace {

/// In MiB, once the heap has given back what it no longer holds.
double ResidentMiB() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Where the n-th human stands: in rows of five behind the first, facing the camera.
ZYRMathTransformation PlaceOf(int n) {
    return ZYRMathTransformation(ZYRMathVector(-1000.0 * (1 + n / 5), 2000.0 * (n % 5 - 2), 0));
}

class Crowd : public PosingDriver<HostDriver> {
public:
    Crowd() { Launch(); }
    ~Crowd() override { Quit(); }

    /// Adds humans of the template until there are `count`, and shows them.
    void GrowTo(int count, const HumanTemplate& humanTemplate) {
        for (; _count < count; ++_count) {
            ZYRIPLMNavOccurrence* added = HanPLMFactory::AddHuman(humanTemplate);
            if (added && _count > 0) added->SetAbsPosition(PlaceOf(_count));
        }
        Settle();
    }

private:
    int _count = 0;
};

/// Resident memory with 1, 10 and 20 default men in one scene, all drawn, and then with a woman added, the first of
/// her template.
void CrowdResident(benchmark::State& state) {
    for (auto _ : state) {
        Crowd crowd;
        const HumanTemplate man = DefaultHumanTemplate(false);
        crowd.GrowTo(1, man);
        const double one = ResidentMiB();
        crowd.GrowTo(10, man);
        const double ten = ResidentMiB();
        crowd.GrowTo(20, man);
        const double twenty = ResidentMiB();
        crowd.GrowTo(21, DefaultHumanTemplate(true));
        const double newTemplate = ResidentMiB();
        state.counters["MiB_1"] = one;
        state.counters["MiB_10"] = ten;
        state.counters["MiB_20"] = twenty;
        state.counters["MiB_each_added"] = (twenty - one) / 19;
        state.counters["MiB_new_template"] = newTemplate - twenty;
    }
}
BENCHMARK(CrowdResident)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The camera turned round that many humans by the pointer, from its move to the finished frame.
void OrbitFrame(benchmark::State& state) {
    Crowd crowd;
    crowd.GrowTo(int(state.range(0)), DefaultHumanTemplate(false));
    crowd.PressHeader("Reframe");
    crowd.Settle();
    const Pixel start{400, 20};
    crowd.MoveTo(start);
    crowd.Press();
    int moves = 0;
    for (auto _ : state) crowd.MoveTo(start + Pixel{4 * std::abs(moves++ % 60 - 30), 0});
    crowd.Release();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(OrbitFrame)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
