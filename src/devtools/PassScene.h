/// @file The path-network test scene: a grid of 50 path points with its links and route table,
/// drawn as lines in the 3D view, with the station's clock and camera plug-ins.
#pragma once

#include <functional>
#include <string>

#include "gc/SceneBase.h"
#include "zul/PassData.h"

namespace engine {
class DrawNode3D;
namespace ui {
class Button;
class Layout;
}  // namespace ui
}  // namespace engine

namespace test {

/// Registered as "test::PassScene"; opened by name only.
///
/// Its clock stands still at the player's time of day: a running clock would reach midnight and
/// broadcast the day change, which settles and saves the player's game, and a test scene must
/// leave the player's save alone. The camera still turns and zooms.
class PassScene : public gc::SceneBase {
 public:
  static constexpr int kRows = 5;
  static constexpr int kColumns = 10;
  static constexpr int kPoints = kRows * kColumns;
  static constexpr float kRadius = 0.2f;
  static constexpr const char* kButtonImage = "res/ui/bt_off.png";
  static constexpr const char* kButtonFont = "res/ui/JKG-M_3.ttf";
  static constexpr float kButtonFontSize = 30.0f;
  static constexpr float kButtonSpacing = 300.0f;

  PassScene();

  void onEnter() override;

  engine::ui::Button* addButton(const std::string& label, std::function<void()> callback);
  void execute(float dt);

  const zul::PassData& getPassData() const { return m_pass; }
  engine::DrawNode3D* getDrawNode() const { return m_drawNode; }
  /// The route table as text: a header of the goals, then per point its next hop to each.
  std::string routeDump() const;

 protected:
  ~PassScene() override = default;

 private:
  void holdClock(engine::Node* clock);

  engine::ui::Layout* m_uiNode = nullptr;  // the game manager's; kept, not used further
  engine::ui::Layout* m_3dNode = nullptr;  // the game manager's; carries the lights
  zul::PassData m_pass;
  engine::DrawNode3D* m_drawNode = nullptr;  // child
  int m_buttonCount = 0;
  bool m_built = false;
};

}  // namespace test
