/// @file The sky dome.
#include "game/obj/bgSkydomeImp.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/TransformActions.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "gc/GcLight.h"
#include "gc/LightManager.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
const zul::StaticInit s_init([] { EntryObjClass<bgSkydomeImp, objItemArgs>("bgSkydome"); });

/// Null before the data manager is up.
GameStatus* currentStatus() { return game::currentGameStatus(); }
}  // namespace

bgSkydomeImp::bgSkydomeImp(const objItemArgs& args) {
  registMessage<bgSkydomeImp, msgChangeDayCall>();
  registMessage<bgSkydomeImp, msgMorningCall>();
  registMessage<bgSkydomeImp, msgNightCall>();
  create(args);
  WeatherTexture();
  runAction(engine::RepeatForever::create(
      engine::RotateBy::create(kHalfTurnSeconds, engine::Vec3(0.0f, 180.0f, 0.0f))));
  // A translucent dome must not hide what lies behind it.
  setForceDepthWrite(false);
}

const char* bgSkydomeImp::pictureFor(bool rain, int terrain) {
  if (rain) return kRainSky;
  if (terrain == kSeaTerrain) return kSeaSky;
  return kPlainSky;
}

void bgSkydomeImp::WeatherTexture() {
  GameStatus* status = currentStatus();
  bool rain = false;
  int terrain = 0;
  if (status) {
    rain = status->isRain();
    if (status->nowstation >= 0 &&
        status->nowstation < static_cast<int>(status->stationList.size()))
      terrain = status->getNowStation().type;
  }
  // A picture that does not load leaves the one before; the engine reports it.
  (void)setTexture(pictureFor(rain, terrain));
}

void bgSkydomeImp::onExecute(float) {
  gc::LightManager* lights = gc::LightManager::getReference();
  gc::GcDirectionLight* sun = lights ? lights->getDirectionLight(1) : nullptr;
  if (sun) setColor(sun->getColor());
}

void bgSkydomeImp::message(msgChangeDayCall&) { WeatherTexture(); }

void bgSkydomeImp::message(msgMorningCall&) {}

void bgSkydomeImp::message(msgNightCall&) {}

}  // namespace game
