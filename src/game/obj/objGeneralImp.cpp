/// @file The general item and its colour-cycling variant.
#include "game/obj/objGeneralImp.h"

#include "game/obj/Lamp.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Registers two items whose constructor builds them from a record and sets their lamps for the
// current hour; afterwards the morning and night messages switch them.
const zul::StaticInit s_init([] {
  EntryObjClass<objGeneralImp, objRecordArgs>("objGeneral");
  EntryObjClass<objGeneralExImp, objRecordArgs>("objGeneralEx");
});
}  // namespace

objGeneralImp::objGeneralImp(const objRecordArgs& args) {
  lamp::followClock(*this);
  create(args);
  setShadow();
  lamp::switchToNow(*this);
}

void objGeneralImp::message(msgMorningCall&) { lamp::switchMorning(*this, m_colorFlag); }

void objGeneralImp::message(msgNightCall&) { lamp::switchNight(*this, m_colorFlag); }

objGeneralExImp::objGeneralExImp(const objRecordArgs& args) : objGeneralImp(args) {
  // Cleared so that later clock messages leave the colour to the cycle started below.
  m_colorFlag = false;
  lamp::colourCycle(*this);
}

}  // namespace game
