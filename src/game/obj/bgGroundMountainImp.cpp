/// @file The mountain ground.
#include "game/obj/bgGroundMountainImp.h"

#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Checks the clock each frame and swaps the ambient loop when the period changes. The two message
// handlers do nothing, so the sound follows the status time alone.
const zul::StaticInit s_init([] {
  EntryObjClass<bgGroundMountainImp, objItemArgs>("bgGroundMountain");
});

/// The mountain's far side is the model's next variant.
constexpr int kCopyVariantOffset = 1;

/// Null before the data manager is up.
const GameStatus* currentStatus() { return game::currentGameStatus(); }
}  // namespace

bgGroundMountainImp::bgGroundMountainImp(const objItemArgs& args) {
  registMessage<bgGroundMountainImp, msgMorningCall>();
  registMessage<bgGroundMountainImp, msgNightCall>();
  build(args, kCopyVariantOffset);
}

const char* bgGroundMountainImp::loopForMinute(float m) {
  // The limits are strict and tested from the latest down: minute 360 still gets the evening loop,
  // and 361 gets the day loop.
  if (m > 1140.0f) return "sound/se/mountain3.m4a";
  if (m > 960.0f) return "sound/se/mountain2.m4a";
  if (m > 360.0f) return "sound/se/mountain1.m4a";
  return "sound/se/mountain3.m4a";
}

void bgGroundMountainImp::onExecute(float) {
  const GameStatus* status = currentStatus();
  if (!status || isSilenced()) return;
  const char* pick = loopForMinute(status->time);
  // Compares the text of the names. Minutes 1200 and 30 both give mountain3, so the loop runs on
  // through midnight without a restart.
  if (m_loopName == pick) return;
  m_loopName = pick;
  if (m_loopId != gc::AudioManager::kInvalidSound) stopOwn(m_loopId);
  m_loopId = playOwn(m_loopName, true);
}

void bgGroundMountainImp::message(msgMorningCall&) {}

void bgGroundMountainImp::message(msgNightCall&) {}

}  // namespace game
