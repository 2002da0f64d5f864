// What the protected form of the player's numbers costs. In one run: a read and an addition on
// guarded numbers against the same on plain ones, the day change of a three-station game (the
// settling, the checks and its two saves; every player figure it touches is guarded), and the
// per-frame reads of 1,000 passengers if each read the guarded clock every frame, which is far
// more than they do (a passenger reads it only when it picks its next goal). Prints the extra
// cost of the guard against the day change and against a frame of 60 a second.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/WritableStorage.h"
#include "engine/base/Log.h"
#include "game/data/GameStatus.h"
#include "game/data/Guarded.h"
#include "tests/game/data/StatusFixture.h"
#include "tests/support/RecordingReporter.h"

namespace {

constexpr int kPassengers = 1000;
constexpr int kNumbers = 8;

void plainAccess(benchmark::State& state) {
  std::int64_t money[kNumbers];
  float clock[kNumbers];
  for (int i = 0; i < kNumbers; ++i) {
    money[i] = 1000 + i;
    clock[i] = 600.0f + static_cast<float>(i);
  }
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (int i = 0; i < kNumbers; ++i) {
      money[i] += 3;
      sum += money[i];
      clock[i] += 0.5f;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(clock);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kNumbers);
}

void guardedAccess(benchmark::State& state) {
  game::Guarded<std::int64_t> money[kNumbers];
  game::Guarded<float> clock[kNumbers];
  for (int i = 0; i < kNumbers; ++i) {
    money[i] = 1000 + i;
    clock[i] = 600.0f + static_cast<float>(i);
  }
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (int i = 0; i < kNumbers; ++i) {
      money[i] += 3;
      sum += money[i];
      clock[i] += 0.5f;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(clock);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kNumbers);
}

template <class Clock>
void passengerClockReads(benchmark::State& state) {
  Clock clock;
  clock = 600.0f;
  for (auto _ : state) {
    int night = 0;
    for (int p = 0; p < kPassengers; ++p) {
      const float minute = clock;
      night += (minute < 360.0f || minute > 1020.0f) ? 1 : 0;
      benchmark::DoNotOptimize(night);
    }
    clock = clock + 0.8f;
    if (clock > 1440.0f) clock = 0.0f;
  }
}

void dayChange(benchmark::State& state) {
  statustest::FakeMaster master;
  game::GameStatus status;
  status.setMasterData(master.data());
  statustest::fillRich(status, master);
  for (auto _ : state) status.changeDayCall();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  engine::setLogLevel(engine::LogLevel::Error);
  char folder[] = "/tmp/station-guard-bench-XXXXXX";
  if (!::mkdtemp(folder)) return 1;
  core::setWritablePath(std::string(folder) + "/");

  benchmark::RegisterBenchmark("Access/plain", plainAccess);
  benchmark::RegisterBenchmark("Access/guarded", guardedAccess);
  benchmark::RegisterBenchmark("PassengerClock/plain", passengerClockReads<float>);
  benchmark::RegisterBenchmark("PassengerClock/guarded", passengerClockReads<game::Guarded<float>>);
  benchmark::RegisterBenchmark("DayChange/guarded", dayChange)->Unit(benchmark::kMicrosecond);
  stationtest::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  auto ns = [&](const char* name) {
    auto found = reporter.ms.find(name);
    return found == reporter.ms.end() ? 0.0 : found->second;  // in the benchmark's own unit
  };
  // Access runs are in nanoseconds per iteration of kNumbers reads, additions and clock steps.
  const double perAccess = (ns("Access/guarded") - ns("Access/plain")) / kNumbers;
  const double passengersExtra = ns("PassengerClock/guarded") - ns("PassengerClock/plain");
  const double dayUs = ns("DayChange/guarded");
  std::printf("guard: %.2f ns more per figure (a read, an addition and a clock step)\n", perAccess);
  if (dayUs > 0.0)
    std::printf("day change: %.1f us; 100 guarded figure changes would add %.3f%% to it\n", dayUs,
                100.0 * (100.0 * perAccess / 1000.0) / dayUs);
  std::printf(
      "1,000 passengers reading the guarded clock every frame: %.1f us more a frame, "
      "%.3f%% of a frame at 60 a second\n",
      passengersExtra / 1000.0, 100.0 * (passengersExtra / 1e9) / (1.0 / 60.0));
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
