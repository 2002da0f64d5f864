/// @file A developer scene left from the building of the vehicle depot: the depot ground lit in
/// an empty 3D view, the camera over the middle of the current station's area and a green
/// upright line at the origin for reference.
#pragma once

#include "gc/SceneBase.h"
#include "zul/ActionReceiver.h"

namespace engine {
class DrawNode3D;
class Node;
}  // namespace engine

namespace mufa {

/// Registered as "mufa::MufaMainScene"; the developer menu's "頂点ムファ" opens it. No panel,
/// no touches, no action; neither the tasks nor the models are stepped.
class MufaMainScene : public gc::SceneBase, public call::ActionReceiver {
 public:
  static constexpr float kGroundY = -1.0f;

  MufaMainScene();

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void execute(float dt);
  virtual void onExecute(float dt);

  engine::DrawNode3D* getLineNode() const { return m_lineNode; }

 protected:
  ~MufaMainScene() override = default;

 private:
  void createVehicleBase();

  engine::Node* m_uiNode = nullptr;          // the game manager's, kept but not used
  engine::DrawNode3D* m_lineNode = nullptr;  // a child of the 3D node
  bool m_built = false;
};

}  // namespace mufa
