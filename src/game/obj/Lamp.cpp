/// @file What lit fixtures share.
#include "game/obj/Lamp.h"

#include <random>

#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "gc/GcLight.h"
#include "gc/LightManager.h"
#include "gc/Model.h"
#include "zul/Rand2.h"

namespace game {
namespace lamp {
namespace {

// The lamps draw apart from the rest of the station, so that a ruined lamp's nights do not
// shift, say, which doors the passengers of a gate go to.
zul::Rand2 s_rand;
// Seeded once at start-up from the system's random source, so the whole-number draws behind the
// flicker bursts differ from run to run.
std::mt19937 s_engine{std::random_device{}()};

// Both bounds can come up: drawInt(4, 6) gives 4, 5 or 6.
int drawInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(s_engine); }

const engine::Color3B kStartGrey(200, 200, 200);
constexpr float kStartSettle = 0.2f;
constexpr float kDim = 0.3f;
constexpr float kGlowFull = 2.0f;
constexpr float kGlowFade = 1.0f;
constexpr float kCycleSeconds = 2.0f;

gc::LightManager* lights() { return gc::LightManager::getReference(); }

/// 0.1 to 0.2 seconds.
float blink() { return 0.1f + 0.1f * s_rand.fractionF(); }

// Scales each channel to 30 % and drops the fraction, so 200 becomes 60 and 255 becomes 76.
engine::Color3B dimmed(const engine::Color3B& c) {
  auto dim = [](std::uint8_t v) { return static_cast<std::uint8_t>(static_cast<float>(v) * kDim); };
  return engine::Color3B(dim(c.r), dim(c.g), dim(c.b));
}

}  // namespace

bool isNightNow() {
  DataManager* data = DataManager::getReference();
  const GameStatus* status = data ? data->gameData() : nullptr;
  return status && status->isNightTime();
}

// A number of zero or below means the model has no such light. Testing it before the cast also
// keeps a negative number from turning into a huge unsigned one.
gc::GcPointLight* pointLight(const gc::Model& model) {
  const int number = model.getMyPointLightNo();
  return number > 0 && lights() ? lights()->getPointLight(static_cast<unsigned>(number)) : nullptr;
}

gc::GcSpotLight* spotLight(const gc::Model& model) {
  const int number = model.getMySpotLightNo();
  return number > 0 && lights() ? lights()->getSpotLight(static_cast<unsigned>(number)) : nullptr;
}

void setPointLight(const gc::Model& model, bool on) {
  if (gc::GcPointLight* light = pointLight(model)) light->setEnabled(on);
}

void setSpotLight(const gc::Model& model, bool on) {
  if (gc::GcSpotLight* light = spotLight(model)) light->setEnabled(on);
}

void switchNight(gc::Model& model, bool colour) {
  setPointLight(model, true);
  setSpotLight(model, true);
  model.setSpriteVisible(true);
  model.setNearLight(false);
  if (colour) model.setMdlColor(kNightColour);
}

void switchMorning(gc::Model& model, bool colour) {
  setPointLight(model, false);
  setSpotLight(model, false);
  model.setSpriteVisible(false);
  if (colour) model.setMdlColor(kDayColour);
}

void startUp(gc::Model& model, bool colour) {
  if (gc::GcPointLight* light = pointLight(model)) {
    light->setEnabled(true);
    // Black is set at once because the action only takes effect as it is stepped; until then the
    // enabled light would show its previous colour.
    light->setColor(engine::Color3B::BLACK);
    // The tints of zero seconds snap the light back to black, so each blink rises from dark
    // instead of fading down first. With two blinks of 0.1 to 0.2 seconds and the settling time,
    // the whole run takes 0.4 to 0.6 seconds.
    light->runAction(engine::Sequence::create({
        engine::TintTo::create(0.0f, engine::Color3B::BLACK),
        engine::TintTo::create(blink(), kStartGrey),
        engine::TintTo::create(0.0f, engine::Color3B::BLACK),
        engine::TintTo::create(blink(), kStartGrey),
        engine::TintTo::create(kStartSettle, engine::Color3B::WHITE),
    }));
  }
  model.setSpriteVisible(true);
  model.setNearLight(false);
  if (colour) model.setMdlColor(kNightColour);
}

void setBurstLit(gc::Model& model, bool lit) {
  model.setMdlColor(lit ? kNightColour : kDayColour);
  model.setSpriteVisible(lit);
  setPointLight(model, lit);
  setSpotLight(model, lit);
}

float drawGlowStep() { return 0.1f + 0.05f * s_rand.fractionF(); }

void glow(engine::Node& target, const engine::Color3B& full, float step) {
  const engine::Color3B dim = dimmed(full);
  const float slower = step + 0.05f;
  // One round lasts 5 * step + 3.1 seconds, so 3.6 seconds for a step of 0.1. It ends dim and the
  // next round begins with a tint to dim, which makes a short dark pause between rounds.
  target.runAction(engine::RepeatForever::create(engine::Sequence::create({
      engine::TintTo::create(step, dim),
      engine::TintTo::create(slower, full),
      engine::TintTo::create(slower, dim),
      engine::TintTo::create(step, full),
      engine::TintTo::create(step, dim),
      engine::TintTo::create(kGlowFull, full),
      engine::TintTo::create(kGlowFade, dim),
  })));
}

void glowSprites(gc::Model& model, const engine::Color3B& full, float step) {
  // Every sprite gets an action of its own but the same step, so the sprites of one model glow in
  // time with each other.
  for (engine::Node* child : model.getChildren())
    if (child->getTag() == gc::Model::SPRITE_TAG) glow(*child, full, step);
}

void glowInOwnLight(gc::Model& model) {
  // The light's colour is read once, here; a later change of the light does not reach the running
  // glow.
  const float step = drawGlowStep();
  if (gc::GcPointLight* light = pointLight(model)) {
    glowSprites(model, light->getColor(), step);
  } else if (gc::GcSpotLight* spot = spotLight(model)) {
    glowSprites(model, spot->getColor(), step);
  }
}

// Only the reference and the key's pointer are kept, so the model and the key text must outlive
// this object.
FlickerBursts::FlickerBursts(gc::Model& model, const char* key, std::function<bool()> isDay)
    : m_model(model), m_key(key), m_isDay(std::move(isDay)) {}

void FlickerBursts::step(float dt) {
  if (m_isDay()) return;
  // The timer starts at zero, which is not yet below it: the first night step only subtracts dt,
  // and the first burst starts on the step after. From then on the timer counts from the start of
  // a burst, and since 4 seconds is longer than the longest burst, one is over before the next
  // begins.
  if (m_timer < 0.0f) {
    m_remaining = 0.5f + s_rand.fractionF();
    schedule(0.1f + 0.1f * s_rand.fractionF());
    m_timer = static_cast<float>(drawInt(4, 6));
  }
  m_timer -= dt;
}

void FlickerBursts::flicker(float dt) {
  // The wait before each flicker is taken off the burst's length, the first one included, so
  // m_remaining measures time since the burst was started.
  m_remaining -= dt;
  // A burst that runs into the morning ends there, or its last tick could leave the lamp lit
  // all day.
  if (m_remaining <= 0.0f || m_isDay()) return;
  // Draws 0, 1 or 2 and only 0 is dark. The state drawn last stays when the burst ends.
  setBurstLit(m_model, drawInt(0, 2) != 0);
  // Each flicker schedules the next one 0.02 to 0.1 seconds ahead; the chain stops when the return
  // above is taken.
  schedule(0.02f + 0.08f * s_rand.fractionF());
}

void FlickerBursts::schedule(float delay) {
  // The callback holds this object's address, so the object must still exist when a flicker
  // scheduled on the model runs.
  m_model.scheduleOnce([this](float elapsed) { flicker(elapsed); }, delay, m_key);
}

bool colourCycle(gc::Model& model) {
  const auto& colours = model.getModelData().colors;
  if (colours.size() != 2) return false;
  const engine::Color3B c0(colours[0].r, colours[0].g, colours[0].b);
  const engine::Color3B c1(colours[1].r, colours[1].g, colours[1].b);
  // The tint of zero seconds puts the model on the first colour whatever it had before; a full
  // round then takes 4 seconds.
  model.runAction(engine::RepeatForever::create(engine::Sequence::create({
      engine::TintTo::create(0.0f, c0),
      engine::TintTo::create(kCycleSeconds, c1),
      engine::TintTo::create(kCycleSeconds, c0),
  })));
  return true;
}

}  // namespace lamp
}  // namespace game
