// What the protected form of the player's numbers costs, all measured in one run:
//  - a read and an addition on guarded numbers against the same on plain ones, and on guarded
//    numbers with the guard switched off;
//  - the living game, booted off screen into the furnished long station with the clock running
//    and the gates topped up to 1,000 passengers: the main thread's CPU a frame;
//  - the day change as the game makes it (on the player's auto-play, which credits the day's
//    result without holding the clock for its dialog): the clock set to midnight, then the frame
//    in which the day is settled and saved and the one after, in which the plug-ins start the
//    new day.
// The last two run with the guard on and with it off (game::setGuardedPlain, the numbers carried
// across), turn about, so both see the same load. Printed: the median of the turns of each, the
// ratio of on to off, and the spread of the turns of either mode, the noise the ratio is read
// against. It checks as well that the game's save reads back the same, figure for figure, either
// way (the files themselves are scrambled and hold the time of the save).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/StationBoot.h"
#include "core/PrefsFile.h"
#include "engine/base/Log.h"
#include "game/data/Guarded.h"
#include "tests/support/RecordingReporter.h"

namespace {

using namespace stationbench;

constexpr int kNumbers = 8;
constexpr int kPassengers = 1000;
constexpr int kTurns = 7;
constexpr int kFramesPerTurn = 60;
constexpr int kDaysPerTurn = 4;

/// The same figures stepped as the clock and the books step them, held as Money and Clock.
template <class Money, class Clock>
void stepFigures(benchmark::State& state) {
  Money money[kNumbers];
  Clock clock[kNumbers];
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

void plainAccess(benchmark::State& state) { stepFigures<std::int64_t, float>(state); }

/// With plain, the guard switched off: what the switch itself leaves on each figure.
void guardedAccess(benchmark::State& state, bool plain) {
  game::setGuardedPlain(plain);
  stepFigures<game::Guarded<std::int64_t>, game::Guarded<float>>(state);
  game::setGuardedPlain(false);
}

double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

game::GameStatus& status() { return *game::DataManager::getReference()->gameData(); }

/// Turns the guard on or off, carrying the player's protected figures across: the game's only
/// live protected numbers are these of its one player state.
void useGuard(bool on) {
  if (game::guarded_detail::isPlain() != on) return;
  game::GameStatus& s = status();
  const float time = s.time;
  const std::int64_t money = s.money;
  const std::int64_t cost = s.cost;
  const std::int64_t getCost = s.getCost;
  const std::int64_t day = s.day;
  const float multM = s.itemPriceMultM;
  const float multL = s.itemPriceMultL;
  const std::int64_t assetPrice = s.assetPrice;
  game::setGuardedPlain(!on);
  s.time = time;
  s.money = money;
  s.cost = cost;
  s.getCost = getCost;
  s.day = day;
  s.itemPriceMultM = multM;
  s.itemPriceMultL = multL;
  s.assetPrice = assetPrice;
}

/// What the game's save files hold, by file and key, read back as the game reads them; less the
/// wall-clock time of the save.
std::map<std::string, core::PrefsFile::Map> savedFigures() {
  std::map<std::string, core::PrefsFile::Map> files;
  std::error_code ec;
  for (const auto& entry :
       std::filesystem::directory_iterator(engine::FileUtils::instance().writablePath(), ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.find('.') == std::string::npos ||
        name.find(".bak") != std::string::npos || name.find(".commit") != std::string::npos)
      continue;
    core::PrefsFile file;
    if (!file.load(name)) continue;
    file.getMap().erase("ct_time");
    files[name] = file.getMap();
  }
  return files;
}

/// The game saved with the guard on and with it off; the names of the files that read
/// differently.
std::string saveDifference() {
  useGuard(true);
  game::DataManager::getReference()->gameSave();
  const auto guarded = savedFigures();
  useGuard(false);
  game::DataManager::getReference()->gameSave();
  const auto plain = savedFigures();
  useGuard(true);
  if (guarded.empty()) return " nothing saved";
  std::string differ;
  for (const auto& [name, figures] : guarded) {
    auto other = plain.find(name);
    if (other == plain.end() || other->second != figures) differ += " " + name;
  }
  for (const auto& entry : plain)
    if (!guarded.count(entry.first)) differ += " " + entry.first;
  return differ;
}

/// Gates release groups of one to four until kPassengers walk or wait (a few groups a frame).
void fillCrowd() {
  std::vector<game::objKaisatuAcc*> gates;
  game::objKaisatuAcc::List::instance().forEach([&](game::objKaisatuAcc& gate) {
    if (gate.isNowTimeUse()) gates.push_back(&gate);
  });
  static unsigned turn = 0;
  for (int i = 0; i < 40 && !gates.empty() && walkers() < kPassengers; ++i) {
    ++turn;
    gates[turn % gates.size()]->popGuest(1 + static_cast<int>(turn % 4));
  }
}

/// The per-iteration figures of each turn of one mode, in milliseconds.
struct Turns {
  std::vector<double> ms;
  double passengers = 0.0;
  double median() const {
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  }
  /// Widest turn against narrowest, as a share of the median.
  double spread() const {
    if (ms.size() < 2) return 0.0;
    const auto [low, high] = std::minmax_element(ms.begin(), ms.end());
    return (*high - *low) / median();
  }
};
Turns g_frameOn, g_frameOff, g_dayOn, g_dayOff;
bool g_living = false;
bool g_dayMissed = false;

void livingFrames(benchmark::State& state, bool guard, Turns& turns) {
  if (!g_living) {
    state.SkipWithError("the living station could not be set up off screen");
    return;
  }
  useGuard(guard);
  double total = 0.0;
  double crowd = 0.0;
  for (auto _ : state) {
    fillCrowd();
    crowd += walkers();
    const double start = threadMs();
    frame();
    const double ms = threadMs() - start;
    total += ms;
    state.SetIterationTime(ms / 1e3);
  }
  const double n = static_cast<double>(state.iterations());
  turns.ms.push_back(total / n);
  turns.passengers = crowd / n;
  state.counters["passengers"] = crowd / n;
}

void dayChanges(benchmark::State& state, bool guard, Turns& turns) {
  if (!g_living) {
    state.SkipWithError("the living station could not be set up off screen");
    return;
  }
  useGuard(guard);
  double total = 0.0;
  for (auto _ : state) {
    const std::int64_t day = status().day;
    broadcast(game::msgTimeSet(24.0f));
    const double start = threadMs();
    frame();
    frame();
    const double ms = threadMs() - start;
    if (status().day != day + 1) g_dayMissed = true;
    total += ms;
    state.SetIterationTime(ms / 1e3);
    // The new day's first hours, off the clock: the next turn starts from a day under way.
    broadcast(game::msgTimeSet(10.0f));
    frame();
  }
  turns.ms.push_back(total / static_cast<double>(state.iterations()));
}

void print(const char* what, const Turns& on, const Turns& off) {
  if (on.ms.empty() || off.ms.empty()) return;
  const double ratio = off.median() > 0.0 ? on.median() / off.median() : 0.0;
  const double noise = std::max(on.spread(), off.spread());
  std::printf(
      "%s: guard on %.3f ms, off %.3f ms (medians of %zu turns); on/off %.4f; spread of the "
      "turns %.1f%% on, %.1f%% off; within noise: %s\n",
      what, on.median(), off.median(), on.ms.size(), ratio, 100.0 * on.spread(),
      100.0 * off.spread(), std::abs(ratio - 1.0) <= noise ? "yes" : "NO");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  g_living = boot();
  if (!g_living) std::fprintf(stderr, "guarded_numbers: the living station could not be set up\n");
  engine::setLogLevel(engine::LogLevel::Error);
  std::string differ = "(not checked)";
  if (g_living) {
    // The player's auto-play: the day's result is credited without the dialog that would hold
    // the clock until it is closed.
    status().autoPlay = 1;
    status().autoPlayDaily = 0;
    // The gates of the station entered from its save hold no doors here until the facilities
    // read the network again, and a gate made in the day opens its day doors only at the
    // morning call: both are given before the crowd is let in.
    status().nowStationItemUpdate();
    broadcast(game::msgTimeSet(21.0f));
    frame();
    broadcast(game::msgTimeSet(8.0f));
    frame();
    for (int i = 0; i < 600 && walkers() < kPassengers; ++i) {
      fillCrowd();
      frame();
    }
    differ = saveDifference();
  }

  benchmark::RegisterBenchmark("Access/plain", plainAccess);
  benchmark::RegisterBenchmark("Access/guarded", guardedAccess, false);
  benchmark::RegisterBenchmark("Access/guard_off", guardedAccess, true);
  for (int t = 0; t < kTurns; ++t) {
    benchmark::RegisterBenchmark("Frame1000/guard_on",
                                 [](benchmark::State& s) { livingFrames(s, true, g_frameOn); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(kFramesPerTurn);
    benchmark::RegisterBenchmark("Frame1000/guard_off",
                                 [](benchmark::State& s) { livingFrames(s, false, g_frameOff); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(kFramesPerTurn);
  }
  for (int t = 0; t < kTurns; ++t) {
    benchmark::RegisterBenchmark("DayChange/guard_on",
                                 [](benchmark::State& s) { dayChanges(s, true, g_dayOn); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(kDaysPerTurn);
    benchmark::RegisterBenchmark("DayChange/guard_off",
                                 [](benchmark::State& s) { dayChanges(s, false, g_dayOff); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(kDaysPerTurn);
  }
  stationtest::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  useGuard(true);

  auto ns = [&](const char* name) {
    auto found = reporter.ms.find(name);
    return found == reporter.ms.end() ? 0.0 : found->second;
  };
  std::printf(
      "\nguard: %.2f ns more per figure (a read, an addition and a clock step); switched off, "
      "%.2f ns more than the plain number\n",
      (ns("Access/guarded") - ns("Access/plain")) / kNumbers,
      (ns("Access/guard_off") - ns("Access/plain")) / kNumbers);
  std::printf("main thread CPU, load %.2f after the run:\n", loadAverage());
  print("a frame of the living L station with 1,000 passengers", g_frameOn, g_frameOff);
  if (!g_frameOn.ms.empty())
    std::printf("  (%.0f passengers on average over the frames)\n", g_frameOn.passengers);
  print("a day change (its two frames)", g_dayOn, g_dayOff);
  if (g_dayMissed) std::printf("  a day change did not come within its frames\n");
  std::printf("the save is the same with the guard on and off: %s%s\n",
              differ.empty() ? "yes" : "NO:", differ.c_str());
  benchmark::Shutdown();
  director().reset();
  engine::View::setWindowFactory(nullptr);
  return 0;
}
