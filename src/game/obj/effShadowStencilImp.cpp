/// @file The stencil shadow.
#include "game/obj/effShadowStencilImp.h"

#include "engine/base/Color.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Registers the roof shadow, gives it a black look once at construction and afterwards changes
// only its opacity with the game clock.
const zul::StaticInit s_init([] { EntryEffClass<effShadowStencilImp>("effShadowStencil"); });
}  // namespace

effShadowStencilImp::effShadowStencilImp(const effArgs& args) {
  create(args);
  // Must follow create, because the blend function is written into the meshes that create has
  // built.
  setLook(engine::Color3B::BLACK, kOpacity, engine::BlendFunc::ALPHA_NON_PREMULTIPLIED,
          engine::Vec3(3.0f, 10.0f, 3.0f));
}

void effShadowStencilImp::onExecute(float) {
  DataManager* data = DataManager::getReference();
  const GameStatus* status = data ? data->gameData() : nullptr;
  if (!status) return;
  if (const auto opacity = dayShadowOpacity(status->time)) setOpacity(*opacity);
}

}  // namespace game
