/// @file The game manager's station path network: its build, the route-table worker, its two
/// files and the queries that passengers, gates, facilities and trains put to it.
#include <cmath>
#include <cstdio>
#include <system_error>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "core/FileObject.h"
#include "core/SaveSet.h"
#include "engine/base/Log.h"
#include "engine/base/Ray.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/obj/TrainCars.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameManagerImplement.h"

namespace game {
namespace {

// The largest station's grid has 625 points (L); its facilities add theirs. A network of this
// many points leaves room for far more facilities than its platform can hold, and bounds what a
// load may read: 2048 x 136 and 2048 x 2048 x 8 bytes (32 MiB).
constexpr int kMaxPoints = 2048;
constexpr int kPointBytes = 136;
constexpr int kCellBytes = 8;
constexpr int kMaxPointBytes = kMaxPoints * kPointBytes;
constexpr int kMaxTableBytes = kMaxPoints * kMaxPoints * kCellBytes;
constexpr int kRows = 5;
constexpr int kPointsPerPiece = 25;
constexpr float kGridRadius = 0.2f;
// Ways are tested just above the ground, so that boxes standing on it block them.
constexpr float kWayHeight = 0.1f;
constexpr float kNearLimit = 100000.0f;
// Route-cost limit of the facility searches: 20 units, more toward either end.
constexpr float kWalkLimit = 20.0f;
constexpr float kWalkEndLimit = 40.0f;

constexpr const char* kDoorUse = "扉";
constexpr const char* kExitUse = "出";
constexpr const char* kLightUse = "照";
constexpr const char* kFenceUse = "柵";

constexpr unsigned kLitBit = 1u;
constexpr unsigned kRainBit = 2u;

GameStatus* currentStatus() { return game::currentGameStatus(); }

/// The current station, or null when there is none.
STATION* nowStation() {
  GameStatus* status = currentStatus();
  if (!status || status->nowstation < 0 ||
      status->nowstation >= static_cast<int>(status->stationList.size()))
    return nullptr;
  return &status->getNowStation();
}

engine::Vec3 toEngine(const zul::math::Vector3& v) { return engine::Vec3(v.x, v.y, v.z); }

const std::vector<std::uint16_t>& noPoints() {
  static const std::vector<std::uint16_t> empty;
  return empty;
}

}  // namespace

std::string GameManagerImplement::passPointFile(int stationIndex) {
  char name[32];
  std::snprintf(name, sizeof name, "st%03d.pap", stationIndex);
  return name;
}

std::string GameManagerImplement::passTableFile(int stationIndex) {
  char name[32];
  std::snprintf(name, sizeof name, "st%03d.pat", stationIndex);
  return name;
}

// ---- the worker ----

bool GameManagerImplement::isPassUpdating() {
  // Besides answering, this joins a worker that has finished. AsyncPassUpdate relies on that:
  // assigning to a std::thread that is still joinable would end the program. The join also makes
  // the worker's writes visible, so a caller that gets false may use the network.
  if (!m_passWorker.joinable()) return false;
  if (!m_passWorkerDone.load(std::memory_order_acquire)) return true;
  m_passWorker.join();
  return false;
}

void GameManagerImplement::finishPassUpdate() {
  if (m_passWorker.joinable()) m_passWorker.join();
}

// The join is needed even when the worker has already finished, since destroying a joinable
// std::thread ends the program. The cancel flag stays set until AsyncPassUpdate clears it for the
// next run.
void GameManagerImplement::stopPassUpdate() {
  if (!m_passWorker.joinable()) return;
  m_passCancel.store(true, std::memory_order_release);
  m_passWorker.join();
}

// Runs from 0 to 1 and may be read while the worker is busy. After a cancelled renewal it can stay
// below 1, so reaching 1 is not the only way a renewal ends.
float GameManagerImplement::getUpdatePercent() {
  return m_passPercent.load(std::memory_order_acquire);
}

void GameManagerImplement::AsyncPassUpdate() {
  // Both flags are set before the thread starts. Set afterwards, the false could overwrite the
  // true of a worker that finished quickly, and isPassUpdating would go on reporting a renewal
  // that has ended.
  m_passCancel.store(false);
  m_passWorkerDone.store(false);
  auto work = [this, hold = m_passWorkerHold] {
    if (hold) hold(m_passCancel);
    const bool complete = m_pass.renewal(
        [this](float value) {
          // 1 is stored below, once the worker is done.
          if (value < 1.0f) m_passPercent.store(value, std::memory_order_release);
        },
        1, &m_passCancel);
    // Done goes up before the 1: whoever reads 1 from getUpdatePercent then also finds
    // isPassUpdating false. Swapped, a reader could see 1 and still have its queries refused.
    m_passWorkerDone.store(true, std::memory_order_release);
    if (complete) m_passPercent.store(1.0f, std::memory_order_release);
  };
  try {
    // Passed as a copy, not moved, because the handler below still needs work when the thread
    // cannot start.
    m_passWorker = std::thread(work);
  } catch (const std::system_error&) {
    // No thread to be had: the renewal is short enough to run here.
    engine::log(engine::LogLevel::Warning, "path network: no worker thread, renewing in place");
    work();
  }
}

// ---- the build ----

bool GameManagerImplement::updatePass() {
  // A running renewal is left alone and the request refused; loadNowPass cancels it instead.
  if (isPassUpdating()) return false;
  m_passPercent.store(0.0f, std::memory_order_release);
  const STATION* station = nowStation();
  const int h = station ? station->homeNum : 0;
  // For homeNum 2, w is 10 and the grid has 5 x 10 = 50 points. Index r x w + c makes row 1,
  // column 3 point 13, at the cell centre (3.5, 0, -1.5). Without a station both h and w are 0 and
  // no grid point is added.
  const int w = 5 * h;
  m_pass.create(h > 0 ? kPointsPerPiece * h : 0);
  for (int r = 0; r < kRows && w > 0; ++r) {
    for (int c = 0; c < w; ++c) {
      m_pass.addPosition({c + 0.5f, 0.0f, -(r + 0.5f)}, kGridRadius);
    }
  }

  m_passBlockers.clear();
  for (objPutBase& facility : objPutBase::List::instance()) {
    m_passBlockers.push_back({&facility, facility.getPassAABB()});
  }
  // The flag, not the list, tells isPassHitObj that the boxes are taken: a station without
  // facilities has an empty list too.
  m_passBlockersTaken = true;

  // Read before attachPassObj, so the loop covers the grid points alone and not those the
  // facilities add.
  const int n = m_pass.getPointNum();
  for (int i = 0; i < n; ++i) {
    // The last point of a row gets no link to the next index: with w = 10, point 9 ends row 0 and
    // point 10 starts row 1, at the other end of the platform.
    if ((i + 1) % w != 0 && !isPassHitObj(i, i + 1, nullptr)) m_pass.setLink(i, i + 1);
    // Each direction of a column gets a test of its own.
    if (i < n - w && !isPassHitObj(i, i + w, nullptr)) m_pass.setLinkForward(i, i + w);
    if (i - w >= 0 && !isPassHitObj(i, i - w, nullptr)) m_pass.setLinkForward(i, i - w);
  }
  // The boxes stay taken during this call, so a blocking test made while facilities attach uses
  // them too. They are dropped right after, because the entries hold plain pointers and boxes that
  // would go stale once a facility moves or is removed.
  attachPassObj();
  m_passBlockers.clear();
  m_passBlockersTaken = false;

  // Comes last: from here on the worker uses the network, and isPassUpdating keeps the queries
  // that ask it away until the worker has finished.
  AsyncPassUpdate();
  return true;
}

// Points that do not exist count as blocked. A facility passed as ignore has its own box left out
// of the test.
bool GameManagerImplement::isPassHitObj(int a, int b, const objPutBase* ignore) {
  const int n = m_pass.getPointNum();
  if (a < 0 || b < 0 || a >= n || b >= n) return true;
  const zul::math::Vector3& pa = m_pass.getPosition(a);
  const zul::math::Vector3& pb = m_pass.getPosition(b);
  const engine::Vec3 p(pa.x, kWayHeight, pa.z);
  const engine::Vec3 q(pb.x, kWayHeight, pb.z);
  const engine::Vec3 way = q - p;
  const float length = way.length();
  const engine::Ray ray(p, way);
  auto blocks = [&](const engine::AABB& box) {
    // An end inside a box blocks by itself. Otherwise the ray must meet the box no farther away
    // than q, since a ray runs on past its end: for neighbours 1 apart, a box first met at 1.5
    // leaves the way open. Two points at the same place give no direction, so only the containment
    // test counts.
    if (box.containsPoint(p) || box.containsPoint(q)) return true;
    float distance = 0.0f;
    return length > 0.0f && ray.intersects(box, &distance) && distance <= length;
  };
  if (m_passBlockersTaken) {
    for (const PassBlocker& blocker : m_passBlockers) {
      if (blocker.facility != ignore && blocks(blocker.box)) return true;
    }
    return false;
  }
  for (objPutBase& facility : objPutBase::List::instance()) {
    if (&facility != ignore && blocks(facility.getPassAABB())) return true;
  }
  return false;
}

void GameManagerImplement::attachPassObj() {
  int index = 0;
  for (objPutBase& facility : objPutBase::List::instance()) {
    // The index is given before addPassPoint runs, and getPassBindObj later compares it with a
    // point's tag to find the facility. Numbers follow the list order and are dealt anew on each
    // build.
    facility.getSTATION_OBJ().index = index++;
    facility.addPassPoint(m_pass);
  }

  DataManager* data = DataManager::getReference();
  const int door = data ? data->getUseID(kDoorUse) : 0;
  for (float x : doorPositions()) {
    const std::uint16_t p = getNearPassIndex(x, 0.0f);
    if (p != kNoPoint) m_pass.setAttribute(p, door);
  }
  // Has to come after the doors are marked, or they would be missing from the use lists.
  getPassPoint();
}

std::vector<float> GameManagerImplement::doorPositions() {
  GameStatus* status = currentStatus();
  if (!status || !nowStation()) return {};
  return traincar::doorPositions(status->getNowHomeStopLength(), status->getNowHomeTrainSize());
}

std::vector<std::uint16_t> GameManagerImplement::getDoorPointCalc() {
  std::vector<std::uint16_t> points;
  if (isPassUpdating()) return points;
  // A door without a usable point keeps its kNoPoint entry here, so entry i still belongs to door
  // i: with three doors per car, entry 4 is the second door of the second car.
  for (float x : doorPositions()) points.push_back(getNearPassIndex(x, 0.0f));
  return points;
}

void GameManagerImplement::getPassPoint() {
  DataManager* data = DataManager::getReference();
  const int uses = data ? std::max(0, data->getUseIndexMax()) : 0;
  // Starts from empty lists, so a second build does not add to the first. This also ends the life
  // of the references that getPass has handed out.
  m_useLists.assign(static_cast<std::size_t>(uses), {});
  if (!data) return;
  const int n = m_pass.getPointNum();
  for (int i = 0; i < n; ++i) {
    const int attribute = m_pass.getPoint(i).attribute;
    if (attribute == 0) continue;
    const int position = data->getUseIndex(attribute);
    if (position >= 0 && position < uses) {
      m_useLists[static_cast<std::size_t>(position)].push_back(static_cast<std::uint16_t>(i));
    }
  }
}

// ---- the files ----

bool GameManagerImplement::savePass() {
  const STATION* station = nowStation();
  // An empty network passes hasPassRoutes, as 0 equals 0, so the point count is tested as well.
  if (isPassUpdating() || !station || !hasPassRoutes() || m_pass.getPointNum() == 0) return false;
  const std::string pointName = passPointFile(station->index);
  const std::string tableName = passTableFile(station->index);
  const std::vector<std::uint8_t> points = m_pass.savePoints();
  const std::vector<std::uint8_t> table = m_pass.saveTable();
  if (table.size() > static_cast<std::size_t>(INT32_MAX)) return false;

  // The pair goes to the disk as one set (or within the set the caller has open), so new
  // points never stand beside an old table.
  core::SaveSet set;
  auto write = [](const std::string& name, const std::vector<std::uint8_t>& bytes) {
    core::FileObject file;
    return file.openTemporary(name) &&
           file.write(const_cast<std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size())) ==
               1 &&
           file.commit();
  };
  // The table is not tried once the points have failed. Either failure marks the set before
  // commit, which keeps a lone new file from replacing its half of the pair.
  if (!write(pointName, points) || !write(tableName, table)) set.fail();
  if (!set.commit()) {
    engine::log(engine::LogLevel::Warning, "path network: %s could not be written; kept the old",
                pointName.c_str());
    return false;
  }
  return true;
}

