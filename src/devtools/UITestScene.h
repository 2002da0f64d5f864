/// @file The talk test: plays the talk scene "テスト1" once, on the first frame, and then only
/// notes when the talk player has gone.
#pragma once

#include "gc/SceneBase.h"
#include "zul/OneHandle.h"

namespace test {

/// Registered as "test::UITestScene"; reached by its name only.
class UITestScene : public gc::SceneBase {
 public:
  static constexpr const char* kTalk = "テスト1";
  /// The steps: 0 at the start, then the talk running, then the talk over.
  static constexpr int kStart = 0;
  static constexpr int kTalking = 52;
  static constexpr int kTalkOver = 57;

  UITestScene();

  void execute(float dt);
  int getStep() const { return step; }

 protected:
  ~UITestScene() override = default;

 private:
  zul::OneHandle talkHandle;  // shares the talk player's liveness; empty without a player
  int step = kStart;
};

}  // namespace test
