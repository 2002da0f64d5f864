/// @file The box shadow.
#include "game/obj/effShadowBoxImp.h"

#include "engine/base/Color.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
zul::Rand2 s_rand;
const zul::StaticInit s_init([] { EntryEffClass<effShadowBoxImp>("effShadowBox"); });

/// Null before the data manager is up.
const GameStatus* currentStatus() {
  DataManager* data = DataManager::getReference();
  return data ? data->gameData() : nullptr;
}
}  // namespace

effShadowBoxImp::effShadowBoxImp(const effArgs& args) {
  create(args);
  setScaleX(args.scale.x);
  setScaleY(args.scale.y);
  setScaleZ(args.scale.z);
  setContentSize(engine::Size(args.scale.x, args.scale.z));
  setColor(engine::Color3B::BLACK);
  setOpacity(0);
  registMessage<effShadowBoxImp, msgMorningCall>();
  registMessage<effShadowBoxImp, msgNightCall>();
  // Made at any hour, the shadow shows that hour's state at once; later changes come from the
  // clock's broadcasts.
  const GameStatus* status = currentStatus();
  if (status && status->isNightTime()) {
    msgNightCall night;
    callMessage(night);
  } else {
    msgMorningCall morning;
    callMessage(morning);
  }
}

void effShadowBoxImp::onExecute(float) {
  const GameStatus* status = currentStatus();
  if (!status) return;
  if (const auto opacity = dayShadowOpacity(status->time)) setOpacity(*opacity);
}

void effShadowBoxImp::message(msgMorningCall&) { setVisible(true); }

void effShadowBoxImp::message(msgNightCall&) { setVisible(false); }

}  // namespace game