void GameManagerImplement::loadNowPass() {
  // The network is replaced whatever the files hold: a renewal of it has no use any more.
  stopPassUpdate();
  const STATION* station = nowStation();
  bool loaded = false;
  if (station) {
    core::FileObject files;
    int pointSize = 0;
    int tableSize = 0;
    // Sizes beyond the largest network are refused before a byte is read.
    const bool bounded = files.getFileSize(passPointFile(station->index)) <= kMaxPointBytes &&
                         files.getFileSize(passTableFile(station->index)) <= kMaxTableBytes;
    if (!bounded)
      engine::log(engine::LogLevel::Warning,
                  "path network: %s or %s is larger than any station's network; not read",
                  passPointFile(station->index).c_str(), passTableFile(station->index).c_str());
    const core::SharedBuffer points =
        bounded ? files.loadRaw(passPointFile(station->index), pointSize) : nullptr;
    const core::SharedBuffer table =
        bounded ? files.loadRaw(passTableFile(station->index), tableSize) : nullptr;
    loaded = points && table && pointSize > 0 && tableSize > 0 &&
             m_pass.load(points.get(), static_cast<std::size_t>(pointSize), table.get(),
                         static_cast<std::size_t>(tableSize));
    if (!loaded && (points || table)) {
      engine::log(engine::LogLevel::Warning,
                  "path network: %s and %s do not make a network; the station starts empty",
                  passPointFile(station->index).c_str(), passTableFile(station->index).c_str());
    }
  }
  // Points and table are both set to 0, so that their counts agree and no route of the station
  // before is left.
  if (!loaded) {
    m_pass.create(0);
    m_pass.PassTable::create(0);
  }
#ifdef __GLIBC__
  // The table just replaced may have been built on the path worker: the allocator keeps that
  // thread's heap (megabytes for a long station) once the table is gone, unless asked.
  malloc_trim(0);
#endif
  // Runs after a failed load as well, or the use lists would still name points of the former
  // network. No worker is started: the routes come from the table file.
  getPassPoint();
}

