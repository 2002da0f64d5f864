/// @file A path network: the point list together with the route table computed for it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "zul/PassPoint.h"
#include "zul/PassTable.h"
#include "zul/math/Vector.h"

namespace zul {

/// The point operations apply to the network directly; its table is reached as the object's
/// PassTable (getCost, getTargetNo, getRow).
class PassData : public PassPoint, public PassTable {
 public:
  /// Receives the progress of a route computation, from 0 up to exactly 1.0 at the end.
  using Progress = std::function<void(float)>;

  /// Empties the point list and reserves room for n points; the table stays until renewal.
  void create(int n);
  /// Links a and b both ways, adding only the directions that are missing.
  void setLink(int a, int b);
  void setLinkForward(int a, int b);

  /// Nearest point with at least one link, closer than 100000; lower index on a tie; 0xFFFF
  /// when none qualifies.
  unsigned short getNearPoint(math::Vector3 pos) const;
  /// The same search for two positions; an output is written only when a point qualifies.
  void getNearPoint(math::Vector3 a, math::Vector3 b, short* nearA, short* nearB) const;

  using PassPoint::renewal;
  /// Recomputes the link costs and the whole route table. Rows are computed on `threads`
  /// threads (0: one per hardware thread) with the same result whatever the count. The last
  /// write is 1.0 with release ordering, after every table write: a reader that sees 1.0 with
  /// an acquire load may use the network. With one thread the progress before start point s is
  /// s / N; with more it counts the finished rows.
  void renewal(std::atomic<float>& percent, unsigned threads = 0);
  /// The same, reporting progress to a function (called from one thread at a time). A cancel
  /// flag, when given, is looked at before every row: once it is set the computation stops,
  /// leaving the table incomplete, the progress short of 1.0 and the result false. True when
  /// the table was completed.
  bool renewal(const Progress& progress, unsigned threads,
               const std::atomic<bool>* cancel = nullptr);

  /// The depth-first route search with strict pruning that defines the table, start point by
  /// start point; kept to check and measure renewal against. Far slower.
  void renewalReference(std::atomic<float>& percent);
  /// One depth-first search of renewalReference: extends the route from start with first hop
  /// `first` that has reached `cur` with length `cost`. Runs on an explicit stack, visiting
  /// links in the same order as the recursive search, so any depth fits.
  void makeRouteGuide(int start, int first, int cur, float cost);

  /// Replaces points and table from the bytes of a points file and of its table file, which
  /// must hold the N x N cells of those N points. Both are outside input and are checked as a
  /// whole first: an empty or bad points file, or a missing, short, long or bad table file,
  /// changes nothing and returns false, leaving the caller to rebuild the network.
  [[nodiscard]] bool load(const std::uint8_t* points, std::size_t pointSize,
                          const std::uint8_t* table, std::size_t tableSize);
};

}  // namespace zul
