#include "zul/PassData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "support/PassNetworks.h"

namespace {

using zul::math::Vector3;

std::uint32_t bitsOf(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

bool isFresh(const zul::PassData& d, int s, int g) {
  return bitsOf(d.getCost(s, g)) == 0x7F7FFFFFu && d.getTargetNo(s, g) == 0xFFFF;
}

TEST(PassData, NearPointPrefersLinkedPointsAndTheLowerIndex) {
  zul::PassData d;
  EXPECT_EQ(d.getNearPoint({0, 0, 0}), 0xFFFF);
  d.addPosition({0, 0, 0}, 0.2f);   // 0: nearest, but without links
  d.addPosition({-1, 0, 0}, 0.2f);  // 1
  d.addPosition({1, 0, 0}, 0.2f);   // 2: as near as 1
  d.addPosition({5, 0, 0}, 0.2f);   // 3
  d.setLink(1, 2);
  d.setLinkForward(3, 1);
  EXPECT_EQ(d.getNearPoint({0, 0, 0}), 1);
  EXPECT_EQ(d.getNearPoint({4, 0, 0}), 3);
  EXPECT_EQ(d.getNearPoint({100005, 0, 0}), 0xFFFF);  // exactly 100000 from point 3

  short a = 42, b = 43;
  d.getNearPoint(Vector3{0.9f, 0, 0}, Vector3{0, 0, 200000}, &a, &b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 43);  // nothing qualified: left as it was
}

TEST(PassData, SetLinkAddsOnlyTheMissingDirection) {
  zul::PassData d;
  for (int i = 0; i < 3; ++i) d.addPosition({static_cast<float>(i), 0, 0}, 0.2f);
  d.setLinkForward(0, 1);
  d.setLink(0, 1);
  d.setLink(1, 2);
  EXPECT_EQ(d.getPoint(0).linkNum, 1);
  EXPECT_EQ(d.getLinkNo(1, 0), 0);
  EXPECT_EQ(d.getLinkNo(1, 1), 2);
}

// Both route computations must give these tables; the reference defines them.
enum class Search { kFast, kFastThreads, kReference };

void compute(zul::PassData& d, Search how) {
  std::atomic<float> percent{0.0f};
  if (how == Search::kReference) {
    d.renewalReference(percent);
  } else {
    d.renewal(percent, how == Search::kFast ? 1u : 3u);
  }
  EXPECT_EQ(percent.load(std::memory_order_acquire), 1.0f);
}

class PassDataRoutes : public ::testing::TestWithParam<Search> {};

TEST_P(PassDataRoutes, ThreePointsInALine) {
  zul::PassData d;
  d.addPosition({0, 0, 0}, 0.2f);     // a
  d.addPosition({3, 0, 4}, 0.2f);     // b, 5 from a
  d.addPosition({3, 0, 6.5f}, 0.2f);  // c, 2.5 from b
  d.setLink(0, 1);
  d.setLink(1, 2);
  compute(d, GetParam());
  EXPECT_EQ(d.getCost(0, 1), 5.0f);
  EXPECT_EQ(d.getTargetNo(0, 1), 1);
  EXPECT_EQ(d.getCost(0, 2), 7.5f);
  EXPECT_EQ(d.getTargetNo(0, 2), 1);
  EXPECT_EQ(d.getTargetNo(2, 0), 1);
  EXPECT_TRUE(isFresh(d, 0, 0));
  EXPECT_TRUE(isFresh(d, 1, 1));

  zul::PassData oneWay;
  oneWay.addPosition({0, 0, 0}, 0.2f);
  oneWay.addPosition({1, 0, 0}, 0.2f);
  oneWay.setLinkForward(0, 1);
  compute(oneWay, GetParam());
  EXPECT_EQ(oneWay.getTargetNo(0, 1), 1);
  EXPECT_TRUE(isFresh(oneWay, 1, 0));
}

TEST_P(PassDataRoutes, TiesGoToTheEarlierLinkButADirectLinkAlwaysWins) {
  // s links x first, then y; x -> y is as long as s -> y, and z lies beyond y.
  zul::PassData d;
  const int s = d.addPosition({0, 0, 0}, 0.2f);
  const int x = d.addPosition({1, 0, 0}, 0.2f);
  const int y = d.addPosition({2, 0, 0}, 0.2f);
  const int z = d.addPosition({3, 0, 0}, 0.2f);
  const int w = d.addPosition({1, 0, 1}, 0.2f);
  d.setLinkForward(s, x);
  d.setLinkForward(s, y);
  d.setLinkForward(s, w);
  d.setLink(x, y);
  d.setLink(y, z);
  d.setLinkForward(x, w);
  d.setLinkForward(w, s);  // links back to the start are never followed
  compute(d, GetParam());
  EXPECT_EQ(d.getTargetNo(s, y), y);  // reset to the direct link although x reached it first
  EXPECT_EQ(d.getCost(s, y), 2.0f);
  EXPECT_EQ(d.getTargetNo(s, z), x);  // via y is only as good
  EXPECT_EQ(d.getCost(s, z), 3.0f);
  EXPECT_EQ(d.getTargetNo(s, w), w);
  EXPECT_TRUE(isFresh(d, s, s));
  EXPECT_EQ(d.getTargetNo(w, x), s);
}

TEST_P(PassDataRoutes, UnlinkedTargetsAndSelfLinks) {
  zul::PassData d;
  d.addPosition({0, 0, 0}, 0.2f);
  d.addPosition({2, 0, 0}, 0.2f);
  d.addPosition({4, 0, 0}, 0.2f);  // links out, nothing links to it
  d.setLinkForward(0, 0);          // writes the diagonal
  d.setLink(0, 1);
  d.setLinkForward(2, 1);
  compute(d, GetParam());
  EXPECT_EQ(d.getCost(0, 0), 0.0f);
  EXPECT_EQ(d.getTargetNo(0, 0), 0);
  EXPECT_EQ(d.getTargetNo(2, 0), 1);
  EXPECT_EQ(d.getCost(2, 0), 4.0f);
  EXPECT_TRUE(isFresh(d, 0, 2));
  EXPECT_TRUE(isFresh(d, 1, 2));
}

TEST_P(PassDataRoutes, FollowingNextHopsRealisesTheCost) {
  zul::PassData d;
  stationtest::buildStation(d, 2, 2, 9);
  compute(d, GetParam());
  const int n = d.getPointNum();
  for (int s = 0; s < n; ++s) {
    for (int g = 0; g < n; ++g) {
      if (s == g || d.getTargetNo(s, g) == 0xFFFF) continue;
      float walked = 0.0f;
      int at = s, hops = 0;
      while (at != g && hops++ < n) {
        const int next = d.getTargetNo(at, g);
        walked += zul::PassDistance(d.getPosition(at), d.getPosition(next));
        at = next;
      }
      ASSERT_EQ(at, g) << s << " -> " << g;
      EXPECT_NEAR(walked, d.getCost(s, g), 1e-3f) << s << " -> " << g;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Searches, PassDataRoutes,
                         ::testing::Values(Search::kFast, Search::kFastThreads,
                                           Search::kReference));

TEST(PassData, ProgressRunsFromZeroToExactlyOne) {
  zul::PassData d;
  stationtest::buildStationGrid(d, 1, {});
  const int n = d.getPointNum();
  for (unsigned threads : {1u, 4u}) {
    std::vector<float> seen;
    d.renewal([&](float v) { seen.push_back(v); }, threads);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(n) + 1) << threads;
    for (int s = 0; s < n; ++s) {
      EXPECT_EQ(seen[s], static_cast<float>(s) / static_cast<float>(n)) << threads;
    }
    EXPECT_EQ(seen.back(), 1.0f);
  }

  zul::PassData empty;
  std::vector<float> seen;
  empty.renewal([&](float v) { seen.push_back(v); }, 1);
  EXPECT_EQ(seen, std::vector<float>{1.0f});
  EXPECT_EQ(empty.getTableNum(), 0);
}

TEST(PassData, CancelStopsBeforeTheNextRowAndNeverReportsOne) {
  zul::PassData d;
  stationtest::buildStationGrid(d, 1, {});
  for (unsigned threads : {1u, 4u}) {
    std::atomic<bool> cancel{false};
    std::vector<float> seen;
    // Set from inside the computation, as a thread that wants the network back would.
    const bool done = d.renewal(
        [&](float v) {
          seen.push_back(v);
          if (seen.size() == 3) cancel.store(true);
        },
        threads, &cancel);
    EXPECT_FALSE(done) << threads;
    ASSERT_FALSE(seen.empty());
    EXPECT_LT(seen.back(), 1.0f) << threads;
    if (threads == 1) {
      EXPECT_EQ(seen.size(), 3u);
    }
  }
  std::atomic<bool> cancel{false};
  EXPECT_TRUE(d.renewal([](float) {}, 1, &cancel));
}

TEST(PassData, LoadTakesPointsAndTableTogetherOrNothing) {
  zul::PassData saved;
  stationtest::buildStation(saved, 1, 1, 3);
  std::atomic<float> percent{0.0f};
  saved.renewal(percent, 1);
  const std::vector<std::uint8_t> points = saved.savePoints();
  const std::vector<std::uint8_t> table = saved.saveTable();

  zul::PassData loaded;
  ASSERT_TRUE(loaded.load(points.data(), points.size(), table.data(), table.size()));
  EXPECT_EQ(loaded.savePoints(), points);
  EXPECT_EQ(loaded.saveTable(), table);

  // A bad table, or no points at all, leaves the network as it was.
  std::vector<std::uint8_t> badTable = table;
  badTable[8 * 3 + 4] = 0x40;
  EXPECT_FALSE(loaded.load(points.data(), 136, badTable.data(), badTable.size()));
  EXPECT_FALSE(loaded.load(points.data(), 135, table.data(), table.size()));
  EXPECT_EQ(loaded.savePoints(), points);
  EXPECT_EQ(loaded.saveTable(), table);

  // Without its whole table file nothing loads: the table is sized by what the file holds.
  EXPECT_FALSE(loaded.load(points.data(), points.size(), nullptr, 0));
  EXPECT_FALSE(loaded.load(points.data(), points.size(), table.data(), table.size() - 8));
  EXPECT_EQ(loaded.saveTable(), table);
}

TEST(PassData, AHugePointsFileWithASmallTableAllocatesNoTable) {
  // 32,767 points would want 8.6 GB of table; a file of three cells must not make one.
  const std::vector<std::uint8_t> points(32767 * zul::PassPoint::kRecordSize, 0);
  const std::vector<std::uint8_t> table(24, 0);
  zul::PassData loaded;
  EXPECT_FALSE(loaded.load(points.data(), points.size(), table.data(), table.size()));
  EXPECT_EQ(loaded.getPointNum(), 0);
  EXPECT_EQ(loaded.getTableNum(), 0);
}

}  // namespace