// ---- the queries ----

bool GameManagerImplement::hasPassRoutes() const {
  // Compares counts and nothing more. When points and table differ in number, the route queries
  // refuse instead of reading beyond the table.
  return m_pass.getTableNum() == m_pass.getPointNum();
}

bool GameManagerImplement::isPassPoint(int point) const {
  return point >= 0 && point < m_pass.getPointNum();
}

int GameManagerImplement::passWidth() {
  const STATION* station = nowStation();
  return station && station->homeNum > 0 ? 5 * station->homeNum : 0;
}

engine::Vec3 GameManagerImplement::getPassPosition(int point) {
  if (isPassUpdating() || !isPassPoint(point)) return engine::Vec3();
  return toEngine(m_pass.getPosition(point));
}

objPutBase* GameManagerImplement::getPassBindObj(int point) {
  if (isPassUpdating() || !isPassPoint(point)) return nullptr;
  const int tag = m_pass.getPoint(point).tag;
  for (objPutBase& facility : objPutBase::List::instance()) {
    if (facility.getSTATION_OBJ().index == tag) return &facility;
  }
  return nullptr;
}

std::uint16_t GameManagerImplement::getNearPassIndex(float x, float z) {
  if (isPassUpdating()) return kNoPoint;
  const int w = passWidth();
  const int n = m_pass.getPointNum();
  if (w > 0) {
    // Written so that a position that is not a number falls on the first cell.
    const float cx = x > 0.0f ? x : 0.0f;
    // Finds the cell by arithmetic instead of a search: with w = 10, x 3.7 and z -1.2 give c = 3,
    // r = 1 and point 13. Positions off the platform are clamped to its edge before the cast,
    // since a float too large for an int has no defined result.
    const int c = cx >= static_cast<float>(w) ? w - 1 : static_cast<int>(cx);
    const float cz = z <= 0.0f ? z : 0.0f;
    const int r = cz <= -static_cast<float>(kRows) ? kRows - 1 : static_cast<int>(-cz);
    const int i = r * w + c;
    if (i < n && m_pass.getPoint(i).linkNum > 0) return static_cast<std::uint16_t>(i);
  }
  return m_pass.getNearPoint({x, 0.0f, z});
}

