/// @file The share test: one button that captures the screen to "screenshot.jpg" and hands the
/// picture with a greeting to the share bridge.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"
#include "gc/SceneBase.h"

namespace test {

/// Registered as "test::TwitterScene"; reached by its name only.
class TwitterScene : public gc::SceneBase {
 public:
  using TouchCallback = std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>;

  static constexpr const char* kCaptureFile = "screenshot.jpg";
  static constexpr const char* kMessage = "こんにちはTWEET";

  TwitterScene();

  void addButton(const std::string& label, TouchCallback callback);
  void execute(float dt);
  /// What the capture's end does: on success the cached picture of that path goes (a later
  /// capture under the name is read anew) and the share bridge gets the picture.
  static void captured(bool succeeded, const std::string& path);

 protected:
  ~TwitterScene() override = default;
};

}  // namespace test
