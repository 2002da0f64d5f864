/// @file Touchable background scenery.
#include "game/obj/bgGeneralImp.h"

#include <cmath>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/TransformActions.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "gc/GcLight.h"
#include "gc/LightManager.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Keeps a piece of scenery in step with the clock and in line with its row. The constructor
// registers the handlers, builds the model, applies the present hour by calling a handler
// directly, and finally moves the piece into place. Clock calls and taps end in the same two
// handlers, so the night flag, lamps, sprite and model colour change together.
const zul::StaticInit s_init([] { EntryObjClass<bgGeneralImp, objRecordArgs>("bgGeneral"); });

bool isNightNow() {
  DataManager* data = DataManager::getReference();
  GameStatus* status = data ? data->gameData() : nullptr;
  // Without a data manager or a status it counts as day, so the lamps start switched off.
  return status && status->isNightTime();
}

// Cuts towards zero instead of rounding to the nearest half: 1.9 gives trunc(3.8) * 0.5 = 1.5, and
// -1.9 gives -1.5.
float snap(float v) { return std::trunc(v * 10.0f / 5.0f) * 0.5f; }

}  // namespace

bgGeneralImp::bgGeneralImp(const objRecordArgs& args) {
  registMessage<bgGeneralImp, msgChangeDayCall>();
  registMessage<bgGeneralImp, msgMorningCall>();
  registMessage<bgGeneralImp, msgNightCall>();
  create(args);
  // A piece made only to measure is freed at the end of the frame; until then it must not
  // react to the clock like the scenery that is shown.
  if (!args.parent) setMessageEnable(false);
  if (args.record && args.record->item.shadow != 0) setShadow();
  if (isNightNow()) {
    msgNightCall night;
    message(night);
  } else {
    msgMorningCall morning;
    message(morning);
  }
  setPutPosition(getPosition3D());
}

void bgGeneralImp::message(msgChangeDayCall&) {}

void bgGeneralImp::message(msgMorningCall&) {
  m_night = false;
  setLamps(false);
}

void bgGeneralImp::message(msgNightCall&) {
  m_night = true;
  setLamps(true);
}

void bgGeneralImp::setLamps(bool on) {
  if (gc::LightManager* lights = gc::LightManager::getReference()) {
    if (getMyPointLightNo() != 0)
      if (gc::GcPointLight* light = lights->getPointLight(getMyPointLightNo()))
        light->setEnabled(on);
    if (getMySpotLightNo() != 0)
      if (gc::GcSpotLight* light = lights->getSpotLight(getMySpotLightNo())) light->setEnabled(on);
  }
  setSpriteVisible(on);
  setMdlColor(on ? 1 : 0);
}

void bgGeneralImp::onTouch() {
  setScale(1.0f);
  runAction(engine::Ease::bounceOut(engine::Sequence::create(
      {engine::ScaleTo::create(0.1f, 1.0f, 1.3f), engine::ScaleTo::create(0.5f, 1.0f, 1.0f)})));
  // Delivered to this piece alone: the rest of the scenery keeps the clock's lamps.
  if (m_night) {
    msgMorningCall morning;
    message(morning);
  } else {
    msgNightCall night;
    message(night);
  }
}

void bgGeneralImp::setPutPosition(engine::Vec3 position) {
  const float x = snap(position.x);
  float z = snap(position.z);
  // The box is in world space, so the piece has to stand at its snapped place before the box is
  // measured.
  setPosition3D(engine::Vec3(x, kGroundY, z));
  const engine::AABB box = getWorldAABB();
  const bool backRow = z <= kBackRowFrom;
  const float edge = backRow ? box.max.z : box.min.z;
  const float target = backRow ? kBackRowEdge : kFrontRowEdge;
  // Shifts z by what the edge lacks, which may take it off the half-unit grid. With z -4 and
  // box.max.z -2.5 the back row adds -8 - (-2.5) = -5.5, so z becomes -9.5 and the edge lies on
  // -8.
  if (edge != target) z += target - edge;
  setPosition3D(engine::Vec3(x, kGroundY, z));
}

}  // namespace game
