/// @file Edge and side codes that views take for where an item goes or which way a stack grows.
#pragma once

namespace gc {

/// A code, not a set of flags: callers pass one value.
using PLS_POS = int;

constexpr PLS_POS PLS_LEFT = 1;
constexpr PLS_POS PLS_RIGHT = 2;
constexpr PLS_POS PLS_BOTTOM = 4;
constexpr PLS_POS PLS_TOP = 8;
constexpr PLS_POS PLS_CENTER = 16;

}  // namespace gc
