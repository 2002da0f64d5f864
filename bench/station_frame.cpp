// Whole frames of living play as the player sees it, from the camera the scene starts with:
//  - the station of a new game (tutorial skipped), its CPU a frame set against tools/eglclear
//    (a bare EGL loop that clears 1280 x 720 and reads a pixel back) run over and over beside it;
//  - the long station with every kind of fixture and roof, its path network built, the clock
//    running, gates releasing groups until about 200 passengers walk, and a train called in at
//    the start that arrives, stops and leaves within the measured frames; at noon and at 21:00.
// Prints frames per second, CPU milliseconds a frame over all threads of the process (the
// figure that holds on a busy machine), draw calls and GL state calls a frame as the GL device
// passed them to the driver, and the load average while it ran.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <tuple>

#include "bench/StationBoot.h"
#include "engine/render/GLDevice.h"

namespace {

using namespace stationbench;

constexpr int kNewGameFrames = 300;
// Long enough for a called train to come in, stand and leave again.
constexpr int kLivingFrames = 1800;
constexpr double kNoonCpuBudgetMs = 60.0;
constexpr double kNightCpuBudgetMs = 80.0;
constexpr double kNewGameRatioBudget = 10.0;
// Fewer walking than this in a living window means the station did not come to life (no
// network, gates without doors): its figures would flatter the game, so the window fails.
constexpr int kMinWalkers = 150;

bool g_newGame = false;
bool g_living = false;
bool g_livingTried = false;
bool g_lifeless = false;  // a living window had too few walking

struct Figures {
  double fps = 0.0;
  double cpuMs = 0.0;
  double draws = 0.0;
  double stateCalls = 0.0;
  double uniforms = 0.0;
  double walkers = 0.0;
  int fewestWalkers = 0;
  double load = 0.0;
  bool trainCame = false;
  bool trainLeft = false;
  double bareCpuMs = 0.0;
};
Figures g_newGameFigures, g_noon, g_night;

/// Runs the state's frames with step before each, filling the figures.
template <class Step>
void measure(benchmark::State& state, Figures& out, Step step) {
  const engine::GLCallCounts before = engine::GLDevice::current().getCallCounts();
  const double cpu0 = processCpuMs();
  const auto wall0 = std::chrono::steady_clock::now();
  long frames = 0;
  double walking = 0.0;
  int fewest = -1;
  for (auto _ : state) {
    step();
    const int now = walkers();
    walking += now;
    fewest = fewest < 0 ? now : std::min(fewest, now);
    ++frames;
  }
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
  const engine::GLCallCounts after = engine::GLDevice::current().getCallCounts();
  if (frames == 0) return;
  out.fps = wallMs > 0.0 ? 1000.0 * frames / wallMs : 0.0;
  out.cpuMs = (processCpuMs() - cpu0) / frames;
  out.draws = static_cast<double>(after.draws - before.draws) / frames;
  out.stateCalls = static_cast<double>(after.stateCalls - before.stateCalls) / frames;
  out.uniforms = static_cast<double>(after.uniforms - before.uniforms) / frames;
  out.walkers = walking / frames;
  out.fewestWalkers = fewest;
  out.load = loadAverage();
  state.counters["cpu_ms"] = out.cpuMs;
  state.counters["draws"] = out.draws;
  state.counters["gl_state_calls"] = out.stateCalls;
  state.counters["walkers"] = out.walkers;
  state.counters["fewest_walkers"] = out.fewestWalkers;
}

/// Runs the bare EGL loop again and again, 60 frames a time, until told to stop, and keeps the
/// mean of its CPU per frame: it runs beside the whole of the measured frames.
class BareLoop {
 public:
  BareLoop() : m_thread([this] { run(); }) {}
  /// Stops it (after the run under way) and answers the mean, or 0.
  double stop() {
    m_stop = true;
    m_thread.join();
    return m_runs > 0 ? m_sum / m_runs : 0.0;
  }

 private:
  void run() {
    const std::string command = std::string(STATION_EGLCLEAR) + " 60";
    while (!m_stop) {
      FILE* bare = popen(command.c_str(), "r");
      if (!bare) return;
      char line[128];
      while (std::fgets(line, sizeof line, bare))
        if (std::strncmp(line, "cpu_ms_per_frame ", 17) == 0) {
          m_sum += std::atof(line + 17);
          ++m_runs;
        }
      pclose(bare);
    }
  }

