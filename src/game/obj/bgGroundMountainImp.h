/// @file The mountain: an ambient loop that changes with the time of day.
#pragma once

#include <string>

#include "game/obj/bgGroundBase.h"
#include "gc/AudioManager.h"

namespace game {

/// Registered as "bgGroundMountain" (item convention). Its copy is the item's next variant.
/// No sound before its first frame; from then on the loop of the hour plays, and each change
/// of period swaps it once.
class bgGroundMountainImp : public bgGroundBase {
 public:
  explicit bgGroundMountainImp(const objItemArgs& args);

  /// The loop of clock minute m: evening after 19:00 and before 06:00, day after 06:00,
  /// dusk after 16:00.
  static const char* loopForMinute(float m);

  void onExecute(float dt) override;

  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);

  const std::string& getLoopName() const { return m_loopName; }

 protected:
  ~bgGroundMountainImp() override = default;

 private:
  unsigned int m_loopId = gc::AudioManager::kInvalidSound;
  std::string m_loopName;
};

}  // namespace game
