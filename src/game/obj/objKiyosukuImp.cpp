/// @file The kiosk and its ruined form.
#include "game/obj/objKiyosukuImp.h"

#include "game/obj/Lamp.h"
#include "gc/GcLight.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Registers a kiosk that switches its lamps on the morning and night messages, and a ruined form
// that adds a glow to the lights its model uses and to its sprites.
const zul::StaticInit s_init([] {
  EntryObjClass<objKiyosukuImp, objRecordArgs>("objKiyosuku");
  EntryObjClass<objKiyosukuImpRuinsImp, objRecordArgs>("objKiyosukuImpRuins");
});
}  // namespace

objKiyosukuImp::objKiyosukuImp(const objRecordArgs& args) {
  lamp::followClock(*this);
  create(args);
  lamp::switchToNow(*this);
  setShadow();
}

void objKiyosukuImp::message(msgMorningCall&) { lamp::switchMorning(*this, true); }

void objKiyosukuImp::message(msgNightCall&) { lamp::switchNight(*this, true); }

objKiyosukuImpRuinsImp::objKiyosukuImpRuinsImp(const objRecordArgs& args) : objKiyosukuImp(args) {
  const gc::MODEL& model = getModelData();
  // Drawn once and shared, so the lights and sprites of one kiosk glow with the same step.
  const float step = lamp::drawGlowStep();
  if (model.pointLight.use)
    if (gc::GcPointLight* light = lamp::pointLight(*this))
      lamp::glow(*light, model.pointColor, step);
  if (model.spotLight.use)
    if (gc::GcSpotLight* light = lamp::spotLight(*this)) lamp::glow(*light, model.spotColor, step);
  // When the model uses both lights, the sprites take the spot light's colour.
  if (model.pointLight.use || model.spotLight.use)
    lamp::glowSprites(*this, model.spotLight.use ? model.spotColor : model.pointColor, step);
}

}  // namespace game
