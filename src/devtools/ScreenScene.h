/// @file The screen test: the design size in the middle, "TOP" in the top-right corner and the
/// frame clock in the bottom-left corner, red on white.
#pragma once

#include "gc/SceneBase.h"

namespace engine {
class Label;
}

namespace test {

/// Registered as "test::ScreenScene"; reached by its name only.
class ScreenScene : public gc::SceneBase {
 public:
  static constexpr float kFontSize = 50.0f;

  ScreenScene();

  /// Writes the frame time and the total time into the status label.
  void execute(float dt);

  engine::Label* getStatusLabel() const { return statusLabel; }

 protected:
  ~ScreenScene() override = default;

 private:
  engine::Label* statusLabel = nullptr;  // child
};

}  // namespace test
