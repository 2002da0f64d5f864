/// @file The play mode.
#include "game/plug/plugPlayModeImp.h"

#include <algorithm>
#include <optional>

#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/obj/objBase.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Turns touches into camera movement and, early in the day, passes a touch on to background
// scenery. The constructor sets the opening view, limits it to the station's width and then
// announces the mode. From there onTouchStart() stores the look length that a later pinch is
// measured from, while a drag slides or orbits according to the camera drag flag, which
// msgCamChange flips.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<plugBase, plugPlayModeImp>("game::plugBase", "plugPlayMode");
});

GameStatus* currentStatus() { return game::currentGameStatus(); }

}  // namespace

plugPlayModeImp::plugPlayModeImp(va_list args) {
  (void)va_arg(args, void*);  // the scene
  setName(kNodeName);

  if (CameraManager* camera = CameraManager::getReference()) {
    camera->setLookPos(camera->getLookPos().x, 0.0f, -2.5f);
    camera->setLookLen(20.0f);
    camera->setLookRot(30.0f, 40.0f, 0.0f);
    camera->updateAnime(1.0f);
  }
  attachment(this);

  GameStatus* status = currentStatus();
  // Each unit of homeNum adds 5 to the width, so 4 give 20. Without a station the width stays 0
  // and the look point is held at x = 0.
  if (status && !status->stationList.empty())
    m_stationWidth = 5.0f * static_cast<float>(status->getNowStation().homeNum);
  if (CameraManager* camera = CameraManager::getReference()) {
    camera->limitLookPos(engine::Vec3(0.0f, 0.0f, -2.5f), engine::Vec3(m_stationWidth, 0.0f, 0.0f));
    // The elevation stops at 1.5 degrees, just short of level, and at 90, straight down.
    camera->limitLookRot(engine::Vec3(1.5f, 0.0f, 0.0f), engine::Vec3(90.0f, 360.0f, 0.0f));
  }

  // Announced before the handler is filed: the play mode has nothing to do with its own news.
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgStationMode());
  GameMessage::registMessage<plugPlayModeImp, msgCamChange>();
}

float plugPlayModeImp::pinchLength(float startLength, float change) {
  // From a length of 20, a spread of 50 gives 20 - 5 = 15; a spread of -300 would give 50 and is
  // held at 40.
  return std::clamp(startLength - kPinchPerUnit * change, kMinLookLen, kMaxLookLen);
}

void plugPlayModeImp::message(msgCamChange&) {
  // A flag that is neither 0 nor 1 also becomes 1.
  if (GameStatus* status = currentStatus()) status->cameraDrag = status->cameraDrag == 1 ? 0 : 1;
}

void plugPlayModeImp::onTouchStart(const engine::Touch& touch, const engine::Vec2&) {
  // Stored before the early return below, so that a pinch has its starting length at any time of
  // day.
  if (CameraManager* camera = CameraManager::getReference()) m_startLength = camera->getLookLen();
  GameStatus* status = currentStatus();
  GameManager* manager = GameManager::getReference();
  if (!status || !manager || status->time >= kTapMinuteLimit) return;
  // The picker only reads the touch.
  if (objBase* scenery = manager->getTouchBGObj(const_cast<engine::Touch*>(&touch)))
    scenery->onTouch();
}

void plugPlayModeImp::onTouchMove(const engine::Touch& touch, const engine::Vec2&,
                                  const engine::Vec2& back, const engine::Vec2&) {
  CameraManager* camera = CameraManager::getReference();
  GameManager* manager = GameManager::getReference();
  GameStatus* status = currentStatus();
  if (!camera || !manager || !status) return;
  if (status->cameraDrag == 1) {
    // Above the horizon there is no ground to hold on to; such a move slides nothing.
    const std::optional<engine::Vec3> cur = manager->getTouch2Dto3D(touch.getLocationInView());
    const std::optional<engine::Vec3> prev =
        manager->getTouch2Dto3D(touch.getPreviousLocationInView());
    // The look point moves against the finger: from ground x = 3 to x = 5 it shifts by -2, which
    // brings the held spot back under the finger.
    if (cur && prev) camera->addLookPos(prev->x - cur->x, 0.0f, 0.0f);
  } else {
    // Vertical movement changes the elevation and horizontal movement the azimuth; 30 units
    // sideways turn the camera by 3 degrees.
    camera->addLookRot(kOrbitPerUnit * back.y, kOrbitPerUnit * back.x, 0.0f);
  }
  camera->update();
}

void plugPlayModeImp::onTouchPinch(float change) {
  CameraManager* camera = CameraManager::getReference();
  if (!camera) return;
  // Measured from the stored length and not from the current one, so repeated calls during one
  // pinch do not add up.
  camera->setLookLen(pinchLength(m_startLength, change));
  camera->update();
}

}  // namespace game
