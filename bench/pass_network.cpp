// The station path network as the game manager builds it: an S, an M and an L station with 60
// facilities each. Measures the part that runs on the main thread (grid, links, blocking tests,
// facility points and door points) and the route-table renewal the worker then runs on one
// thread, and prints both against the frame budgets they must keep.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/BoxStation.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "game/data/GameStatus.h"
#include "game/obj/objArgs.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameManagerImplement.h"
#include "gc/ModelManager.h"
#include "tests/game/FakeDataManager.h"
#include "tests/support/RecordingReporter.h"
#include "zul/ClassRegistry.h"
#include "zul/CoreInit.h"

namespace {

struct Station {
  const char* name;
  int homeNum;
};

const Station kStations[] = {{"S", 7}, {"M", 13}, {"L", 25}};
constexpr int kFacilities = 60;
constexpr double kMainThreadBudgetMs = 50.0;
constexpr double kRenewalBudgetMs = 20.0;

/// The game's managers over a player state whose one station the benchmark resizes.
struct World {
  benchstation::BoxStation base;
  stationtest::FakeDataManager* data = nullptr;
  game::GameManagerImplement* manager = nullptr;
  engine::Node* root = nullptr;
  std::vector<game::objPutBase*> facilities;
  game::OBJ_ITEM item;

  /// One kiosk-like box (1 x 1 x 1 on the ground) entered from front and back.
  bool init() {
    if (!base.init({{"kiosk", 1.0f, 1.0f, 1.0f,
                     "<point xyz=\"0,0,0.6\" dir=\"0,0,0.5\"/>"
                     "<point xyz=\"0,0,-0.6\" dir=\"0,0,-0.5\"/>"}},
                   {"無", "扉", "出", "休"}))
      return false;
    data = base.data;
    manager = base.manager;
    root = engine::Node::create();
    root->retain();
    item.id = "bench-kiosk";
    item.model = "kiosk";
    item.program = "benchBox";
    item.use = game::UseIdList::getUseID("休");
    return manager != nullptr;
  }

  /// Two rows of facilities spread evenly along the station, each turned a quarter more.
  void station(const Station& s) {
    root->removeAllChildren();
    engine::AutoreleasePool::instance().clear();
    facilities.clear();
    data->status.getNowStation().homeNum = s.homeNum;
    const float width = 5.0f * static_cast<float>(s.homeNum);
    for (int i = 0; i < kFacilities; ++i) {
      game::STATION_OBJ record;
      record.item = item;
      const engine::Vec3 at((static_cast<float>(i) + 0.5f) * width / kFacilities, 0.0f,
                            i % 2 == 0 ? -1.5f : -3.5f);
      const engine::Vec3 turn(0.0f, 90.0f * static_cast<float>(i % 4), 0.0f);
      auto* f = dynamic_cast<game::objPutBase*>(
          game::NewObjClass("benchBox", game::objRecordArgs{&record, root, at, turn}));
      if (f) facilities.push_back(f);
    }
  }
};

World g_world;

std::string benchName(const Station& s, const char* part) {
  return std::string("PassNetwork/") + s.name + "/" + part;
}

void runMainThread(benchmark::State& state, const Station& s) {
  g_world.station(s);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool started = g_world.manager->updatePass();
    const auto end = std::chrono::steady_clock::now();
    g_world.manager->finishPassUpdate();
    if (!started) state.SkipWithError("a renewal was still running");
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["points"] = g_world.manager->getPassData().getPointNum();
}

void runRenewal(benchmark::State& state, const Station& s) {
  g_world.station(s);
  g_world.manager->updatePass();
  g_world.manager->finishPassUpdate();
  zul::PassData& network = g_world.manager->getPassData();
  for (auto _ : state) {
    network.renewal([](float) {}, 1);
    benchmark::DoNotOptimize(network.getRow(0));
  }
  state.counters["points"] = network.getPointNum();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!g_world.init()) {
    std::fprintf(stderr, "pass_network: could not set up the models\n");
    return 1;
  }
  for (const Station& s : kStations) {
    benchmark::RegisterBenchmark(benchName(s, "main_thread").c_str(),
                                 [s](benchmark::State& st) { runMainThread(st, s); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MinTime(0.5);
    benchmark::RegisterBenchmark(benchName(s, "renewal_1_thread").c_str(),
                                 [s](benchmark::State& st) { runRenewal(st, s); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.5);
  }
  stationtest::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nPath network with %d facilities (main thread budget %.0f ms, renewal %.0f ms)\n",
              kFacilities, kMainThreadBudgetMs, kRenewalBudgetMs);
  std::printf("%-4s %8s %14s %16s %14s %10s\n", "net", "points", "way tests", "main thread ms",
              "renewal ms", "in budget");
  for (const Station& s : kStations) {
    const auto main = reporter.ms.find(benchName(s, "main_thread"));
    const auto renewal = reporter.ms.find(benchName(s, "renewal_1_thread"));
    if (main == reporter.ms.end() || renewal == reporter.ms.end()) continue;  // filtered out
    g_world.station(s);
    g_world.manager->updatePass();
    g_world.manager->finishPassUpdate();
    // Each grid way is tested against every facility's box: one ray and two box checks.
    const int w = 5 * s.homeNum;
    const long ways = 5L * (w - 1) + 8L * w + 2L * kFacilities;
    std::printf(
        "%-4s %8d %14ld %16.3f %14.3f %10s\n", s.name, g_world.manager->getPassData().getPointNum(),
        ways * kFacilities, main->second, renewal->second,
        main->second < kMainThreadBudgetMs && renewal->second < kRenewalBudgetMs ? "yes" : "NO");
  }
  benchmark::Shutdown();
  return 0;
}
