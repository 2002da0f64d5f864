/// @file The depot's platform piece.
#include "game/obj/objHomeVehiclebaseImp.h"

#include "gc/LightManager.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
const zul::StaticInit s_init([] {
  EntryObjClass<objHomeVehiclebaseImp, objItemArgs>("objHomeVehiclebase");
});

/// Private lamps: the nearest-light search never hands them to other models.
constexpr int kPrivateLight = 1;
}  // namespace

objHomeVehiclebaseImp::objHomeVehiclebaseImp(const objItemArgs& args) {
  create(args);
  gc::LightManager* lights = gc::LightManager::getReference();
  if (!lights) return;
  m_pointLightNo = lights->addPoint(this, kPrivateLight, engine::Vec3(0.0f, 2.0f, 0.0f),
                                    engine::Color3B(200, 200, 255), 3.0f);
  m_spotLightNo = lights->addSpot(this, kPrivateLight, engine::Vec3(0.0f, 4.0f, -2.4f),
                                  engine::Vec3(0.0f, 1.0f, 0.0f), engine::Color3B(255, 200, 150),
                                  3.0f, 3.0f, 4.0f);
  // Own lights win over the nearest search, so this binds the two lamps just added.
  setNearLight(false);
}

}  // namespace game
