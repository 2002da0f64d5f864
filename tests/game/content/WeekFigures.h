/// @file What the seeded first week of the shipped game earns, as the week's run measures it.
#pragma once

#include <cstdint>

namespace stationtest {

/// The seed of every generator that moves the week's figures: a week of middling luck (its
/// first days' random shares are neither the lowest nor the highest) and no rain.
constexpr std::uint32_t kWeekSeed = 26u;

/// Gold gained from the first morning to the end of the seventh day change, the first day's
/// purchases already paid: the guests' pay and the facilities' together, what the week spent on
/// the way counted back in.
constexpr std::int64_t kWeekIncome = 1750;

}  // namespace stationtest
