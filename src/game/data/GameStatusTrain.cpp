/// @file The player state's trains: the extra trains and their test runs, the train sent next,
/// and what a train takes from the size of the current station.
#include <algorithm>

#include "engine/base/Random.h"
#include "game/data/GameStatus.h"

namespace game {
namespace {

constexpr const char* kStandardTrain = "電車・緑";

}  // namespace

void GameStatus::addTrainNew(const std::string& id, int days) {
  const bool listed = std::any_of(trainList.begin(), trainList.end(),
                                  [&](const TRAIN_DATA& t) { return t.m_objID == id; });
  if (listed) return;
  trainList.push_back({id, days});
  (void)saveParam();  // a failed write logs; the train stays in memory
}

void GameStatus::setTrainNew(const std::string& id, int days) {
  const auto found = std::find_if(trainList.begin(), trainList.end(),
                                  [&](const TRAIN_DATA& t) { return t.m_objID == id; });
  if (found == trainList.end()) return;
  found->m_testDay = days;
  (void)saveParam();  // a failed write logs; the days stay in memory
}

bool GameStatus::isTrainTest() const {
  return std::any_of(trainList.begin(), trainList.end(),
                     [](const TRAIN_DATA& t) { return t.m_testDay > 0; });
}

std::string GameStatus::playTrainTest() {
  const auto found = std::find_if(trainList.begin(), trainList.end(),
                                  [](const TRAIN_DATA& t) { return t.m_testDay > 0; });
  if (found != trainList.end()) --found->m_testDay;
  (void)saveParam();  // a failed write logs; the count stays in memory
  if (found != trainList.end()) return found->m_objID;
  return trainList.empty() ? std::string() : trainList.front().m_objID;
}

const OBJ_ITEM* GameStatus::getGoTrain() {
  // Drawn on every call, whatever the station, so that the shared stream advances alike.
  const int k = engine::randomInt(0, 10);
  const bool extra = k == 0 && getNowStation().homeSize == 'L' && !trainList.empty();
  const std::string& id = extra ? trainList.front().m_objID : std::string(kStandardTrain);
  return m_master.objItem ? m_master.objItem(id) : nullptr;
}

int GameStatus::getNowHomeTrainSize() {
  const int homeNum = getNowStation().homeNum;
  if (homeNum > 24) return 10;
  if (homeNum >= 13) return 5;
  if (homeNum >= 7) return 2;
  return 1;
}

float GameStatus::getNowHomeStopLength() {
  return static_cast<float>(getNowStation().homeNum * 5 - 5);
}

}  // namespace game