  std::atomic<bool> m_stop{false};
  double m_sum = 0.0;
  int m_runs = 0;
  std::thread m_thread;
};

void newGameFrame(benchmark::State& state) {
  if (!g_newGame) {
    state.SkipWithError("the new game could not be set up off screen");
    return;
  }
  for (int i = 0; i < 30; ++i) frame();
  // The bare loop's process is not this one: its CPU does not count in the game's figure.
  BareLoop bare;
  measure(state, g_newGameFigures, [] { frame(); });
  g_newGameFigures.bareCpuMs = bare.stop();
}

void livingFrame(benchmark::State& state, float hour, Figures& out) {
  if (!g_livingTried) {
    g_livingTried = true;
    g_living = g_newGame && enterLivingStation();
  }
  if (!g_living) {
    state.SkipWithError("the living station could not be set up off screen");
    return;
  }
  broadcast(game::msgTimeSet(hour));
  broadcast(game::msgTimeStart());
  // The crowd gathers first, then the measured frames begin with a train called in.
  for (int i = 0; i < 600 && walkers() < kCrowd; ++i) liveFrame();
  game::objTrainImp* train = callTrain(20);
  engine::RefPtr<engine::Node> hold(train);
  bool stopped = false;
  measure(state, out, [&] {
    liveFrame();
    if (train && train->isAction<game::objTrainImp::ACT_Stop>()) stopped = true;
  });
  out.trainCame = stopped;
  out.trainLeft =
      stopped && (!train || !train->getParent() || !train->isAction<game::objTrainImp::ACT_Stop>());
  if (out.walkers < kMinWalkers) {
    const std::string why = "only " + std::to_string(static_cast<int>(out.walkers)) +
                            " passengers walked in the window (at least " +
                            std::to_string(kMinWalkers) + " wanted): the station is not living";
    state.SkipWithError(why.c_str());
    g_lifeless = true;
  }
}

void print(const char* name, const Figures& f) {
  std::printf(
      "%s: %.1f frames per second, %.1f ms CPU per frame (all threads), %.0f draw calls, %.0f GL "
      "state calls, %.0f uniform uploads per frame; %.0f passengers walking (fewest %d); load "
      "%.2f\n",
      name, f.fps, f.cpuMs, f.draws, f.stateCalls, f.uniforms, f.walkers, f.fewestWalkers, f.load);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  g_newGame = bootNewGame();
  if (!g_newGame) std::fprintf(stderr, "station_frame: the game could not be set up\n");
  benchmark::RegisterBenchmark("StationFrame/new_game", newGameFrame)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(kNewGameFrames);
  benchmark::RegisterBenchmark("StationFrame/noon",
                               [](benchmark::State& s) { livingFrame(s, 12.0f, g_noon); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(kLivingFrames);
  benchmark::RegisterBenchmark("StationFrame/night",
                               [](benchmark::State& s) { livingFrame(s, 21.0f, g_night); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(kLivingFrames);
  benchmark::RunSpecifiedBenchmarks();
  const Figures& n = g_newGameFigures;
  print("new game station", n);
  if (n.bareCpuMs > 0.0)
    std::printf(
        "new game station: %.1f ms CPU per frame against %.2f ms of the bare EGL loop "
        "beside it: %.1fx (target at most %.0fx)\n",
        n.cpuMs, n.bareCpuMs, n.cpuMs / n.bareCpuMs, kNewGameRatioBudget);
  print("living L station, noon", g_noon);
  print("living L station, 21:00", g_night);
  for (const auto& [name, f, budget] :
       {std::tuple{"noon", &g_noon, kNoonCpuBudgetMs}, {"21:00", &g_night, kNightCpuBudgetMs}})
    std::printf("%s: CPU per frame %.2f of the budget of %.0f ms; train %s\n", name,
                f->cpuMs / budget, budget,
                f->trainLeft   ? "came and left"
                : f->trainCame ? "came, did not leave"
                               : "did not come");
  benchmark::Shutdown();
  director().reset();
  engine::View::setWindowFactory(nullptr);
  return g_lifeless ? 1 : 0;
}
