// Decision speed of the two RFS tests against a plain loop over the patterns.
// Run: build/bench/rfs/paloma_rfs_bench --benchmark_repetitions=5
//        --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/common/url_allow_list.h"
#include "common/rfs/rfs.h"
#include "common/wildcard/wildcard.h"

namespace paloma {
namespace {

using bench::UrlEntries;

// Each benchmark cycles through this many prepared probes.
constexpr int kProbes = 1024;

// kSubdomainHit probes the "http://*.siteN.com/*" entries.
enum Outcome { kMiss = 0, kHit = 1, kSubdomainHit = 2 };

std::vector<std::string> UrlProbes(int count, Outcome outcome) {
    std::vector<std::string> probes;
    for (int k = 0; k < kProbes; ++k) {
        const int i = (k * 7919) % count;
        if (outcome == kSubdomainHit) {
            probes.push_back("http://shop.Site" + std::to_string(i - i % 10 + 3) + ".com/cart");
            continue;
        }
        const std::string n = std::to_string(i - i % 10 + 2);  // an "*" entry
        probes.push_back(outcome == kHit ? "http://WWW.Site" + n + ".com/News/Today.html"
                                         : "http://www.site" + n + ".co/news/today.html");
    }
    return probes;
}

// The first four are real banned types and the rest are ".t4", ".t5" and so on; resize trims the
// list when count is below four.
std::vector<std::string> TypeEntries(int count) {
    std::vector<std::string> entries = {".exe", ".zip", ".msi", ".pdf"};
    for (int i = static_cast<int>(entries.size()); i < count; ++i) {
        entries.push_back(".t" + std::to_string(i));
    }
    entries.resize(count);
    return entries;
}

std::vector<std::string> TypeProbes(int count, Outcome outcome) {
    const std::vector<std::string> types = TypeEntries(count);
    std::vector<std::string> probes;
    for (int k = 0; k < kProbes; ++k) {
        const int i = (k * 7919) % count;
        probes.push_back(outcome == kHit
                             ? "http://www.site.com/files/archive" + types[i]
                             : "http://www.site.com/files/page" + std::to_string(k) + ".html");
    }
    return probes;
}

// The lists are built once per size: building 100,000 entries takes a while.
const std::vector<std::string>& CachedUrlEntries(int count) {
    // Slot 0 holds the 10-entry list, slot 1 the 1,000-entry list and slot 2 any other size. The
    // returned reference stays valid because the outer vector never grows.
    static std::vector<std::vector<std::string>> cache(3);
    auto& slot = cache[count == 10 ? 0 : count == 1000 ? 1 : 2];
    if (slot.empty()) slot = UrlEntries(count);
    return slot;
}

void BM_RFS(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RFS rfs;
    rfs.SetRFSList(CachedUrlEntries(count));
    rfs.RFSon(FilterState::On);
    const auto probes = UrlProbes(count, static_cast<Outcome>(state.range(1)));
    std::size_t k = 0;
    for (auto _ : state) {
        const bool allowed = rfs.RFSTest(probes[k++ % kProbes]);
        benchmark::DoNotOptimize(allowed);
        // Every hit and subdomain probe must be allowed and every miss refused; a wrong answer
        // marks the run as failed.
        if (allowed != (state.range(1) != kMiss)) state.SkipWithError("wrong answer");
    }
}

// The baseline: every entry tested in turn (entries lower-cased once beforehand).
void BM_RFSPlainLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> patterns;
    for (const std::string& entry : CachedUrlEntries(count))
        patterns.push_back(ToLowerAscii(entry));
    const auto probes = UrlProbes(count, static_cast<Outcome>(state.range(1)));
    std::size_t k = 0;
    for (auto _ : state) {
        // Lowering the probe is part of each timed decision, because letter case must be ignored.
        const std::string address = ToLowerAscii(probes[k++ % kProbes]);
        bool allowed = false;
        // The loop stops at the first matching pattern, so a hit costs less than a miss, which
        // tests every entry.
        for (const std::string& pattern : patterns) {
            if (WildcardMatch(address, pattern)) {
                allowed = true;
                break;
            }
        }
        benchmark::DoNotOptimize(allowed);
        if (allowed != (state.range(1) != kMiss)) state.SkipWithError("wrong answer");
    }
}

void BM_ParseFileType(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // No allow-list is set or switched on here; only the banned types are loaded.
    RFS rfs;
    rfs.SetBadFiles(TypeEntries(count));
    const auto probes = TypeProbes(count, static_cast<Outcome>(state.range(1)));
    std::size_t k = 0;
    for (auto _ : state) {
        const bool allowed = rfs.ParseFileType(probes[k++ % kProbes], SkipRFS::Yes);
        benchmark::DoNotOptimize(allowed);
        // ParseFileType gives whether the address may pass, so a hit, which ends in a banned type,
        // must give false.
        if (allowed == (state.range(1) == kHit)) state.SkipWithError("wrong answer");
    }
}

void BM_ParseFileTypePlainLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> patterns;
    for (const std::string& type : TypeEntries(count)) {
        // The leading '*' makes each type a suffix pattern: ".exe" becomes "*.exe" and matches any
        // address ending in it.
        patterns.push_back(ToLowerAscii(type).insert(0, 1, '*'));
    }
    const auto probes = TypeProbes(count, static_cast<Outcome>(state.range(1)));
    std::size_t k = 0;
    for (auto _ : state) {
        const std::string address = ToLowerAscii(probes[k++ % kProbes]);
        bool banned = false;
        for (const std::string& pattern : patterns) {
            if (WildcardMatch(address, pattern)) {
                banned = true;
                break;
            }
        }
        benchmark::DoNotOptimize(banned);
        if (banned != (state.range(1) == kHit)) state.SkipWithError("wrong answer");
    }
}

// Gives six runs per benchmark: 10, 1,000 and 100,000 entries, each with a hit and a miss. The
// "hit" argument is the Outcome value.
void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"entries", "hit"});
    for (const int count : {10, 1000, 100000}) {
        for (const int outcome : {kHit, kMiss})
            b->Args({count, outcome});
    }
}

// Adds the three subdomain runs, nine runs in all for the address benchmarks.
void UrlSizes(benchmark::internal::Benchmark* b) {
    Sizes(b);
    for (const int count : {10, 1000, 100000})
        b->Args({count, kSubdomainHit});
}

BENCHMARK(BM_RFS)->Apply(UrlSizes);
BENCHMARK(BM_RFSPlainLoop)->Apply(UrlSizes);
BENCHMARK(BM_ParseFileType)->Apply(Sizes);
BENCHMARK(BM_ParseFileTypePlainLoop)->Apply(Sizes);

}  // namespace
}  // namespace paloma

BENCHMARK_MAIN();
