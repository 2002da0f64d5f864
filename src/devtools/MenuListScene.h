/// @file The developer menu and the experiment menu: full-screen lists of title buttons that
/// open developer scenes by their registered names or run one-shot operations on the save.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"
#include "gc/SceneBase.h"
#include "zul/OneHandle.h"

namespace engine {
namespace ui {
class ListView;
}
}  // namespace engine

namespace test {

/// Registered as "test::MenuListScene"; nothing in the game opens it.
class MenuListScene : public gc::SceneBase, public zul::OneHandlePre {
 public:
  // The handle has a release of its own; the node's is the one callers and RefPtr mean.
  using engine::Ref::release;
  using TouchCallback = std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>;

  static constexpr const char* kFont = "res/ui/font_main.otf";
  static constexpr float kTitleSize = 70.0f;
  static constexpr float kItemsMargin = 40.0f;
  static constexpr float kMessageSize = 40.0f;
  static constexpr float kMessageSeconds = 3.0f;
  /// The tutorial position at which the tutorial counts as finished.
  static constexpr int kTutorialDone = 99;

  MenuListScene();

  /// A button that opens the scene registered under that name, with this menu kept in the
  /// history. The name is kept as the button's user data, so it must outlive the button.
  void addMenu(const std::string& label, const char* scene);
  /// A button in the default font that runs the callback with the raw touch events.
  void addMenu(const std::string& label, TouchCallback callback);
  /// A white text in the middle that fades out over three seconds and then stays, invisible.
  void popMessage(const std::string& text);

  engine::ui::ListView* getListView() const { return listView; }

 protected:
  ~MenuListScene() override = default;

 private:
  engine::ui::ListView* listView = nullptr;  // child
};

/// Registered as "test::MenuListScene2": the rendering experiments.
class MenuListScene2 : public gc::SceneBase, public zul::OneHandlePre {
 public:
  using engine::Ref::release;
  MenuListScene2();

  void addMenu(const std::string& label, const char* scene);

  engine::ui::ListView* getListView() const { return listView; }

 protected:
  ~MenuListScene2() override = default;

 private:
  engine::ui::ListView* listView = nullptr;  // child
};

}  // namespace test
