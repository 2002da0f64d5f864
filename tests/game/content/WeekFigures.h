/// @file What the seeded first week of the shipped game earns, as the week's run measures it.
#pragma once

#include <cstdint>

namespace stationtest {

/// The seed of every generator that moves the week's figures.
constexpr std::uint32_t kWeekSeed = 7u;

/// Gold gained from the first morning to the end of the seventh day change, the first day's
/// purchases already paid.
constexpr std::int64_t kWeekIncome = 602;

}  // namespace stationtest
