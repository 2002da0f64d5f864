/// @file What the data manager asks of the player state: a new game, the save files and the
/// day's settlement.
#pragma once

namespace game {

class GameStatus;

/// The data manager reaches the player state's save files and its new-game and day-change
/// rules only through this, so that a test can see which of them ran, and in what order,
/// without touching the disk.
class StatusCalls {
 public:
  virtual ~StatusCalls() = default;

  /// Resets the state to a new game in memory.
  virtual void initDefault(GameStatus& status) = 0;
  /// Writes the system file.
  virtual void saveParam(GameStatus& status) = 0;
  /// Writes the current station's file.
  virtual void saveNowStation(GameStatus& status) = 0;
  /// The quick save on going to the background.
  virtual void saveBackground(GameStatus& status) = 0;
  /// Replaces the state from the save files.
  virtual void loadAll(GameStatus& status) = 0;
  /// Settles the day that just ended.
  virtual void changeDayCall(GameStatus& status) = 0;
};

}  // namespace game
