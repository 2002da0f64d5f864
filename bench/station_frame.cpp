// Whole frames of the station scene as the player sees it: a long station with every kind of
// fixture and roof on its platform, a crowd of 200 and a train standing at the platform, from
// the camera the scene starts with, at noon and at nine in the evening. Prints frames per second
// and draw calls per frame for each hour.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/StationBoot.h"
#include "tests/support/RecordingReporter.h"

namespace {

using namespace stationbench;

bool g_ready = false;

void stationFrame(benchmark::State& state, float hour) {
  if (!g_ready) {
    state.SkipWithError("the station could not be set up off screen");
    return;
  }
  broadcast(game::msgTimeSet(hour));
  for (int i = 0; i < 5; ++i) frame();
  for (auto _ : state) frame();
  state.counters["draws"] = director().getRenderer().getDrawnBatches();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  g_ready = boot();
  if (!g_ready) std::fprintf(stderr, "station_frame: the station could not be set up\n");
  benchmark::RegisterBenchmark("StationFrame/noon", [](benchmark::State& s) { stationFrame(s, 12.0f); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(3.0);
  benchmark::RegisterBenchmark("StationFrame/night",
                               [](benchmark::State& s) { stationFrame(s, 21.0f); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(3.0);
  stationtest::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"StationFrame/noon", "StationFrame/night"}) {
    auto ms = reporter.ms.find(name);
    auto draws = reporter.counters.find(std::string(name) + "/draws");
    if (ms != reporter.ms.end() && ms->second > 0.0)
      std::printf("%s: %.1f frames per second, %.0f draw calls per frame\n", name,
                  1000.0 / ms->second, draws != reporter.counters.end() ? draws->second : 0.0);
  }
  benchmark::Shutdown();
  director().reset();
  engine::View::setWindowFactory(nullptr);
  return 0;
}
