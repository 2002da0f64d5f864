/// @file The game manager of the 3D scenes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AABB.h"
#include "engine/base/Ref.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Layout.h"
#include "game/scene/GameManager.h"
#include "game/ui/uiBase.h"
#include "platform/PlatformCall.h"
#include "zul/ClassRegistry.h"
#include "zul/List.h"
#include "zul/PassData.h"
#include "zul/Rand2.h"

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

  void loadNowPass() override;
  bool updatePass() override;
  bool savePass() override;
  float getUpdatePercent() override;
  zul::PassData& getPassData() override { return m_pass; }
  engine::Vec3 getPassPosition(int point) override;
  bool isPassHitObj(int a, int b, const objPutBase* ignore) override;
  std::vector<std::uint16_t> getDoorPointCalc() override;
  objPutBase* getPassBindObj(int point) override;
  std::uint16_t getNearPassIndex(float x, float z) override;
  std::uint16_t getNearPassIndex(const std::string& use, float x, float z) override;
  bool isPassRouteCheck(int from, int to) override;
  const std::vector<std::uint16_t>& getPass(const std::string& use) override;
  const std::vector<std::uint16_t>& getPass(int usePosition) override;
  std::uint16_t getPassExit(int from) override;
  std::uint16_t getPassDoor() override;
  std::uint16_t getPassLight() override;
  std::uint16_t getPassRest(int from, bool wantLit, bool wantRain) override;
  std::uint16_t getPassDrink(int from, bool wantLit, bool wantRain) override;
  std::uint16_t getPassToilet(int from, bool wantLit, bool wantRain) override;
  std::uint16_t getPassShop(int from, bool wantLit, bool wantRain) override;
  std::uint16_t getPassRestaurant(int from, bool wantLit, bool wantRain) override;
  std::uint16_t getPassFence() override;
  std::uint16_t getPassInfo(int from, bool wantLit, bool wantRain) override;
  std::uint16_t getPassTelephone(int from, bool wantLit, bool wantRain) override;
  void setPassBitFlg(int point, int flags) override;
  void addPassBitLight(int point) override;
  bool isPassBitLight(int point) override;
  void addPassBitRain(int point) override;
  bool isPassBitRain(int point) override;

  /// Whether the worker still renews the network.
  bool isPassUpdating();
  /// Waits until a running renewal has ended.
  void finishPassUpdate();
  /// The file names of a station index: "st007.pap" and "st007.pat".
  static std::string passPointFile(int stationIndex);
  static std::string passTableFile(int stationIndex);
  /// For tests: the draws of the random picks.
  void seedPassRandom(std::uint32_t seed) { m_passRand.seed(seed); }
  /// For tests: runs on the worker before the renewal, given the cancel flag, so that a test
  /// can hold a renewal open.
  void setPassWorkerHold(std::function<void(const std::atomic<bool>& cancel)> hold) {
    m_passWorkerHold = std::move(hold);
  }

  int getTouchLock() const { return m_touchLock; }
  uiBase* getOverlay() const { return m_overlay.get(); }
  /// One list of path points per registered use, indexed by the use's position.
  std::vector<std::vector<std::uint16_t>>& getUseLists() { return m_useLists; }

  /// The fading text of the album save, on the current UI node.
  static void showPopText(const platform::PopText& pop);

 private:
  template <class List>
  objBase* getTouchObj(engine::Touch* touch);

  /// A facility's pass box, taken once per rebuild.
  struct PassBlocker {
    const objPutBase* facility;
    engine::AABB box;
  };

  void attachPassObj();
  void getPassPoint();
  void AsyncPassUpdate();
  /// Cancels a running renewal and waits for the worker.
  void stopPassUpdate();
  /// Point indexes the queries may use: inside the points, with a table of the same size.
  bool isPassPoint(int point) const;
  bool hasPassRoutes() const;
  const std::vector<std::uint16_t>* useList(const std::string& use);
  std::uint16_t getPassCheck(const std::string& use, int from, bool wantLit, bool wantRain);
  std::uint16_t pickPass(const std::string& use);
  /// The cars' door x positions, front car first, three per car.
  std::vector<float> doorPositions();
  /// The grid width 5 x homeNum of the current station; 0 without one.
  int passWidth();

  engine::RefPtr<engine::ui::Layout> m_uiNode;
  engine::RefPtr<engine::ui::Layout> m_3DNode;
  engine::RefPtr<engine::Camera> m_camera;
  std::vector<std::vector<std::uint16_t>> m_useLists;
  zul::PassData m_pass;
  // Written by the worker, read by this thread: 1 is stored only after the worker's last
  // touch of the network (release), so a reader that sees 1 (acquire) may use it.
  std::atomic<float> m_passPercent{0.0f};
  std::thread m_passWorker;
  std::atomic<bool> m_passCancel{false};
  std::atomic<bool> m_passWorkerDone{true};
  // The picks of the queries; used on this thread only.
  zul::Rand2 m_passRand;
  // Filled for one rebuild, so the many blocking tests do not recompute the boxes.
  std::vector<PassBlocker> m_passBlockers;
  bool m_passBlockersTaken = false;
  std::function<void(const std::atomic<bool>&)> m_passWorkerHold;
  engine::RefPtr<uiBase> m_overlay;
  int m_touchLock = 0;
  // Retained, so that a widget freed since its touch-began can never be mistaken for a new one
  // made at the same address.
  engine::RefPtr<engine::Ref> m_pressed;
};

}  // namespace game
