// The fast route table against the depth-first search that defines it: every cost bit and
// every next hop, the untouched cells and the diagonal included, on station-shaped grids and
// on random networks.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/PassNetworks.h"
#include "zul/PassData.h"

namespace {

struct Network {
  std::string name;
  std::function<void(zul::PassData&)> build;
  int rowStep;  // compare every rowStep-th row: the reference is slow on the largest networks
};

void PrintTo(const Network& n, std::ostream* os) { *os << n.name; }

std::uint32_t bitsOf(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// The reference table, for every rowStep-th start point only: the depth-first search is
// independent per start point, so a row computed alone is the row of the whole table.
void referenceRows(zul::PassData& data, int rowStep) {
  if (rowStep == 1) {
    std::atomic<float> percent{0.0f};
    data.renewalReference(percent);
    return;
  }
  const int n = data.getPointNum();
  data.zul::PassTable::create(n);
  data.zul::PassPoint::renewal();
  for (int s = 0; s < n; s += rowStep) {
    for (int k = 0; k < data.getPoint(s).linkNum; ++k) {
      const int b = data.getLinkNo(s, k);
      data.setCost(s, b, static_cast<short>(b), data.getLinkCost(s, k));
      data.makeRouteGuide(s, b, b, data.getLinkCost(s, k));
    }
  }
}

::testing::AssertionResult sameRows(const zul::PassData& want, const zul::PassData& got,
                                    int rowStep) {
  const int n = want.getPointNum();
  if (got.getTableNum() != n || want.getTableNum() != n) {
    return ::testing::AssertionFailure() << "table sizes " << want.getTableNum() << " and "
                                         << got.getTableNum() << " for " << n << " points";
  }
  int differences = 0;
  std::string report;
  for (int s = 0; s < n; s += rowStep) {
    const zul::PASS_TABLEDATA* a = want.getRow(s);
    const zul::PASS_TABLEDATA* b = got.getRow(s);
    for (int g = 0; g < n; ++g) {
      if (bitsOf(a[g].cost) == bitsOf(b[g].cost) && a[g].targetNo == b[g].targetNo &&
          b[g].padding == 0) {
        continue;
      }
      if (++differences <= 5) {
        report += "\n  cell (" + std::to_string(s) + ", " + std::to_string(g) + "): want " +
                  std::to_string(a[g].cost) + " via " + std::to_string(a[g].targetNo) + ", got " +
                  std::to_string(b[g].cost) + " via " + std::to_string(b[g].targetNo);
      }
    }
  }
  if (differences == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences << " cells differ" << report;
}

class PassDataIdentity : public ::testing::TestWithParam<Network> {};

TEST_P(PassDataIdentity, FastTableEqualsDepthFirstSearch) {
  const Network& net = GetParam();
  zul::PassData reference;
  net.build(reference);
  referenceRows(reference, net.rowStep);
  for (unsigned threads : {1u, 4u}) {
    zul::PassData fast;
    net.build(fast);
    std::atomic<float> percent{0.0f};
    fast.renewal(percent, threads);
    EXPECT_EQ(percent.load(std::memory_order_acquire), 1.0f);
    EXPECT_TRUE(sameRows(reference, fast, net.rowStep)) << "on " << threads << " thread(s)";
  }
}

Network grid(int homeNum) {
  return {"grid" + std::to_string(homeNum),
          [homeNum](zul::PassData& d) { stationtest::buildStationGrid(d, homeNum, {}); }, 1};
}

Network station(int homeNum, int facilities, unsigned seed, int rowStep) {
  return {"station" + std::to_string(homeNum) + "x" + std::to_string(facilities) + "s" +
              std::to_string(seed),
          [=](zul::PassData& d) { stationtest::buildStation(d, homeNum, facilities, seed); },
          rowStep};
}

Network random(int points, unsigned seed, int rowStep) {
  return {"random" + std::to_string(points) + "s" + std::to_string(seed),
          [=](zul::PassData& d) { stationtest::buildRandomNetwork(d, points, seed); }, rowStep};
}

// The three station sizes as plain grids; facilities (boxes that cut links, entrance points
// off the grid with diagonal links) on small and full-size stations; random networks up to a
// thousand points with duplicated, collinear and raised positions, one-way and self links.
INSTANTIATE_TEST_SUITE_P(
    Networks, PassDataIdentity,
    ::testing::Values(grid(7), grid(13), grid(25), station(2, 2, 7, 1), station(3, 4, 5, 1),
                      station(7, 3, 1, 1), station(7, 6, 2, 1), station(13, 6, 3, 1),
                      station(25, 12, 4, 5), random(12, 1, 1), random(40, 2, 1), random(40, 3, 1),
                      random(150, 4, 1), random(400, 5, 1), random(1000, 6, 25)),
    [](const ::testing::TestParamInfo<Network>& test) { return test.param.name; });

}  // namespace
