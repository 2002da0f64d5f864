/// @file The depot camera.
#include "game/plug/plugDebugCameraImp.h"

#include <algorithm>

#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/obj/objBase.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Turns touches into moves of the shared CameraManager: a drag orbits, a pinch zooms, and an early
// tap goes to background scenery. The constructor names the node, attaches it for touches and sets
// the camera's limits. onTouchStart() stores the look length from which the following pinch calls
// are measured, so it has to come first.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<plugBase, plugDebugCameraImp>("game::plugBase", "plugDebugCamera");
});

GameStatus* currentStatus() { return game::currentGameStatus(); }

}  // namespace

plugDebugCameraImp::plugDebugCameraImp(va_list args) {
  (void)va_arg(args, void*);  // the scene
  setName(kNodeName);
  attachment(this);
  // The list is tested before getNowStation() is asked. A homeNum of 3 gives a width of 15; with
  // no station the width stays 0 and the look position cannot leave x = 0.
  GameStatus* status = currentStatus();
  if (status && !status->stationList.empty())
    m_stationWidth = 5.0f * static_cast<float>(status->getNowStation().homeNum);
  // The station's limits; the yard sets its own right after.
  if (CameraManager* camera = CameraManager::getReference()) {
    camera->limitLookPos(engine::Vec3(0.0f, 0.0f, -2.5f), engine::Vec3(m_stationWidth, 0.0f, 0.0f));
    camera->limitLookRot(engine::Vec3(1.5f, 0.0f, 0.0f), engine::Vec3(90.0f, 360.0f, 0.0f));
  }
}

void plugDebugCameraImp::onTouchStart(const engine::Touch& touch, const engine::Vec2&) {
  // Stored before the early return below, since a pinch needs it at every hour.
  if (CameraManager* camera = CameraManager::getReference()) m_startLength = camera->getLookLen();
  GameStatus* status = currentStatus();
  GameManager* manager = GameManager::getReference();
  // Minute 299 still lets the tap through; 300 does not.
  if (!status || !manager || status->time >= m_tapMinuteLimit) return;
  // The picker only reads the touch.
  if (objBase* scenery = manager->getTouchBGObj(const_cast<engine::Touch*>(&touch)))
    scenery->onTouch();
}

void plugDebugCameraImp::onTouchDoubleTap() {}

void plugDebugCameraImp::onTouchMove(const engine::Touch&, const engine::Vec2&,
                                     const engine::Vec2& back, const engine::Vec2&) {
  CameraManager* camera = CameraManager::getReference();
  if (!camera) return;
  // The axes cross: vertical drag changes the elevation, horizontal drag the azimuth. A drag of 50
  // units turns by 5 degrees.
  camera->addLookRot(kOrbitPerUnit * back.y, kOrbitPerUnit * back.x, 0.0f);
  camera->update();
}

void plugDebugCameraImp::onTouchPinch(float change) {
  CameraManager* camera = CameraManager::getReference();
  if (!camera) return;
  // The change counts from the start of the touch, not from the last call. From 20, a change of 50
  // gives 15; a change of 150 would give 5 and is held at 10.
  camera->setLookLen(std::clamp(m_startLength - kPinchPerUnit * change, kMinLookLen, kMaxLookLen));
  camera->update();
}

void plugDebugCameraImp::onTouchEnd(const engine::Touch&, const engine::Vec2&) {}

}  // namespace game
