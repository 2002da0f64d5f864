/// @file What lit fixtures share: the lamp switch at night and in the morning, the start-up
/// flicker of fluorescent lamps, the glow of ruined lamps and the colour cycle of fixtures
/// whose colour does not follow the clock.
#pragma once

#include <functional>

#include "engine/base/Color.h"
#include "game/scene/GameMessage.h"

namespace engine {
class Node;
}

namespace gc {
class GcPointLight;
class GcSpotLight;
class Model;
}  // namespace gc

namespace game {
namespace lamp {

/// Colour 0 of a model is its day colour, colour 1 its night colour.
constexpr int kDayColour = 0;
constexpr int kNightColour = 1;

/// The clock's verdict now; day while there is no player state. Fixtures switch themselves to
/// it when they are made, and then follow only the night and morning calls.
bool isNightNow();

/// The model's own lights, or null when it has none of the kind.
gc::GcPointLight* pointLight(const gc::Model& model);
gc::GcSpotLight* spotLight(const gc::Model& model);
void setPointLight(const gc::Model& model, bool on);
void setSpotLight(const gc::Model& model, bool on);

/// Night: own lights on, decoration sprites shown, the nearest lights picked again (switched
/// off ones included, as the whole station lights up at once) and, with colour, colour 1.
void switchNight(gc::Model& model, bool colour);
/// Morning: own lights off, sprites hidden and, with colour, colour 0.
void switchMorning(gc::Model& model, bool colour);

/// The night switch of fluorescent lamps: the own point light comes on black, blinks twice to
/// grey and ends white (whatever its own colour) within about half a second; the spot light is
/// left alone. Sprites, nearest lights and, with colour, colour 1 as the night switch.
void startUp(gc::Model& model, bool colour);

/// The lamp of a ruined fixture during a flicker burst: everything on (colour 1) or off.
void setBurstLit(gc::Model& model, bool lit);

/// One step time of a ruined lamp's glow, drawn once per fixture: 0.1 to 0.15 seconds.
float drawGlowStep();
/// Runs the ruined glow on the node for ever: between full and 30 % of it, twice quickly and
/// irregularly (steps of a and a + 0.05 seconds), then one slow breath.
void glow(engine::Node& target, const engine::Color3B& full, float step);
/// The glow on every decoration sprite of the model, each with its own copy.
void glowSprites(gc::Model& model, const engine::Color3B& full, float step);

/// The ruined glow in the colour of the model's own light (its point light, else its spot
/// light) on its decoration sprites; nothing when it has neither.
void glowInOwnLight(gc::Model& model);

/// A fixture that follows the clock hears the night and morning calls through its own handlers
/// (Fixture::message(msgNightCall&) and message(msgMorningCall&)).
template <class Fixture>
void followClock(Fixture& fixture) {
  fixture.template registMessage<Fixture, msgMorningCall>();
  fixture.template registMessage<Fixture, msgNightCall>();
}

/// Switches a fixture to the clock's verdict now, through its own night or morning handler:
/// what a fixture does once it is made.
template <class Fixture>
void switchToNow(Fixture& fixture) {
  if (isNightNow()) {
    msgNightCall night;
    fixture.callMessage(night);
  } else {
    msgMorningCall morning;
    fixture.callMessage(morning);
  }
}

/// The flicker bursts of a ruined lamp: every 4 to 6 seconds of night a burst of 0.5 to 1.5
/// seconds switches the whole lamp on and off at random (two chances in three lit), which may
/// leave it dark until the next burst. Each flicker is scheduled on the model under the given
/// key; the fixture owns this and steps it from its per-frame hook.
class FlickerBursts {
 public:
  FlickerBursts(gc::Model& model, const char* key, std::function<bool()> isDay);

  /// Counts the night down to the next burst; stands still by day.
  void step(float dt);
  /// One flicker of a burst; dt is the time since it was scheduled.
  void flicker(float dt);

  float getTimer() const { return m_timer; }
  float getRemaining() const { return m_remaining; }

 private:
  void schedule(float delay);

  gc::Model& m_model;
  const char* m_key;
  std::function<bool()> m_isDay;
  float m_timer = 0.0f;
  float m_remaining = 0.0f;
};

/// With exactly two model colours, tints the model between them for ever (2 seconds each way),
/// day and night; otherwise nothing. Returns whether it runs.
bool colourCycle(gc::Model& model);

}  // namespace lamp
}  // namespace game
