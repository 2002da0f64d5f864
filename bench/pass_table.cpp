// Route-table computation on station-shaped networks (grid plus facility points): the
// depth-first reference against the fast search on one thread and on every core, with the
// speed-up ratios measured in this run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "tests/support/PassNetworks.h"
#include "tests/support/RecordingReporter.h"
#include "zul/PassData.h"

namespace {

struct Station {
  const char* name;
  int homeNum;
  int facilities;
};

const Station kStations[] = {{"S", 7, 4}, {"M", 13, 7}, {"L", 25, 12}};

// The values index kWayNames, so both lists must keep the same order: kFastAllCores is 2 and picks
// "fast_all_cores".
enum class Way { kReference, kFastOneThread, kFastAllCores };
const char* const kWayNames[] = {"reference", "fast_1_thread", "fast_all_cores"};

std::string benchName(const Station& s, Way way) {
  return std::string("PassTable/") + s.name + "/" + kWayNames[static_cast<int>(way)];
}

// The network is built once, ahead of the timed loop, so the figure holds only the table
// computation and not the building of grid and facility points.
void runRenewal(benchmark::State& state, const Station& s, Way way) {
  zul::PassData data;
  stationtest::buildStation(data, s.homeNum, s.facilities, 1);
  std::atomic<float> percent{0.0f};
  for (auto _ : state) {
    if (way == Way::kReference) {
      data.renewalReference(percent);
    } else {
      // The last argument is the thread count; 0 asks for every core.
      data.renewal(percent, way == Way::kFastOneThread ? 1u : 0u);
    }
    // Marks the result as used, so the compiler cannot drop the work that produced it.
    benchmark::DoNotOptimize(data.getRow(0));
  }
  state.counters["points"] = data.getPointNum();
}

// Builds the same network twice from equal arguments, fills one table with each search and
// compares the saved bytes. It runs while the summary is printed, so it adds nothing to the
// timings.
bool sameTables(const Station& s) {
  zul::PassData ref, fast;
  stationtest::buildStation(ref, s.homeNum, s.facilities, 1);
  stationtest::buildStation(fast, s.homeNum, s.facilities, 1);
  std::atomic<float> percent{0.0f};
  ref.renewalReference(percent);
  fast.renewal(percent, 0);
  const std::vector<std::uint8_t> a = ref.saveTable(), b = fast.saveTable();
  return a == b;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const Station& s : kStations) {
    for (Way way : {Way::kReference, Way::kFastOneThread, Way::kFastAllCores}) {
      // The lambda copies s and way because it runs later, in RunSpecifiedBenchmarks, when this
      // loop's way is gone. Real time is measured since the CPU time of the main thread would miss
      // work done on other threads.
      benchmark::RegisterBenchmark(benchName(s, way).c_str(),
                                   [s, way](benchmark::State& st) { runRenewal(st, s, way); })
          ->Unit(benchmark::kMillisecond)
          ->MinTime(1.0)
          ->UseRealTime();
    }
  }
  stationtest::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf(
      "\nRoute table, speed-up of the fast search over the depth-first reference "
      "(%u hardware threads)\n",
      std::thread::hardware_concurrency());
  std::printf("%-4s %8s %14s %14s %14s %10s %10s %10s\n", "net", "points", "reference ms",
              "1 thread ms", "all cores ms", "ratio 1", "ratio all", "identical");
  for (const Station& s : kStations) {
    const auto ref = reporter.ms.find(benchName(s, Way::kReference));
    const auto one = reporter.ms.find(benchName(s, Way::kFastOneThread));
    const auto all = reporter.ms.find(benchName(s, Way::kFastAllCores));
    // Both ratios divide the reference time, so a station gets a row only when all three of its
    // runs took place.
    if (ref == reporter.ms.end() || one == reporter.ms.end() || all == reporter.ms.end()) {
      continue;  // filtered out on the command line
    }
    zul::PassData data;
    stationtest::buildStation(data, s.homeNum, s.facilities, 1);
    // A ratio above 1 means the fast search wins: 12 ms against 3 ms prints 4.0x.
    std::printf("%-4s %8d %14.3f %14.3f %14.3f %9.1fx %9.1fx %10s\n", s.name, data.getPointNum(),
                ref->second, one->second, all->second, ref->second / one->second,
                ref->second / all->second, sameTables(s) ? "yes" : "NO");
  }
  benchmark::Shutdown();
  return 0;
}
