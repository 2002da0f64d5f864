/// @file The scene the game is played in: the current station's 3D diorama, its plug-ins and
/// its two panels, the clock started and stopped at its transitions, and the per-frame step of
/// tasks and models.
#pragma once

#include "engine/render/CustomCommand.h"
#include "gc/SceneBase.h"

namespace engine {
namespace ui {
class Layout;
}
}  // namespace engine

namespace game {

/// Registered as "game::StationScene".
///
/// Plug-ins are made by name with the scene as an `engine::Scene*`, the panels with it as a
/// `game::StationScene*`, and both read it back with va_arg in that type.
class StationScene : public gc::SceneBase {
 public:
  /// In the order they are made: the world first, so that every station object hears the game
  /// channel before the clock does.
  static constexpr const char* kPlugins[] = {
      "plugScene",        "plugTime",         "plugWeather",      "plugPlayMode",
      "plugEventControl", "plugPeopleSystem", "plugTrainControl", "plugAdSystem",
  };
  static constexpr const char* kPanels[] = {"uiMainPanel", "uiEditPanel"};
  /// The stencil shadows draw at global order 2, between these two.
  static constexpr float kStencilStartOrder = 1.0f;
  static constexpr float kStencilEndOrder = 3.0f;

  StationScene();

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void render(engine::Renderer* renderer, const engine::Mat4& eyeTransform,
              uint32_t flags) override;

  /// One step of the game: the task manager (tasks, queued messages, timers), then every
  /// model's own step.
  void execute(float dt);

  engine::ui::Layout* getUINode() const { return m_uiNode; }

  static void passStencilStart();
  static void passStencilEnd();

 protected:
  ~StationScene() override = default;

  /// Points the camera at the middle of the current station's platforms.
  static void aimCamera();

 private:
  engine::ui::Layout* m_uiNode = nullptr;  // the game manager's, a child of this scene
  engine::CustomCommand m_stencilStart;
  engine::CustomCommand m_stencilEnd;
};

}  // namespace game
