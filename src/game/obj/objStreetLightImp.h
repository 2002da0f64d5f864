/// @file The street light, lit at night, and its ruined form, whose lamp glows and flickers in
/// bursts through the night.
#pragma once

#include "game/obj/Lamp.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameMessage.h"

namespace game {

/// Registered as "objStreetLight" (record convention).
class objStreetLightImp : public objPutBase, public GameMessage {
 public:
  explicit objStreetLightImp(const objRecordArgs& args);

  void onTouch() override {}

  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);

  /// Set by the morning switch, cleared by the night switch.
  bool isDay() const { return m_dayFlag; }

 protected:
  ~objStreetLightImp() override = default;

 private:
  bool m_dayFlag = false;
};

/// Registered as "objStreetLightRuins". Its sprites glow in its own light's colour, and every
/// 4 to 6 seconds of night a burst of flicker switches the whole lamp on and off at random,
/// which may leave it dark until the next burst.
class objStreetLightRuinsImp : public objStreetLightImp {
 public:
  static constexpr const char* kFlickerKey = "objStreetLightRuinsImp::onCallFunc";

  explicit objStreetLightRuinsImp(const objRecordArgs& args);

  /// Counts the night down to the next burst; stands still by day.
  void onExecute(float dt) override { m_bursts.step(dt); }
  /// One flicker of a burst; dt is the time since it was scheduled.
  void onCallFunc(float dt) { m_bursts.flicker(dt); }

  float getBurstTimer() const { return m_bursts.getTimer(); }
  float getBurstRemaining() const { return m_bursts.getRemaining(); }

 protected:
  ~objStreetLightRuinsImp() override = default;

 private:
  lamp::FlickerBursts m_bursts;
};

}  // namespace game
