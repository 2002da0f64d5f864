/// @file The toilet.
#include "game/obj/objToileImp.h"

#include "game/obj/Lamp.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Registers the toilet and ties its lamp to the clock: morning switches it directly, while night
// runs the lamp's start-up in place of a plain switch.
const zul::StaticInit s_init([] { EntryObjClass<objToileImp, objRecordArgs>("objToile"); });
}  // namespace

objToileImp::objToileImp(const objRecordArgs& args) {
  lamp::followClock(*this);
  create(args);
  setShadow();
  lamp::switchToNow(*this);
}

void objToileImp::message(msgMorningCall&) { lamp::switchMorning(*this, true); }

void objToileImp::message(msgNightCall&) { lamp::startUp(*this, true); }

}  // namespace game
