/// @file Fixture for the tests of the play and edit modes: the station test world, fingers
/// handed to the engine's touch dispatcher at view positions, and a log of the game messages.
#pragma once

#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "game/StationObjectFixture.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameMessage.h"
#include "zul/ClassRegistry.h"

namespace stationtest {

/// Writes down the names of the game messages a mode sends or hears.
class MessageLog : public game::GameMessage {
 public:
  MessageLog() {
    registMessage<MessageLog, game::msgStationMode>();
    registMessage<MessageLog, game::msgEditMode>();
    registMessage<MessageLog, game::msgTimeStop>();
    registMessage<MessageLog, game::msgTimeStart>();
    registMessage<MessageLog, game::msgItemBuy>();
    registMessage<MessageLog, game::msgItemEditSelect>();
  }
  template <class Msg>
  void message(Msg& msg) {
    names.push_back(msg.name);
  }
  void message(game::msgItemEditSelect& msg) {
    names.push_back(msg.name);
    selected = msg.object;
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const std::string& each : names) n += each == name;
    return n;
  }

  std::vector<std::string> names;
  game::objBase* selected = nullptr;
};

class ModeTest : public StationObjectTest {
 protected:
  static constexpr float kViewHeight = 640.0f;

  void SetUp() override {
    StationObjectTest::SetUp();
    status->stationList[0].homeNum = 7;  // 35 units wide
  }

  /// A mode made by name and put into the scene, as the main panel and the edit panel do.
  game::plugBase* open(const char* name) {
    game::plugBase* mode = zul::NewArgClass<game::plugBase>(name, scene);
    if (mode) scene->addChild(mode);
    return mode;
  }
  /// Lets the camera's glide end.
  void settle() {
    for (int i = 0; i < 6; ++i) frame(0.25f);
  }

  /// One finger (id 1) at a view position (y down).
  void touch(engine::EventTouch::Code code, engine::Vec2 view, engine::Touch& finger) {
    finger.setTouchInfo(finger.getId(), engine::Vec2(view.x, kViewHeight - view.y), view);
    engine::EventTouch event(code, {&finger});
    director().getEventDispatcher().dispatchTouchEvent(event);
  }
  void press(engine::Vec2 view) {
    m_finger = engine::Touch();
    m_finger.setTouchInfo(1, engine::Vec2(view.x, kViewHeight - view.y), view);
    touch(engine::EventTouch::Code::Began, view, m_finger);
  }
  void drag(engine::Vec2 view) { touch(engine::EventTouch::Code::Moved, view, m_finger); }
  void lift() { touch(engine::EventTouch::Code::Ended, m_finger.getLocationInView(), m_finger); }
  void tap(engine::Vec2 view) {
    press(view);
    lift();
    frame(0.5f);  // past the tap window, so the next tap is no double tap
  }

  /// Two fingers down at a distance, spread (or closed) by change, then lifted.
  void pinch(float startDistance, float change) {
    engine::Touch a;
    engine::Touch b;
    const float cx = 480.0f, cy = 320.0f;
    a.setTouchInfo(1, engine::Vec2(cx, cy), engine::Vec2(cx, kViewHeight - cy));
    b.setTouchInfo(2, engine::Vec2(cx + startDistance, cy),
                   engine::Vec2(cx + startDistance, kViewHeight - cy));
    dispatch(engine::EventTouch::Code::Began, {&a});
    dispatch(engine::EventTouch::Code::Began, {&b});
    dispatch(engine::EventTouch::Code::Moved, {&a, &b});  // the pinch's base distance
    b.setTouchInfo(2, engine::Vec2(cx + startDistance + change, cy),
                   engine::Vec2(cx + startDistance + change, kViewHeight - cy));
    dispatch(engine::EventTouch::Code::Moved, {&a, &b});
    dispatch(engine::EventTouch::Code::Ended, {&a, &b});
    frame(0.5f);
  }
  static void dispatch(engine::EventTouch::Code code, std::vector<engine::Touch*> touches) {
    engine::EventTouch event(code, touches);
    director().getEventDispatcher().dispatchTouchEvent(event);
  }

  /// Where a world point is in the view.
  engine::Vec2 onScreen(const engine::Vec3& world) {
    return manager->get3DCamera()->project(world);
  }
  engine::Vec3 ground(engine::Vec2 view) { return manager->getTouch2Dto3D(view).value(); }

  engine::Touch m_finger;
};

}  // namespace stationtest
