/// @file The station's platform piece.
#include "game/obj/objHomeImp.h"

#include "game/obj/effBase.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
const zul::StaticInit s_init([] { EntryObjClass<objHomeImp, objItemArgs>("objHome"); });
}  // namespace

objHomeImp::objHomeImp(const objItemArgs& args) {
  create(args);
  // The section's own shadow, not the object's box shadow: a quarter turn never rebuilds it,
  // and the world build never turns a platform.
  effArgs shadow;
  shadow.model = kShadowModel;
  shadow.variant = 0;
  shadow.owner = this;
  shadow.position = engine::Vec3(0.0f, 0.1f, 0.2f);
  shadow.scale = engine::Vec3(5.0f, 1.0f, 5.0f);
  if (effBase* made = NewEffClass(kShadowEffect, shadow)) made->setCameraMask(kCameraMask, true);
}

}  // namespace game
