/// @file The vending machines.
#include "game/obj/objVendingMachineImp.h"

#include "game/obj/Lamp.h"
#include "gc/GcLight.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Registers three kinds of vending machine and builds them on one shared constructor, which places
// the model, adds the shadow and sets the lamp for the present time. The other two kinds run that
// constructor first, then lay a colour cycle or an unsteady glow over its result.
const zul::StaticInit s_init([] {
  EntryObjClass<objVendingMachineImp, objRecordArgs>("objVendingMachine");
  EntryObjClass<objVendingMachine2Imp, objRecordArgs>("objVendingMachine2");
  EntryObjClass<objVendingMachineRuinsImp, objRecordArgs>("objVendingMachineRuins");
});
}  // namespace

objVendingMachineImp::objVendingMachineImp(const objRecordArgs& args) {
  lamp::followClock(*this);
  create(args);
  setShadow();
  lamp::switchToNow(*this);
}

void objVendingMachineImp::message(msgNightCall&) { lamp::startUp(*this, m_colorFlag); }

void objVendingMachineImp::message(msgMorningCall&) {
  lamp::setPointLight(*this, false);
  setSpriteVisible(false);
  if (m_colorFlag) setMdlColor(lamp::kDayColour);
}

objVendingMachine2Imp::objVendingMachine2Imp(const objRecordArgs& args)
    : objVendingMachineImp(args) {
  // Cleared only after the base constructor has run, so the first switch there still saw it set;
  // later night and morning calls leave the model colour alone.
  m_colorFlag = false;
  lamp::colourCycle(*this);
}

objVendingMachineRuinsImp::objVendingMachineRuinsImp(const objRecordArgs& args)
    : objVendingMachineImp(args) {
  const gc::MODEL& model = getModelData();
  // Drawn once, so the light and sprites share one step.
  const float step = lamp::drawGlowStep();
  if (model.pointLight.use) {
    if (gc::GcPointLight* light = lamp::pointLight(*this))
      lamp::glow(*light, model.pointColor, step);
    lamp::glowSprites(*this, model.pointColor, step);
  } else if (model.spotLight.use) {
    lamp::glowSprites(*this, model.spotColor, step);
  }
}

}  // namespace game
