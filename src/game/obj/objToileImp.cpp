/// @file The toilet.
#include "game/obj/objToileImp.h"

#include "game/obj/Lamp.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
const zul::StaticInit s_init([] { EntryObjClass<objToileImp, objRecordArgs>("objToile"); });
}  // namespace

objToileImp::objToileImp(const objRecordArgs& args) {
  registMessage<objToileImp, msgMorningCall>();
  registMessage<objToileImp, msgNightCall>();
  create(args);
  setShadow();
  if (lamp::isNightNow()) {
    msgNightCall night;
    callMessage(night);
  } else {
    msgMorningCall morning;
    callMessage(morning);
  }
}

void objToileImp::message(msgMorningCall&) { lamp::switchMorning(*this, true); }

void objToileImp::message(msgNightCall&) { lamp::startUp(*this, true); }

}  // namespace game