const std::vector<std::uint16_t>* GameManagerImplement::useList(const std::string& use) {
  DataManager* data = DataManager::getReference();
  const int position = data ? data->getUseIndex(use) : -1;
  if (position < 0 || position >= static_cast<int>(m_useLists.size())) return nullptr;
  return &m_useLists[static_cast<std::size_t>(position)];
}

std::uint16_t GameManagerImplement::getNearPassIndex(const std::string& use, float x, float z) {
  if (isPassUpdating()) return 0;
  const std::vector<std::uint16_t>* list = useList(use);
  if (!list) return 0;
  // No match gives 0 here, not kNoPoint. The list is in ascending order and the length test is
  // strict, so of equally near points the lowest index wins.
  std::uint16_t best = 0;
  float bestLength = kNearLimit;
  const zul::math::Vector3 at{x, 0.0f, z};
  for (std::uint16_t p : *list) {
    if (!isPassPoint(p) || m_pass.getPoint(p).linkNum == 0) continue;
    const float length = m_pass.getLength(p, at);
    if (length < bestLength) {
      bestLength = length;
      best = p;
    }
  }
  return best;
}

bool GameManagerImplement::isPassRouteCheck(int from, int to) {
  if (isPassUpdating() || !hasPassRoutes() || !isPassPoint(from) || !isPassPoint(to)) return false;
  return m_pass.getTargetNo(from, to) != kNoPoint;
}

