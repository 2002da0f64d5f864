/// @file The level crossing.
#include "game/obj/bgCrossoverImp.h"

#include "gc/GcLight.h"
#include "gc/LightManager.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Builds the model, then sets its shadow, colour and lamp once, all from the constructor.
const zul::StaticInit s_init([] { EntryObjClass<bgCrossoverImp, objItemArgs>("bgCrossover"); });
}  // namespace

bgCrossoverImp::bgCrossoverImp(const objItemArgs& args) {
  create(args);
  lightUp();
}

void bgCrossoverImp::lightUp() {
  setShadow();
  setMdlColor(0);
  gc::LightManager* lights = gc::LightManager::getReference();
  // Number 0 stands for no lamp. Shadow and colour are set before this test, so they don't depend
  // on a light manager.
  if (!lights || getMyPointLightNo() == 0) return;
  if (gc::GcPointLight* lamp = lights->getPointLight(static_cast<unsigned>(getMyPointLightNo())))
    lamp->setEnabled(true);
}

}  // namespace game
