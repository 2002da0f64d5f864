/// @file What the scene managers and station objects read of the data manager: the player
/// state, the number of registered uses and the message texts.
#pragma once

#include <functional>
#include <string>

namespace game {

class GameStatus;

/// Until the data manager is wired in, a test or the boot hands these in.
struct DataAccess {
  std::function<GameStatus*()> status;
  std::function<int()> useIndexMax;
  std::function<std::string(const std::string&)> message;

  static DataAccess& instance();
};

/// Null without a player state.
GameStatus* gameStatus();
int useIndexMax();
/// The id itself when there is no text for it.
std::string gameMessage(const std::string& id);

}  // namespace game
