/// @file The route tables of fixed, seeded station networks are pinned by a hash: a change to the
/// search that moves any cost bit or next hop shows here, and so does a thread count that
/// changes the result.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#include "support/PassNetworks.h"
#include "zul/PassData.h"

namespace {

/// FNV-1a over every cell's cost bits and next hop, row by row.
std::uint64_t tableHash(const zul::PassData& data) {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  };
  const int n = data.getTableNum();
  for (int s = 0; s < n; ++s) {
    const zul::PASS_TABLEDATA* row = data.getRow(s);
    for (int g = 0; g < n; ++g) {
      std::uint32_t bits;
      std::memcpy(&bits, &row[g].cost, sizeof bits);
      mix(bits);
      mix(static_cast<std::uint32_t>(static_cast<std::int32_t>(row[g].targetNo)));
    }
  }
  return h;
}

TEST(PassDataDeterminism, SeededStationTablesHaveThePinnedHashOnAnyThreadCount) {
  struct Case {
    int homeNum;
    int facilities;
    unsigned seed;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {7, 3, 1, 0x085a0bc04029b529ull},
      {13, 6, 3, 0x81c6f91aec65b54bull},
      {25, 12, 4, 0x18b167ab68d41dbfull},
  };
  for (const Case& c : cases) {
    for (unsigned threads : {1u, 2u, 3u, 8u}) {
      zul::PassData data;
      stationtest::buildStation(data, c.homeNum, c.facilities, c.seed);
      std::atomic<float> percent{0.0f};
      data.renewal(percent, threads);
      EXPECT_EQ(tableHash(data), c.expected)
          << "station " << c.homeNum << "x" << c.facilities << " seed " << c.seed << " on "
          << threads << " thread(s): 0x" << std::hex << tableHash(data);
    }
  }
}

}  // namespace
