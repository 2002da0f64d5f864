/// @file The player's game state: construction, queries, flags and colours.
#include "game/data/GameStatus.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/base/Assert.h"

namespace game {
namespace {

// Sets up the player state and answers for its current station, palettes, train colours, flags and
// time of day. The constructor gives colours and clock their defaults; master data and the
// station's object source are attached later through setters. Flags live in two maps by name where
// an unset name reads as 0, and trophy flags share the system map. Index arguments are asserted
// and then tested again, so a bad index that gets past the assert still has a defined result.
constexpr engine::Color3B kStandardColors[GameStatus::kTrainColorNum] = {
    {51, 102, 0},    {0, 51, 0},      {0, 187, 0},  {68, 68, 68},
    {221, 221, 221}, {119, 119, 119}, {34, 34, 34}, {255, 255, 255},
};

double wallClock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

engine::Color3B GameStatus::standardColor(int i) {
  ENGINE_ASSERT(i >= 0 && i < kTrainColorNum, "a train part is 0 to kTrainColorNum - 1");
  if (i < 0 || i >= kTrainColorNum) return engine::Color3B::WHITE;
  return kStandardColors[i];
}

GameStatus::GameStatus() : m_clock(wallClock) {
  for (auto& palette : m_palette) palette.fill(engine::Color4B(0, 0, 0, 0));
  // Goes through setTrainColor() so that the byte and float copies start out equal.
  for (int i = 0; i < kTrainColorNum; ++i) setTrainColor(i, standardColor(i));
}

GameStatus::~GameStatus() = default;

void GameStatus::setMasterData(MasterData master) { m_master = std::move(master); }

void GameStatus::setStationObjectSource(const StationObjectSource* source) {
  // Only the pointer is kept, so the source must be detached with null before it is destroyed.
  m_objectSource = source;
  // A world built anew (or none) shows the stored scenery again.
  m_backgroundPreview = false;
}

void GameStatus::setClock(std::function<double()> clock) {
  // An empty function brings back the wall clock, which keeps m_clock callable.
  m_clock = clock ? std::move(clock) : std::function<double()>(wallClock);
}

namespace {

bool inPalette(int p, int n) {
  return p >= 0 && p < GameStatus::kPaletteNum && n >= 0 && n < GameStatus::kPaletteSlotNum;
}

}  // namespace

engine::Color4B GameStatus::getPaletteColor(int p, int n) const {
  ENGINE_ASSERT(inPalette(p, n), "callers ask for a palette slot that exists");
  if (!inPalette(p, n)) return engine::Color4B(0, 0, 0, 0);
  return m_palette[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)];
}

void GameStatus::setPaletteColor(int p, int n, const engine::Color4B& colour) {
  ENGINE_ASSERT(inPalette(p, n), "callers set a palette slot that exists");
  if (!inPalette(p, n)) return;
  m_palette[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)] = colour;
}

STATION& GameStatus::getNowStation() {
  ENGINE_ASSERT(nowstation >= 0 && nowstation < static_cast<int>(stationList.size()),
                "no current station: neither a new game nor a load made one");
  if (stationList.empty()) {
    // Only a caller that came before both the new game and the load gets here: it reads a blank
    // station instead of memory past the list.
    static STATION s_none;
    // Blanked on each call, because an earlier caller may have written through the reference.
    s_none = STATION();
    return s_none;
  }
  const int last = static_cast<int>(stationList.size()) - 1;
  // An index out of range moves to the nearest station: with three stations, 5 gives index 2 and
  // -1 gives index 0.
  return stationList[static_cast<std::size_t>(std::clamp(nowstation, 0, last))];
}

bool GameStatus::isNightTime() const {
  // In float on purpose: 17:00 (1020 / 1440) must not count as night, and in double it would.
  const float dayPart = time / 1440.0f;
  // Both limits belong to the day: 6:00 is 360 / 1440 = 0.25 and not night, while 17:01, about
  // 0.7090, is.
  return dayPart < 0.25f || dayPart > 0.7083333f;
}

void GameStatus::setSystemflag(const std::string& name, int value) { m_systemFlag[name] = value; }

int GameStatus::getSystemflag(const std::string& name) const {
  // find() instead of [] keeps the query from adding names to the map.
  const auto found = m_systemFlag.find(name);
  return found == m_systemFlag.end() ? 0 : found->second;
}

void GameStatus::setEventflag(const std::string& name, int value) { m_eventFlag[name] = value; }

// A missing name is created as 0 first, so its first increment gives 1.
void GameStatus::incEventflag(const std::string& name) { ++m_eventFlag[name]; }

int GameStatus::getEventflag(const std::string& name) const {
  const auto found = m_eventFlag.find(name);
  return found == m_eventFlag.end() ? 0 : found->second;
}

// The prefix keeps trophies apart from other system flags: id "5" is stored as "TR5".
int GameStatus::getTrophyflag(const std::string& id) const { return getSystemflag("TR" + id); }

void GameStatus::setTrainColor(int i, const engine::Color3B& colour) {
  ENGINE_ASSERT(i >= 0 && i < kTrainColorNum, "a train part is 0 to kTrainColorNum - 1");
  if (i < 0 || i >= kTrainColorNum) return;
  m_trainColor[i] = colour;
  // The float copy must change together with the byte colour; a channel of 51 becomes 0.2, and the
  // fourth component is fixed at 0.
  m_trainColorF[i] =
      engine::Color4F(static_cast<float>(colour.r / 255.0), static_cast<float>(colour.g / 255.0),
                      static_cast<float>(colour.b / 255.0), 0.0f);
}

}  // namespace game
