/// @file The street light and its ruined form.
#include "game/obj/objStreetLightImp.h"

#include "game/obj/Lamp.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Registers both street lights and switches their lamps with the clock. The constructor subscribes
// first, then creates the light and brings the lamp to the present hour; later messages switch the
// lamp and keep the day flag, which the ruined form's bursts read through a callback.
const zul::StaticInit s_init([] {
  EntryObjClass<objStreetLightImp, objRecordArgs>("objStreetLight");
  EntryObjClass<objStreetLightRuinsImp, objRecordArgs>("objStreetLightRuins");
});

}  // namespace

objStreetLightImp::objStreetLightImp(const objRecordArgs& args) {
  lamp::followClock(*this);
  create(args);
  lamp::switchToNow(*this);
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
    : objStreetLightImp(args), m_bursts(*this, kFlickerKey, [this] { return isDay(); }) {
  lamp::glowInOwnLight(*this);
}

}  // namespace game
