/// @file The game manager of the 3D scenes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Layout.h"
#include "game/scene/GameManager.h"
#include "game/ui/uiBase.h"
#include "platform/PlatformCall.h"
#include "zul/ClassRegistry.h"
#include "zul/List.h"

namespace game {

class GameManagerImplement : public zul::ManagerImp, public zul::SingletonImplement<GameManager> {
 public:
  static constexpr int kOverlayZ = 999;
  static constexpr std::uint16_t k3DCameraFlag = 2;
  static constexpr float kFov = 45.0f;
  static constexpr float kNear = 0.1f;
  static constexpr float kFar = 300.0f;
  static constexpr const char* kPopLayout = "res/UIPopMessage.csb";
  static constexpr const char* kPopText = "LA_MSG";
  static constexpr const char* kClickSound = "sound/se/push.mp3";
  static constexpr float kClickVolume = 0.6f;

  /// Also installs the album-save notice: the data manager's texts, shown on the UI node.
  GameManagerImplement();
  ~GameManagerImplement() override;

  void initScene(engine::Scene* scene) override;
  engine::ui::Layout* getUINode() override { return m_uiNode.get(); }
  engine::ui::Layout* get3DNode() override { return m_3DNode.get(); }
  engine::Camera* get3DCamera() override { return m_camera.get(); }
  void openPopMessage(const std::string& text) override;
  void setTouchEnable(bool enable) override;
  bool isTouchEnd(engine::Ref* widget, engine::ui::Widget::TouchEventType type) override;
  std::optional<engine::Vec3> getTouch2Dto3D(const engine::Vec2& position) override;
  objBase* getTouchAllObj(engine::Touch* touch) override;
  objBase* getTouchPutObj(engine::Touch* touch) override;
  objBase* getTouchBGObj(engine::Touch* touch) override;

  int getTouchLock() const { return m_touchLock; }
  uiBase* getOverlay() const { return m_overlay.get(); }
  /// One list of path points per registered use, indexed by the use's position.
  std::vector<std::vector<std::uint16_t>>& getUseLists() { return m_useLists; }

  /// The fading text of the album save, on the current UI node.
  static void showPopText(const platform::PopText& pop);

 private:
  template <class List>
  objBase* getTouchObj(engine::Touch* touch);

  engine::RefPtr<engine::ui::Layout> m_uiNode;
  engine::RefPtr<engine::ui::Layout> m_3DNode;
  engine::RefPtr<engine::Camera> m_camera;
  std::vector<std::vector<std::uint16_t>> m_useLists;
  engine::RefPtr<uiBase> m_overlay;
  int m_touchLock = 0;
  // Retained, so that a widget freed since its touch-began can never be mistaken for a new one
  // made at the same address.
  engine::RefPtr<engine::Ref> m_pressed;
};

}  // namespace game
