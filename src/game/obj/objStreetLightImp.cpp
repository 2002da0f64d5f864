/// @file The street light and its ruined form.
#include "game/obj/objStreetLightImp.h"

#include <random>

#include "game/obj/Lamp.h"
#include "gc/GcLight.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

zul::Rand2 s_rand;
std::mt19937 s_engine{std::random_device{}()};

const zul::StaticInit s_init([] {
  EntryObjClass<objStreetLightImp, objRecordArgs>("objStreetLight");
  EntryObjClass<objStreetLightRuinsImp, objRecordArgs>("objStreetLightRuins");
});

int drawInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(s_engine); }

}  // namespace

objStreetLightImp::objStreetLightImp(const objRecordArgs& args) {
  registMessage<objStreetLightImp, msgMorningCall>();
  registMessage<objStreetLightImp, msgNightCall>();
  create(args);
  if (lamp::isNightNow()) {
    msgNightCall night;
    callMessage(night);
  } else {
    msgMorningCall morning;
    callMessage(morning);
  }
  setShadow();
}

void objStreetLightImp::message(msgMorningCall&) {
  m_dayFlag = true;
  lamp::switchMorning(*this, true);
}

void objStreetLightImp::message(msgNightCall&) {
  m_dayFlag = false;
  lamp::switchNight(*this, true);
}

objStreetLightRuinsImp::objStreetLightRuinsImp(const objRecordArgs& args)
    : objStreetLightImp(args) {
  const float step = lamp::drawGlowStep();
  if (gc::GcPointLight* light = lamp::pointLight(*this)) {
    lamp::glowSprites(*this, light->getColor(), step);
  } else if (gc::GcSpotLight* spot = lamp::spotLight(*this)) {
    lamp::glowSprites(*this, spot->getColor(), step);
  }
}

void objStreetLightRuinsImp::onExecute(float dt) {
  if (isDay()) return;
  if (m_burstTimer < 0.0f) {
    m_burstRemaining = 0.5f + s_rand.fractionF();
    scheduleFlicker(0.1f + 0.1f * s_rand.fractionF());
    m_burstTimer = static_cast<float>(drawInt(4, 6));
  }
  m_burstTimer -= dt;
}

void objStreetLightRuinsImp::onCallFunc(float dt) {
  m_burstRemaining -= dt;
  // A burst that runs into the morning ends there, or its last tick could leave the lamp lit
  // all day.
  if (m_burstRemaining <= 0.0f || isDay()) return;
  // Two chances in three to be lit.
  lamp::setBurstLit(*this, drawInt(0, 2) != 0);
  scheduleFlicker(0.02f + 0.08f * s_rand.fractionF());
}

void objStreetLightRuinsImp::scheduleFlicker(float delay) {
  scheduleOnce([this](float elapsed) { onCallFunc(elapsed); }, delay, kFlickerKey);
}

}  // namespace game
