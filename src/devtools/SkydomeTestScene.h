/// @file The sky-dome test: the sky model loaded straight from its file under white light,
/// seen from the 3D camera.
#pragma once

#include "gc/SceneBase.h"
#include "zul/ActionReceiver.h"

namespace engine {
class Node;
}

namespace game {

/// Registered as "game::SkydomeTestScene"; reached by its name only. Built once, nothing moves.
class SkydomeTestScene : public gc::SceneBase, public call::ActionReceiver {
 public:
  static constexpr const char* kModelFile = "model/bin/skydome.c3b";

  SkydomeTestScene();

 protected:
  ~SkydomeTestScene() override = default;

 private:
  engine::Node* m_uiNode = nullptr;  // the game manager's, kept but not used
};

}  // namespace game