const std::vector<std::uint16_t>& GameManagerImplement::getPass(const std::string& use) {
  const std::vector<std::uint16_t>* list = useList(use);
  return list ? *list : noPoints();
}

const std::vector<std::uint16_t>& GameManagerImplement::getPass(int usePosition) {
  if (usePosition < 0 || usePosition >= static_cast<int>(m_useLists.size())) return noPoints();
  return m_useLists[static_cast<std::size_t>(usePosition)];
}

std::uint16_t GameManagerImplement::getPassExit(int from) {
  if (isPassUpdating()) return kNoPoint;
  const std::vector<std::uint16_t>* list = useList(kExitUse);
  if (!list || list->empty()) return kNoPoint;
  // Unreachable exits are dropped before the draw, so the rest share the chance evenly: with three
  // exits and one cut off, each of the other two gets about half.
  std::vector<std::uint16_t> reachable;
  for (std::uint16_t p : *list) {
    if (isPassRouteCheck(from, p)) reachable.push_back(p);
  }
  if (reachable.empty()) return kNoPoint;
  return reachable[m_passRand() % reachable.size()];
}

std::uint16_t GameManagerImplement::pickPass(const std::string& use) {
  if (isPassUpdating()) return 0;
  const std::vector<std::uint16_t>* list = useList(use);
  if (!list || list->empty()) return 0;
  // Draws from the whole list without a route test, unlike getPassExit.
  return (*list)[m_passRand() % list->size()];
}

std::uint16_t GameManagerImplement::getPassDoor() { return pickPass(kDoorUse); }
std::uint16_t GameManagerImplement::getPassLight() { return pickPass(kLightUse); }
std::uint16_t GameManagerImplement::getPassFence() { return pickPass(kFenceUse); }

