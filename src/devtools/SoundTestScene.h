/// @file The sound test: buttons for music and effects on the audio manager, and a big label
/// that says whether the last effect started by an effect button still plays.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"
#include "gc/SceneBase.h"

namespace engine {
class Label;
namespace ui {
class ListView;
}
}  // namespace engine

namespace test {

/// Registered as "test::SoundTestScene"; the developer menu's "サウンド" opens it. Nothing
/// stops the two looping effects; "音楽停止" stops the music alone.
class SoundTestScene : public gc::SceneBase {
 public:
  using TouchCallback = std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>;

  static constexpr float kTitleSize = 70.0f;
  static constexpr float kItemsMargin = 40.0f;
  static constexpr const char* kLabelFont = "fonts/ANTSYPAN.TTF";
  static constexpr float kLabelSize = 90.0f;

  SoundTestScene();

  void addMenu(const std::string& label, TouchCallback callback);
  /// "ON" while the watched effect plays, else "OFF".
  void execute(float dt);

  engine::ui::ListView* getListView() const { return listView; }
  engine::Label* getStatusLabel() const { return statusLabel; }
  unsigned int getWatchedSound() const { return watchedSound; }

 protected:
  ~SoundTestScene() override = default;

 private:
  engine::ui::ListView* listView = nullptr;  // child
  engine::Label* statusLabel = nullptr;      // child
  unsigned int watchedSound;
};

}  // namespace test
