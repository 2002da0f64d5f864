/// @file The depot HUD: the gold counting toward the player's, the station's name, and the
/// return, paint, camera and logo buttons.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/scene/GameMessage.h"
#include "game/ui/uiBase.h"
#include "zul/OneHandle.h"

namespace game {

/// Registered as "uiVehicleBasePanel"; made with the depot scene, which it does not read. Its
/// bars fly in from the screen's edges half a second after it is made. The bottom-left bar
/// with the logo hangs under the game manager's UI node, so it stays while the HUD is hidden
/// for a photo.
class uiVehicleBasePanelImp : public uiBase, public GameMessage {
 public:
  static constexpr const char* kTopLeftLayout = "res/VehicleTopLeftBar.csb";
  static constexpr const char* kBottomRightLayout = "res/VehicleBottomRight.csb";
  static constexpr const char* kBottomLeftLayout = "res/MainBottomLeft.csb";
  static constexpr float kOpenDelay = 0.5f;
  static constexpr float kFlySeconds = 1.0f;

  explicit uiVehicleBasePanelImp(va_list args);

  /// The gold counter's frame.
  void execute(float dt);
  void viewInit();
  void dataView(float dt = 0.0f);
  void openUI(float dt);

  engine::Node* getTopLeftBar() const { return m_topLeft; }
  engine::Node* getBottomRightBar() const { return m_bottomRight; }
  engine::Node* getBottomLeftBar() const { return m_bottomLeft.get(); }
  std::int64_t getShownGold() const { return m_shownGold; }

 protected:
  ~uiVehicleBasePanelImp() override;

 private:
  using Touch = engine::ui::Widget::TouchEventType;

  engine::Node* loadBar(const char* file, const char* name, engine::Node* parent);
  void onReturn(engine::Ref* sender, Touch type);
  void onPaint(engine::Ref* sender, Touch type);
  void onCamera(engine::Ref* sender, Touch type);
  /// Needs nothing of the HUD: its bar may outlive it.
  static void onLogo(engine::Ref* sender, Touch type);

  zul::OneHandlePre m_handle;  // guards the photo's completion
  engine::Node* m_topLeft = nullptr;      // child
  engine::Node* m_bottomRight = nullptr;  // child
  engine::RefPtr<engine::Node> m_bottomLeft;  // in the UI node
  engine::ui::Text* m_gold = nullptr;
  engine::Node* m_goldIcon = nullptr;
  std::int64_t m_shownGold = 0;
};

}  // namespace game
