/// @file What the scene managers and station objects read of the data manager.
#include "game/scene/DataAccess.h"

namespace game {

DataAccess& DataAccess::instance() {
  static DataAccess access;
  return access;
}

GameStatus* gameStatus() {
  const DataAccess& a = DataAccess::instance();
  return a.status ? a.status() : nullptr;
}

int useIndexMax() {
  const DataAccess& a = DataAccess::instance();
  return a.useIndexMax ? a.useIndexMax() : 0;
}

std::string gameMessage(const std::string& id) {
  const DataAccess& a = DataAccess::instance();
  return a.message ? a.message(id) : id;
}

}  // namespace game
