// The passenger-figure draw speed test, headless at 1280 x 720 on the software rasteriser: each
// of its three ways ("通常" one object a figure, "高速化" one object drawing every copy with one
// indexed draw, "高速化2" the same cycling three meshes) at each count of its menu, chosen with
// its own buttons. Prints the frame time, the draw calls and vertices of a frame, and the ratio
// of each faster way to "通常" at the same count, all measured in this run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <unistd.h>

#include "devtools/CharaTestScene.h"
#include "engine/app/OffscreenView.h"
#include "engine/base/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/data/DataManager.h"
#include "game/scene/StartScene.h"
#include "gc/CallRegistry.h"
#include "gc/ModelManager.h"
#include "tests/support/RecordingReporter.h"
#include "zul/ClassRegistry.h"
#include "zul/CoreInit.h"
#include "zul/System.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kCounts[] = {1000, 2000, 3000, 5000, 10000};
const char* const kWays[] = {"通常", "高速化", "高速化2"};

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

engine::Director& director() { return engine::Director::instance(); }

void frame() {
  director().mainLoop(kStep);
  director().getView()->swapBuffers();
}

/// The game's managers, model lists and master data, and an off-screen surface.
bool boot() {
  static bool booted = false;
  if (booted) return true;
  static const std::string writable = [] {
    char dir[] = "/tmp/station_chara_XXXXXX";
    return std::string(mkdtemp(dir) ? dir : "/tmp") + "/";
  }();
  setenv("LANGUAGE", "en", 1);
  zul::CoreInit();
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setAssetRoots({STATION_SOURCE_ASSETS, STATION_GENERATED_ASSETS});
  files.setWritablePath(writable);
  engine::setLogLevel(engine::LogLevel::Error);
  engine::OffscreenView* view = engine::OffscreenView::create(1280, 720);
  if (!view) return false;
  director().setView(view);
  zul::System::setRenderSize(1280.0f, 720.0f);
  for (const char* name : {"gc::LightManager", "gc::ModelManager", "game::GameManager",
                           "game::CameraManager", "game::DataManager"})
    zul::NewClass<zul::ManagerImp>(name);
  gc::ModelManager* models = gc::ModelManager::getReference();
  game::DataManager* data = game::DataManager::getReference();
  if (!models || !data) return false;
  for (const char* list : game::StartScene::kModelLists) models->setModelXml(list);
  models->setShaderXml(game::StartScene::kShaderList);
  data->initLoad();
  booted = true;
  return true;
}

/// A finger down and up on the button of that title.
bool press(engine::Node* ui, const std::string& title) {
  for (engine::Node* child : ui->getChildren()) {
    auto* button = dynamic_cast<engine::ui::Button*>(child);
    if (!button || button->getTitleText() != title) continue;
    const engine::Size& s = button->getContentSize();
    const engine::Vec2 at = button->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    static engine::Touch finger;
    finger.setTouchInfo(0, at, engine::Vec2(at.x, 720.0f - at.y));
    for (auto code : {engine::EventTouch::Code::Began, engine::EventTouch::Code::Ended}) {
      engine::EventTouch event(code, {&finger});
      director().getEventDispatcher().dispatchTouchEvent(event);
    }
    return true;
  }
  return false;
}

void drawFigures(benchmark::State& state, const char* way, int count) {
  if (!boot()) {
    state.SkipWithError("no off-screen GL surface or no game data");
    return;
  }
  auto* scene =
      dynamic_cast<game::CharaTestScene*>(gc::NewCall<gc::SceneBase>("game::CharaTestScene"));
  if (!scene) {
    state.SkipWithError("game::CharaTestScene is not registered");
    return;
  }
  if (director().getRunningScene())
    director().replaceScene(scene);
  else
    director().runWithScene(scene);
  frame();
  frame();
  if (!press(scene->getUILayer(), std::to_string(count)) || !press(scene->getUILayer(), way)) {
    state.SkipWithError("the scene's buttons are missing");
    return;
  }
  frame();
  frame();
  // Each frame ends as the real loop ends it: without that the GL only queues the work. The
  // main thread's own time (visit, culling, sorting, GL calls) is kept apart from the frame's,
  // which also waits for the rasteriser's threads.
  const double cpuStart = threadSeconds();
  for (auto _ : state) frame();
  state.counters["main_ms"] =
      (threadSeconds() - cpuStart) * 1000.0 / static_cast<double>(state.iterations());
  engine::Renderer& renderer = director().getRenderer();
  state.counters["draws"] = renderer.getDrawnBatches();
  state.counters["vertices"] = renderer.getDrawnVertices();
}

std::string name(const char* way, int count) {
  return std::string("CharaDraw/") + way + "/" + std::to_string(count);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int count : kCounts)
    for (const char* way : kWays)
      benchmark::RegisterBenchmark(
          name(way, count).c_str(),
          [way, count](benchmark::State& s) { drawFigures(s, way, count); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->MinTime(1.0);
  stationtest::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nfigures  way        frame ms  main ms   draws  vertices   vs 通常: frame  main\n");
  for (int count : kCounts) {
    const std::string normal = name(kWays[0], count);
    for (const char* way : kWays) {
      const std::string run = name(way, count);
      auto it = reporter.ms.find(run);
      if (it == reporter.ms.end()) continue;
      const double main = reporter.counters[run + "/main_ms"];
      std::printf(
          "%7d  %s%*s %8.2f %8.2f %7.0f %9.0f", count, way,
          static_cast<int>(9 - std::string(way).size() / 3 * 2 - std::string(way).size() % 3), "",
          it->second, main, reporter.counters[run + "/draws"],
          reporter.counters[run + "/vertices"]);
      auto base = reporter.ms.find(normal);
      if (base != reporter.ms.end() && run != normal)
        std::printf("   %12.2fx %5.2fx", base->second / it->second,
                    reporter.counters[normal + "/main_ms"] / main);
      std::printf("\n");
    }
  }
  director().reset();
  benchmark::Shutdown();
  return 0;
}
