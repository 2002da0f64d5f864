/// @file The sea: rows of foam waves running in towards the shore on both sides, and two surf
/// loops.
#pragma once

#include "game/obj/bgGroundBase.h"

namespace game {

/// Registered as "bgGroundSea" (item convention). Side 0 is the far side (negative z), side 1
/// the near side. At most five waves per side are on their way in; a new one starts on a side
/// as soon as one of its five begins to run out.
class bgGroundSeaImp : public bgGroundBase {
 public:
  static constexpr int kWavesPerSide = 5;
  static constexpr const char* kSurfSounds[2] = {"sound/se/wave_01.mp3", "sound/se/wave_02.mp3"};

  explicit bgGroundSeaImp(const objItemArgs& args);

  void onExecute(float dt) override;

  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);

  /// Waves of the side on their way in.
  int getWaveCount(int side) const { return m_waveCount[side]; }

 protected:
  ~bgGroundSeaImp() override = default;

 private:
  void addWave(int side);

  int m_waveCount[2] = {0, 0};
};

}  // namespace game
