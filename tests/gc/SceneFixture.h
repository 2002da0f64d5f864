/// @file Fixture for the scene tests: a clean base library, a fresh headless director, and
/// fingers that are handed to the director's touch dispatcher directly.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/app/NullView.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "gc/SceneBase.h"
#include "support/ZulFixture.h"
#include "zul/System.h"

namespace stationtest {

using Log = std::vector<std::string>;

class SceneTest : public ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    director().reset();
    director().setView(engine::NullView::create(960.0f, 640.0f));
    zul::System::setRenderSize(960.0f, 640.0f);
    gc::SceneBase::g_SceneNowChange = false;
  }
  void TearDown() override {
    director().reset();
    gc::SceneBase::g_SceneNowChange = false;
    ZulTest::TearDown();
  }

  static engine::Director& director() { return engine::Director::instance(); }
  static void frame(float dt = 0.0f) { director().mainLoop(dt); }

  /// A finger whose id and locations the test sets; the engine's previous location is the
  /// location of the last place() (or of the first one).
  struct Finger {
    engine::Touch touch;
    Finger(int id, float x, float y) { place(id, x, y); }
    void place(int id, float x, float y) {
      touch.setTouchInfo(id, engine::Vec2(x, y), engine::Vec2(x, y));
    }
    void moveTo(float x, float y) { place(touch.getId(), x, y); }
  };

  static void send(engine::EventTouch::Code code, std::initializer_list<Finger*> fingers) {
    std::vector<engine::Touch*> touches;
    for (Finger* f : fingers) touches.push_back(&f->touch);
    engine::EventTouch event(code, touches);
    director().getEventDispatcher().dispatchTouchEvent(event);
  }
  static void began(std::initializer_list<Finger*> f) { send(engine::EventTouch::Code::Began, f); }
  static void moved(std::initializer_list<Finger*> f) { send(engine::EventTouch::Code::Moved, f); }
  static void ended(std::initializer_list<Finger*> f) { send(engine::EventTouch::Code::Ended, f); }
  static void cancelled(std::initializer_list<Finger*> f) {
    send(engine::EventTouch::Code::Cancelled, f);
  }
};

inline std::string text(const engine::Vec2& v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g,%g", v.x, v.y);
  return buffer;
}

/// Writes every gesture hook of Base (gc::SceneBase or gc::TouchsNode) into a log:
/// "start x,y", "double", "move x,y back x,y total x,y", "pinch c", "end x,y".
template <class Base>
class Recording : public Base {
 public:
  void record(Log* log) { m_log = log; }

  void onTouchStart(const engine::Touch&, const engine::Vec2& location) override {
    note("start " + text(location));
  }
  void onTouchDoubleTap() override { note("double"); }
  void onTouchMove(const engine::Touch&, const engine::Vec2& location, const engine::Vec2& back,
                   const engine::Vec2& total) override {
    note("move " + text(location) + " back " + text(back) + " total " + text(total));
  }
  void onTouchPinch(float change) override {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "pinch %g", change);
    note(buffer);
  }
  void onTouchEnd(const engine::Touch&, const engine::Vec2& location) override {
    note("end " + text(location));
  }

 protected:
  void note(const std::string& line) {
    if (m_log) m_log->push_back(line);
  }

 private:
  Log* m_log = nullptr;
};

}  // namespace stationtest
