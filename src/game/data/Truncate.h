/// @file Float to integer truncation that stays defined for any value: the figures of the
/// economy are read from save files, so a huge or broken one must not make the cast undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

/// Toward zero, as a cast does; not a number gives 0 and anything out of range the nearest end.
template <class Int, class Real>
Int truncTo(Real value) {
  if (std::isnan(value)) return 0;
  // The bounds as Real: the upper one rounds up to a power of two, which is out of range itself.
  const Real low = static_cast<Real>(std::numeric_limits<Int>::min());
  const Real high = static_cast<Real>(std::numeric_limits<Int>::max());
  if (value <= low) return std::numeric_limits<Int>::min();
  if (value >= high) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

inline int truncInt(float value) { return truncTo<int>(value); }
inline std::int64_t truncInt64(float value) { return truncTo<std::int64_t>(value); }
inline std::int64_t truncInt64(double value) { return truncTo<std::int64_t>(value); }

}  // namespace game
