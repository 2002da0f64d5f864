/// @file Route following over a path network's route table.
#include "zul/PassMoveSystem.h"

#include <cstdint>

#include "zul/PassData.h"
#include "zul/Rand2.h"

namespace zul {

namespace {

bool samePosition(const math::Vector3& a, const math::Vector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

PassMoveSystem::PassMoveSystem() = default;

Rand2& PassMoveSystem::random() {
  static Rand2 generator;
  return generator;
}

void PassMoveSystem::RouteSearch(short start, short goal) {
  m_hops = 0;
  nowNo = start;
  goalNo = goal;
  if (isPoint(goal)) goalPos = passData->getPosition(goal);
  if (isPoint(start)) startPos = targetPos = passData->getPosition(start);
}

void PassMoveSystem::RouteSearch(math::Vector3 pos, short start, short goal) {
  RouteSearch(start, goal);
  startPos = pos;
}

bool PassMoveSystem::RouteSearch(math::Vector3 from, math::Vector3 to) {
  m_hops = 0;
  if (passData) passData->getNearPoint(from, to, &nowNo, &goalNo);
  goalPos = to;
  startPos = from;
  if (isPoint(nowNo)) targetPos = passData->getPosition(nowNo);
  return true;
}

bool PassMoveSystem::RouteMove(math::Vector3 pos) { return step(pos, false, 0); }

bool PassMoveSystem::RouteFuzzyMove(math::Vector3 pos, int n) { return step(pos, true, n); }

void PassMoveSystem::setTarget() {
  aheadPos = math::Vector3{targetPos.x + (targetPos.x - startPos.x),
                           targetPos.y + (targetPos.y - startPos.y),
                           targetPos.z + (targetPos.z - startPos.z)};
}

float PassMoveSystem::getInLine(const math::Vector3& a, const math::Vector3& b,
                                const math::Vector3& p) const {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  const float length2 = dx * dx + dy * dy + dz * dz;
  if (!(length2 > 0.0f)) return 1.0f;
  return (dx * (p.x - a.x) + dy * (p.y - a.y) + dz * (p.z - a.z)) / length2;
}

bool PassMoveSystem::isPoint(int no) const {
  return passData != nullptr && no >= 0 && no < passData->getPointNum();
}

// The table's next hop toward the goal, or -1 when there is none (no route, or a table that
// was not made for these points).
int PassMoveSystem::nextHop(int from) const {
  const int n = passData->getPointNum();
  if (passData->getTableNum() != n || !isPoint(goalNo)) return -1;
  const auto next = static_cast<short>(passData->getTargetNo(from, goalNo));
  return next >= 0 && next < n ? next : -1;
}

bool PassMoveSystem::step(const math::Vector3& pos, bool fuzzy, int n) {
  if (!isPoint(nowNo)) return false;
  // Reached: inside the point's disc, or at or beyond the segment's end (a segment of no
  // length counts as passed, so a route started on a point moves on at once).
  bool reached = passData->isInRadius(nowNo, pos);
  if (!reached) reached = getInLine(startPos, targetPos, pos) >= 1.0f;
  if (!reached) {
    setTarget();
    return true;
  }
  if (samePosition(targetPos, goalPos)) return false;
  if (nowNo == goalNo) {
    startPos = pos;
    targetPos = goalPos;
  } else {
    int next = nextHop(nowNo);
    // A route visits each point once at most: more hops than points means the table leads in
    // a circle (a damaged file, or self and zero-length links), and there is no route.
    if (next < 0 || ++m_hops > passData->getPointNum()) return false;
    if (fuzzy) next = detour(nowNo, next, n);
    startPos = targetPos;
    nowNo = static_cast<short>(next);
    targetPos = passData->getPosition(next);
  }
  setTarget();
  return true;
}

int PassMoveSystem::detour(int reached, int best, int n) const {
  if (best == goalNo) return best;
  const float bestCost = passData->getCost(best, goalNo);
  const std::uint64_t rarity = static_cast<std::uint64_t>(n > 0 ? n : 0) + 1;
  const PASS_POINTDATA& r = passData->getPoint(reached);
  int choice = best;
  for (int k = 0; k < PASS_POINTDATA::kLinkMax && k < r.linkNum; ++k) {
    const int e = r.link[k];
    if (!isPoint(e) || e == choice) continue;
    // Not "greater": a neighbour with no route only qualifies when the best hop has none.
    if (!(passData->getCost(e, goalNo) <= bestCost)) continue;
    if (random()() % rarity == 0) choice = e;
  }
  return choice;
}

}  // namespace zul
