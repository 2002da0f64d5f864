/// @file Base of the story's closing scenes: the game manager's nodes, and a per-frame step that
/// runs the scene's own work and then its current action.
#pragma once

#include "gc/SceneBase.h"
#include "zul/ActionReceiver.h"

namespace engine {
namespace ui {
class Layout;
}
}  // namespace engine

namespace game {

class EndingScene : public gc::SceneBase, public call::ActionReceiver {
 public:
  EndingScene();
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  /// The scene's own work each frame, before its action steps.
  virtual void onExecute(float /*dt*/) {}
  engine::ui::Layout* getUINode() const { return m_uiNode; }

 protected:
  ~EndingScene() override = default;

 private:
  void step(float dt);
  engine::ui::Layout* m_uiNode = nullptr;  // the game manager's, a child of this scene
};

}  // namespace game
