/// @file Fixture for engine tests: a fresh director with a headless view, and a probe node that
/// writes its lifecycle hooks into a shared log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/NullView.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/NullRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace enginetest {

using Log = std::vector<std::string>;

/// Logs "<name>:<hook>" for each lifecycle hook and "<name>:deleted" when destroyed.
template <class Base>
class Probe : public Base {
 public:
  static Probe* create(Log* log, const std::string& name) {
    auto* p = engine::makeAutoreleased<Probe>();
    if (p) p->watch(log, name);
    return p;
  }
  /// For subclasses of a probe, made without create().
  void watch(Log* log, const std::string& name) {
    m_log = log;
    this->setName(name);
  }
  void onEnter() override {
    note("enter");
    Base::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    note("enterDone");
    Base::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    note("exitStart");
    Base::onExitTransitionDidStart();
  }
  void onExit() override {
    note("exit");
    Base::onExit();
  }
  void note(const std::string& what) {
    if (m_log) m_log->push_back(this->getName() + ":" + what);
  }

 protected:
  ~Probe() override { note("deleted"); }

 private:
  Log* m_log = nullptr;
};

using ProbeNode = Probe<engine::Node>;
using ProbeScene = Probe<engine::Scene>;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    director().setView(engine::NullView::create(960.0f, 640.0f));
  }
  void TearDown() override { engine::Director::instance().reset(); }

  /// Outlives the scenes torn down in TearDown, whose probes still write to it.
  Log log;

  static engine::Director& director() { return engine::Director::instance(); }
  static void frame(float dt = 0.25f) { director().mainLoop(dt); }
  static engine::NullRenderBackend& backend() {
    return static_cast<engine::NullRenderBackend&>(director().getRenderer().getBackend());
  }
  /// A scene that is running after one frame.
  static engine::Scene* runScene(Log* log = nullptr, const std::string& name = "scene") {
    engine::Scene* scene = ProbeScene::create(log, name);
    director().runWithScene(scene);
    frame(0.0f);
    return scene;
  }
};

}  // namespace enginetest
