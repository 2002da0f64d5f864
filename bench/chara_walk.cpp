// The per-frame step of 1,000 walking passengers, in groups of 1 to 4, on an L station: every
// group follows the route table from a ticket gate at one end to a train door toward the other,
// turning and hopping as it goes. Measures the model manager's step of all of them over a few
// seconds of walking (nobody arrives within it) and prints the time per frame and per
// passenger against the budget of one millisecond a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
#include "game/data/UseIdList.h"
#include "game/obj/objArgs.h"
#include "game/obj/objCharaImp.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameManagerImplement.h"
#include "gc/ModelManager.h"
#include "tests/game/FakeDataManager.h"
#include "tests/support/RecordingReporter.h"
#include "zul/ClassRegistry.h"
#include "zul/CoreInit.h"
#include "zul/PassMoveSystem.h"

namespace {

constexpr int kHomeNum = 25;  // L
constexpr int kPassengers = 1000;
constexpr int kFrames = 240;  // 4 seconds at 60 frames a second
constexpr float kDt = 1.0f / 60.0f;
constexpr int kRepeats = 5;
constexpr double kBudgetMs = 1.0;

struct World {
  benchstation::BoxStation base;
  stationtest::FakeDataManager* data = nullptr;
  game::GameManagerImplement* manager = nullptr;
  gc::ModelManager* models = nullptr;
  engine::Node* root = nullptr;
  game::OBJ_ITEM person;
  std::vector<int> gates;
  int passengers = 0;
  int groups = 0;

  /// A passenger box and a gate post behind the back row whose point reaches into the station.
  bool init() {
    if (!base.init({{"person", 0.3f, 1.0f, 0.3f},
                    {"post", 0.1f, 1.0f, 0.1f, "<point xyz=\"0,0,0\" dir=\"0,0,1\"/>"}},
                   {"無", "扉", "出"}))
      return false;
    data = base.data;
    manager = base.manager;
    models = gc::ModelManager::getReference();
    data->status.getNowStation().homeNum = kHomeNum;
    data->status.time = 720.0f;
    root = engine::Node::create();
    root->retain();
    person.id = "bench-person";
    person.model = "person";
    person.program = "objChara";

    // Gates at both ends of the back edge.
    game::OBJ_ITEM gateItem;
    gateItem.id = "bench-gate";
    gateItem.model = "post";
    gateItem.program = "benchBox";
    gateItem.use = game::UseIdList::getUseID("出");
    std::vector<game::objPutBase*> posts;
    for (float x : {1.5f, 5.0f * kHomeNum - 1.5f}) {
      game::STATION_OBJ record;
      record.item = gateItem;
      posts.push_back(dynamic_cast<game::objPutBase*>(game::NewObjClass(
          "benchBox", game::objRecordArgs{&record, root, engine::Vec3(x, 0.0f, -5.5f), {}})));
    }
    if (!manager->updatePass()) return false;
    manager->finishPassUpdate();
    for (game::objPutBase* post : posts) gates.push_back(post->getSTATION_OBJ().passIndexs.at(0));
    return true;
  }

  /// Boarding groups of 1 to 4 from both gates, each bound for a door in the far half.
  void populate() {
    root->removeAllChildren();
    engine::AutoreleasePool::instance().clear();
    game::objCharaImp::random().seed(7u);
    zul::PassMoveSystem::random().seed(8u);
    manager->seedPassRandom(9u);
    const std::vector<std::uint16_t>& doors = manager->getPass("扉");
    const float half = 2.5f * kHomeNum;
    passengers = 0;
    groups = 0;
    for (int k = 0; passengers < kPassengers; ++k) {
      const int size = std::min(1 + k % 4, kPassengers - passengers);
      const bool left = k % 2 == 0;
      const engine::Vec3 at = manager->getPassPosition(gates[left ? 0 : 1]);
      std::uint16_t door = doors[static_cast<size_t>(k) % doors.size()];
      for (size_t d = 0; d < doors.size(); ++d) {
        door = doors[(static_cast<size_t>(k) + d) % doors.size()];
        if ((manager->getPassPosition(door).x > half) == left) break;
      }
      game::objCharaArgs args{&person, root, engine::Vec3(at.x, 0.0f, at.z), {}, size, 1, door};
      if (game::NewObjClass("objChara", args)) {
        passengers += size;
        ++groups;
      }
    }
    // The plan and the first leg, before the walk that is measured.
    for (int f = 0; f < 3; ++f) models->execute(kDt);
  }

  std::vector<engine::Vec3> positions() const {
    std::vector<engine::Vec3> out;
    for (game::objCharaBase& g : game::objCharaBase::List::instance())
      out.push_back(g.getPosition3D());
    return out;
  }
  /// Passengers of the groups that are still out and have come at least a unit since then.
  int walkedSince(const std::vector<engine::Vec3>& before) const {
    int n = 0;
    size_t i = 0;
    for (game::objCharaBase& g : game::objCharaBase::List::instance()) {
      const engine::Vec3 d = g.getPosition3D() - before.at(i++);
      if (!g.isClosed() && d.length() >= 1.0f)
        n += static_cast<int>(static_cast<game::objCharaImp&>(g).getMembers().size());
    }
    return n;
  }
};

World g_world;
double g_bestMs = 0.0;
int g_walkingAtEnd = 0;

void runWalk(benchmark::State& state) {
  g_world.populate();
  const std::vector<engine::Vec3> start = g_world.positions();
  double total = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    g_world.models->execute(kDt);
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    total += seconds;
    state.SetIterationTime(seconds);
  }
  const double ms = total * 1000.0 / static_cast<double>(state.iterations());
  if (g_bestMs == 0.0 || ms < g_bestMs) g_bestMs = ms;
  g_walkingAtEnd = g_world.walkedSince(start);
  state.counters["passengers"] = g_world.passengers;
  state.counters["groups"] = g_world.groups;
  state.counters["walking_at_end"] = g_walkingAtEnd;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!g_world.init()) {
    std::fprintf(stderr, "chara_walk: could not set up the station\n");
    return 1;
  }
  benchmark::RegisterBenchmark("CharaWalk/L/1000_passengers", runWalk)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(kFrames)
      ->Repetitions(kRepeats)
      ->ReportAggregatesOnly(true);
  stationtest::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  if (g_bestMs > 0.0) {
    std::printf(
        "\n%d walking passengers in %d groups on an L station, best of %d runs of %d frames\n",
        g_world.passengers, g_world.groups, kRepeats, kFrames);
    std::printf("%-18s %14s %22s %12s %10s\n", "", "ms per frame", "microseconds/passenger",
                "walked on", "in budget");
    std::printf("%-18s %14.3f %22.3f %12d %10s\n", "step (one core)", g_bestMs,
                g_bestMs * 1000.0 / g_world.passengers, g_walkingAtEnd,
                g_bestMs <= kBudgetMs ? "yes" : "NO");
  }
  benchmark::Shutdown();
  return 0;
}
