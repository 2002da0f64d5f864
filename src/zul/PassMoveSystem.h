/// @file Follows one route through a path network, a segment at a time, keeping the look-ahead
/// point its owner steers toward.
#pragma once

#include "zul/math/Vector.h"

namespace zul {

class PassData;
class Rand2;

class PassMoveSystem {
 public:
  PassMoveSystem();
  ~PassMoveSystem() = default;

  /// The generator of the detours, shared by every walker; seed it to repeat a run.
  static Rand2& random();

  /// Starts at point `start` toward point `goal`; the route ends on the goal point itself.
  void RouteSearch(short start, short goal);
  /// As above, but the first segment leads from `pos` to the start point.
  void RouteSearch(math::Vector3 pos, short start, short goal);
  /// From the linked point nearest `from` to the one nearest `to`, ending at `to` itself. A
  /// point number stays as it was when no point qualifies.
  bool RouteSearch(math::Vector3 from, math::Vector3 to);

  /// One step for the walker at pos: true while walking, false once the route is finished,
  /// and false as well when the table holds no route on from here, or a route of more hops
  /// than there are points (a table that leads in a circle).
  bool RouteMove(math::Vector3 pos);
  /// As RouteMove, but at each point it may turn to a neighbour whose remaining cost is no
  /// higher than the best hop's, each such neighbour with chance 1 / (n + 1).
  bool RouteFuzzyMove(math::Vector3 pos, int n);

  /// aheadPos = targetPos mirrored beyond itself from startPos.
  void setTarget();
  /// The parameter of p's projection on the line a -> b; 1.0 for a degenerate line.
  float getInLine(const math::Vector3& a, const math::Vector3& b, const math::Vector3& p) const;

  PassData* passData = nullptr;  ///< not owned; set by the owner, alive while walking
  short goalNo = -1;
  short nowNo = -1;
  math::Vector3 goalPos;
  math::Vector3 startPos;
  math::Vector3 targetPos;
  math::Vector3 aheadPos;

 private:
  bool step(const math::Vector3& pos, bool fuzzy, int n);
  bool isPoint(int no) const;
  int nextHop(int from) const;
  int detour(int reached, int best, int n) const;

  int m_hops = 0;  // points passed since the route was set
};

}  // namespace zul
