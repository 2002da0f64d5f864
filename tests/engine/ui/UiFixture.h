/// @file Fixture for widget tests: a running scene, fingers in design coordinates, and a log
/// of widget touch events.
#pragma once

#include <string>
#include <vector>

#include "engine/TwoDFixture.h"
#include "engine/text/FontAtlasCache.h"
#include "engine/ui/Widget.h"

namespace enginetest {

class UiTest : public TwoDTest {
 protected:
  void SetUp() override {
    TwoDTest::SetUp();
    scene = runScene();
  }
  void TearDown() override {
    TwoDTest::TearDown();
    engine::FontAtlasCache::instance().purgeCachedData();
  }

  /// Design coordinates (y up) on the 960 x 640 null view.
  static void down(float x, float y, intptr_t id = 0) { touch(0, x, y, id); }
  static void move(float x, float y, intptr_t id = 0) { touch(1, x, y, id); }
  static void up(float x, float y, intptr_t id = 0) { touch(2, x, y, id); }
  static void tap(float x, float y) {
    down(x, y);
    up(x, y);
  }

  /// Logs "<name>:<phase>" for each touch event of the widget.
  void watch(engine::ui::Widget* w) {
    std::string name = w->getName();
    w->addTouchEventListener([this, name](engine::Ref*, engine::ui::Widget::TouchEventType t) {
      static const char* phases[] = {"began", "moved", "ended", "canceled"};
      events.push_back(name + ":" + phases[static_cast<int>(t)]);
    });
  }

  /// A widget of the given kind in the scene, sized and placed with its bottom left at (x, y).
  template <class W>
  W* place(W* w, const std::string& name, float x, float y, float width, float height,
           engine::Node* parent = nullptr) {
    w->setName(name);
    w->ignoreContentAdaptWithSize(false);
    w->setContentSize(engine::Size(width, height));
    w->setAnchorPoint(engine::Vec2(0, 0));
    w->setPosition(x, y);
    (parent ? parent : scene)->addChild(w);
    return w;
  }

  engine::Scene* scene = nullptr;
  std::vector<std::string> events;

 private:
  static void touch(int phase, float x, float y, intptr_t id) {
    engine::View* view = director().getView();
    float vy = view->getVisibleSize().height - y;
    switch (phase) {
      case 0:
        view->handleTouchesBegin(1, &id, &x, &vy);
        break;
      case 1:
        view->handleTouchesMove(1, &id, &x, &vy);
        break;
      default:
        view->handleTouchesEnd(1, &id, &x, &vy);
        break;
    }
  }
};

using Events = std::vector<std::string>;

}  // namespace enginetest
