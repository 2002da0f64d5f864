/// @file The vehicle depot: a fixed yard where the player's train stands on four tracks to be
/// looked at and painted, with its own camera and no game clock.
#pragma once

#include "gc/SceneBase.h"
#include "zul/ActionReceiver.h"

namespace engine {
class Node;
namespace ui {
class Layout;
}
}  // namespace engine

namespace game {

/// Registered as "VehicleBaseScene". Plug-ins are made by name with the scene as an
/// `engine::Scene*`, the depot panel with it as a `game::VehicleBaseScene*`.
///
/// Only the scene's own actions and the models step here: no task manager, no clock.
class VehicleBaseScene : public gc::SceneBase, public call::ActionReceiver {
 public:
  static constexpr const char* kPlugins[] = {"plugDebugCamera", "plugEventControl"};
  static constexpr const char* kPanel = "uiVehicleBasePanel";
  /// Touches stay blocked this long after the build, while the camera flies in.
  static constexpr float kInputWait = 1.9f;
  static constexpr float kFlyIn = 2.0f;
  /// The story's first-visit event; sent on every visit, the event control decides.
  static constexpr const char* kFirstVisitEvent = "初車両基地";
  static constexpr const char* kTrainItem = "電車・緑";

  VehicleBaseScene();

  void onEnter() override;
  /// One step of the depot: the scene's own hook, its actions, then every model's step.
  void execute(float dt);
  virtual void onExecute(float dt);

  engine::ui::Layout* getUINode() const { return m_uiNode; }

 protected:
  ~VehicleBaseScene() override = default;

 private:
  /// The yard under the game manager's 3D node, the camera's flight and the touch lock.
  void createVehicleBase();
  /// Gives the touches back and tells the story the player has come to the depot.
  void inputWait(float dt);

  engine::ui::Layout* m_uiNode = nullptr;  // the game manager's, a child of this scene
};

}  // namespace game