std::uint16_t GameManagerImplement::getPassCheck(const std::string& use, int from, bool wantLit,
                                                 bool wantRain) {
  if (isPassUpdating() || !hasPassRoutes() || !isPassPoint(from)) return 0;
  const std::vector<std::uint16_t>* list = useList(use);
  if (!list || list->empty()) return 0;
  const float x = m_pass.getPosition(from).x;
  const float w = static_cast<float>(passWidth());
  // The limit grows by 1 for each unit closer to an end than 20. With w = 50, x = 5 gives 40 - 5 =
  // 35, x = 25 gives 20 and x = 45 gives 20 + (45 - 30) = 35. On a platform shorter than 40 both
  // parts can apply: w = 25 and x = 10.5 give 29.5 + 5.5 = 35.
  const float base = x >= kWalkLimit ? kWalkLimit : kWalkEndLimit - x;
  const float limit = x > w - kWalkLimit ? base + (x - (w - kWalkLimit)) : base;

  std::vector<std::uint16_t> near;
  for (std::uint16_t p : *list) {
    if (isPassPoint(p) && m_pass.getCost(from, p) <= limit) near.push_back(p);
  }
  if (near.empty()) return 0;
  // The wishes are tested on the one point drawn, without a second draw: if one of two near points
  // is lit, a lit wish is met about half the time and otherwise gives 0.
  const std::uint16_t c = near[m_passRand() % near.size()];
  const auto bits = static_cast<unsigned>(m_pass.getPoint(c).tag2);
  if (wantLit && !(bits & kLitBit)) return 0;
  if (wantRain && !(bits & kRainBit)) return 0;
  return isPassRouteCheck(from, c) ? c : 0;
}

std::uint16_t GameManagerImplement::getPassRest(int from, bool wantLit, bool wantRain) {
  return getPassCheck("休", from, wantLit, wantRain);
}
std::uint16_t GameManagerImplement::getPassDrink(int from, bool wantLit, bool wantRain) {
  return getPassCheck("飲", from, wantLit, wantRain);
}
std::uint16_t GameManagerImplement::getPassToilet(int from, bool wantLit, bool wantRain) {
  return getPassCheck("便", from, wantLit, wantRain);
}
std::uint16_t GameManagerImplement::getPassShop(int from, bool wantLit, bool wantRain) {
  return getPassCheck("店", from, wantLit, wantRain);
}
std::uint16_t GameManagerImplement::getPassRestaurant(int from, bool wantLit, bool wantRain) {
  return getPassCheck("食", from, wantLit, wantRain);
}
std::uint16_t GameManagerImplement::getPassInfo(int from, bool wantLit, bool wantRain) {
  return getPassCheck("案", from, wantLit, wantRain);
}
std::uint16_t GameManagerImplement::getPassTelephone(int from, bool wantLit, bool wantRain) {
  return getPassCheck("電", from, wantLit, wantRain);
}

void GameManagerImplement::setPassBitFlg(int point, int) {
  if (isPassUpdating() || !isPassPoint(point)) return;
  m_pass.setTag2(point, 0);
}

void GameManagerImplement::addPassBitLight(int point) {
  if (isPassUpdating() || !isPassPoint(point)) return;
  // Or-ing keeps the rain bit: a tag2 of 2 becomes 3. A second call changes nothing.
  m_pass.setTag2(point,
                 static_cast<int>(static_cast<unsigned>(m_pass.getPoint(point).tag2) | kLitBit));
}

bool GameManagerImplement::isPassBitLight(int point) {
  if (isPassUpdating() || !isPassPoint(point)) return false;
  return (static_cast<unsigned>(m_pass.getPoint(point).tag2) & kLitBit) != 0;
}

void GameManagerImplement::addPassBitRain(int point) {
  if (isPassUpdating() || !isPassPoint(point)) return;
  m_pass.setTag2(point,
                 static_cast<int>(static_cast<unsigned>(m_pass.getPoint(point).tag2) | kRainBit));
}

bool GameManagerImplement::isPassBitRain(int point) {
  if (isPassUpdating() || !isPassPoint(point)) return false;
  return (static_cast<unsigned>(m_pass.getPoint(point).tag2) & kRainBit) != 0;
}

}  // namespace game
