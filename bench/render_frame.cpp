// One frame of 2D drawing through the GLES2 backend on the software rasteriser: many sprites
// of one texture (batched into a handful of draws) against the same sprites each on a texture
// of its own (one draw each), with the ratio measured in this run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/app/OffscreenView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RecordingReporter.h"

namespace {

constexpr int kSprites = 600;

engine::Texture2D* tile(int seed) {
  std::vector<unsigned char> px(16 * 16 * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<unsigned char>(seed * 37);
    px[i + 1] = static_cast<unsigned char>(i);
    px[i + 2] = 128;
    px[i + 3] = 255;
  }
  return engine::Texture2D::createWithPixels(px.data(), 16, 16, true);
}

void drawSprites(benchmark::State& state, bool shareTexture) {
  engine::Director& director = engine::Director::instance();
  director.reset();
  engine::OffscreenView* view = engine::OffscreenView::create(640, 360);
  if (!view) {
    state.SkipWithError("no off-screen GL surface");
    return;
  }
  director.setView(view);
  engine::Scene* scene = engine::Scene::create();
  engine::Texture2D* shared = tile(0);
  for (int i = 0; i < kSprites; ++i) {
    engine::Sprite* s = engine::Sprite::createWithTexture(shareTexture ? shared : tile(i));
    s->setPosition(static_cast<float>((i * 53) % 640), static_cast<float>((i * 29) % 360));
    s->setRotation(static_cast<float>(i % 90));
    scene->addChild(s);
  }
  director.runWithScene(scene);
  director.mainLoop(1.0f / 60.0f);
  view->swapBuffers();
  // Each frame ends as the real loop ends it: without that the GL only queues the work.
  for (auto _ : state) {
    director.mainLoop(1.0f / 60.0f);
    view->swapBuffers();
  }
  state.counters["draws"] = director.getRenderer().getDrawnBatches();
  director.reset();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("RenderFrame/one_texture",
                               [](benchmark::State& s) { drawSprites(s, true); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("RenderFrame/texture_each",
                               [](benchmark::State& s) { drawSprites(s, false); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  stationtest::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto batched = reporter.ms.find("RenderFrame/one_texture");
  auto each = reporter.ms.find("RenderFrame/texture_each");
  if (batched != reporter.ms.end() && each != reporter.ms.end())
    std::printf("\n%d sprites a frame: %.2f ms batched, %.2f ms one draw each, %.1fx\n", kSprites,
                batched->second, each->second, each->second / batched->second);
  benchmark::Shutdown();
  return 0;
}
