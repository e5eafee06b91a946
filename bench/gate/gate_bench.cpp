// Cost of one navigation-gate decision with a 1,000-entry allow-list and a
// banned file-type list, both filters on: an allowed address, a refused one,
// and a Control Mode command address.
// Run: build-gate-rel/bench/gate/paloma_gate_bench --benchmark_repetitions=5
//        --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/common/url_allow_list.h"
#include "kiosk/gate/gate_test_fixture.h"

namespace paloma::gate_test {
namespace {

constexpr int kEntries = 1000;
constexpr int kProbes = 1024;

std::vector<NavigationRequest> probes(bool listed) {
    std::vector<NavigationRequest> requests;
    for (int k = 0; k < kProbes; ++k) {
        const int i = (k * 7919) % kEntries;
        const std::string n = std::to_string(i - i % 10 + 2);
        NavigationRequest request;
        request.kind = NavigationKind::Link;
        request.url = listed ? "http://www.site" + n + ".com/news/today.html?from=home"
                             : "http://www.site" + n + ".co/news/today.html?from=home";
        requests.push_back(request);
    }
    return requests;
}

void runGate(benchmark::State& state, AppMode mode,
             const std::vector<NavigationRequest>& requests) {
    GateUnderTest g(mode);
    g.start();
    g.settings.RFSURL = true;
    g.settings.RFSFILE = true;
    // Refusals are counted, not shown, so that no message waits in the timers.
    g.settings.SMSG = false;
    g.rfs.SetRFSList(bench::UrlEntries(kEntries));
    g.rfs.RFSon(FilterState::On);
    g.rfs.SetBadFiles({".exe", ".msi", ".bat", ".scr", ".zip", ".pif", ".com", ".vbs"});
    g.commands.media = {true, {".mp3", ".wav", ".wma", ".avi"}};

    std::size_t next = 0;
    int cancelled = 0;
    for (auto _ : state) {
        const NavigationDecision decision = g.gate.decide(1, requests[next]);
        cancelled += decision == NavigationDecision::Cancel;
        benchmark::DoNotOptimize(decision);
        next = (next + 1) % requests.size();
    }
    g.fakes.timers.runPending();
    state.counters["cancelled"] = benchmark::Counter(cancelled, benchmark::Counter::kAvgIterations);
}

void BM_GateListedAddress(benchmark::State& state) {
    runGate(state, AppMode::Kiosk, probes(true));
}
BENCHMARK(BM_GateListedAddress);

void BM_GateUnlistedAddress(benchmark::State& state) {
    runGate(state, AppMode::Kiosk, probes(false));
}
BENCHMARK(BM_GateUnlistedAddress);

void BM_GateControlModeLink(benchmark::State& state) {
    runGate(state, AppMode::Control, probes(true));
}
BENCHMARK(BM_GateControlModeLink);

}  // namespace
}  // namespace paloma::gate_test

BENCHMARK_MAIN();
