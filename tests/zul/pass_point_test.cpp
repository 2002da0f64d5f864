/*
 * Pins down a list of route points with their links, and the bytes it is saved as. Points are
 * numbered in the order they are added, and a link is a slot holding a target number, with cost
 * and status kept in parallel slots. The file tests share one sample list, save it as 136-byte
 * records, then load it back whole, cut short or damaged. A load replaces the whole list or, if it
 * is refused, leaves the old one in place.
 */
#include "zul/PassPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using zul::math::Vector3;

TEST(PassPoint, AddPositionAppendsAnUnlinkedPoint) {
  zul::PassPoint points;
  points.create(4);
  EXPECT_EQ(points.addPosition({1, 2, 3}, 0.5f), 0);
  EXPECT_EQ(points.addPosition({4, 5, 6}, 0.2f), 1);
  const zul::PASS_POINTDATA& p = points.getPoint(1);
  EXPECT_EQ(p.radius, 0.2f);
  EXPECT_EQ(p.pos.z, 6.0f);
  EXPECT_EQ(p.linkNum, 0);
  EXPECT_EQ(p.attribute, 0);
  EXPECT_EQ(p.padding, 0);
  // The argument is not a number of points: after create(4) the first index was still 0, and
  // calling create() again drops the points already added.
  points.create(1);
  EXPECT_EQ(points.getPointNum(), 0);
}

TEST(PassPoint, LinksAreOneWayUniqueAndAtMostTen) {
  zul::PassPoint points;
  for (int i = 0; i < 12; ++i) points.addPosition({static_cast<float>(i), 0, 0}, 0.2f);
  points.addLink(0, 1);
  points.addLink(0, 1);
  EXPECT_EQ(points.getPoint(0).linkNum, 1);
  EXPECT_EQ(points.getPoint(1).linkNum, 0);
  // Target 1 already holds slot 0, so targets 2 to 10 fill slots 1 to 9 and target 11 finds no
  // room.
  for (int i = 2; i < 12; ++i) points.addLink(0, i);  // the eleventh link is dropped
  EXPECT_EQ(points.getPoint(0).linkNum, 10);
  EXPECT_EQ(points.getLinkNo(0, 9), 10);
  EXPECT_EQ(points.getLinkNo(0, 10), 0xFFFF);
  EXPECT_EQ(points.getLinkNo(1, 0), 0xFFFF);  // k == linkNum
  EXPECT_EQ(points.getLinkCost(1, 0), -1.0f);
}

TEST(PassPoint, RenewalReplacesLinkCostsByDistances) {
  zul::PassPoint points;
  points.addPosition({1, 0, 1}, 0.2f);
  points.addPosition({4, 4, 1}, 0.2f);
  points.addLink(0, 1);
  // Plants a wrong cost, so that the 5 below can only come from renewal(): the points differ by
  // (3, 4, 0), which has length 5.
  points.setLinkCost(0, 0, 99.0f);
  EXPECT_EQ(points.getLinkCost(0, 0), 99.0f);
  points.renewal();
  EXPECT_EQ(points.getLinkCost(0, 0), 5.0f);
}

TEST(PassPoint, RadiusTestIsStrictAndStatusBitsToggle) {
  zul::PassPoint points;
  points.addPosition({0, 0, 0}, 5.0f);
  // onEdge is exactly 5 away, equal to the radius, and so counts as outside; inside is about 4.92
  // away.
  Vector3 onEdge{3, 4, 0}, inside{3, 3.9f, 0};
  EXPECT_EQ(points.getLength(0, onEdge), 5.0f);
  EXPECT_FALSE(points.isInRadius(0, onEdge));
  EXPECT_TRUE(points.isInRadius(0, inside));

  // The bits go from 0x5 to 0x7, and clearing 0x1 leaves 0x6. Slot 3 takes them although the point
  // has no links.
  points.setLinkStatus(0, 3, 0x5u, true);
  points.setLinkStatus(0, 3, 0x2u, true);
  points.setLinkStatus(0, 3, 0x1u, false);
  EXPECT_EQ(points.getPoint(0).linkStatus[3], 0x6u);
}

// One point with a distinct value in every field, and the record bytes it must give.
zul::PassPoint samplePoints() {
  zul::PassPoint points;
  points.addPosition({1.0f, -2.0f, 0.5f}, 0.25f);
  points.addPosition({0, 0, 0}, 0.2f);
  points.addLink(0, 1);
  points.addLink(0, 0);
  points.setLinkCost(0, 1, 2.0f);
  // Slot 9 is the last status word and lies beyond the two links in use, yet its value must still
  // reach the file.
  points.setLinkStatus(0, 9, 0xA1B2C3D4u, true);
  points.setAttribute(0, -2);
  points.setInArea(0, 0x01020304u);
  points.setTag(0, 7);
  points.setTag2(0, 3);
  return points;
}

std::uint32_t word(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The top byte is widened to unsigned before the shift, because a byte promotes to int and 0x80
  // or more shifted by 24 would run into the sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

TEST(PassPointFile, RecordIsLittleEndianFieldByField) {
  const std::vector<std::uint8_t> bytes = samplePoints().savePoints();
  ASSERT_EQ(bytes.size(), 2 * zul::PassPoint::kRecordSize);
  EXPECT_EQ(word(bytes, 0), 0x3E800000u);   // radius 0.25
  EXPECT_EQ(word(bytes, 8), 0xC0000000u);   // y -2.0
  EXPECT_EQ(word(bytes, 12), 0x3F000000u);  // z 0.5
  EXPECT_EQ(bytes[16], 2);                  // linkNum
  EXPECT_EQ(bytes[17], 0);
  EXPECT_EQ(bytes[18], 1);                   // link[0]
  EXPECT_EQ(bytes[20], 0);                   // link[1]
  // Ten 2-byte links starting at 18 end at 38, so two padding bytes put the first cost at 40 and
  // linkCost[1] at 44.
  EXPECT_EQ(bytes[38] | bytes[39], 0);       // padding
  EXPECT_EQ(word(bytes, 44), 0x40000000u);   // linkCost[1] 2.0
  EXPECT_EQ(word(bytes, 116), 0xA1B2C3D4u);  // linkStatus[9]
  EXPECT_EQ(word(bytes, 120), 0xFFFFFFFEu);  // attribute -2
  EXPECT_EQ(word(bytes, 124), 0x01020304u);
  EXPECT_EQ(word(bytes, 128), 7u);
  EXPECT_EQ(word(bytes, 132), 3u);
}

TEST(PassPointFile, RoundTripAndPartialRecords) {
  const std::vector<std::uint8_t> bytes = samplePoints().savePoints();
  zul::PassPoint loaded;
  ASSERT_TRUE(loaded.loadPoints(bytes.data(), bytes.size()));
  EXPECT_EQ(loaded.savePoints(), bytes);

  // Only whole records count: 273 bytes are two points, the second record and one byte more
  // are one point, 135 bytes none.
  std::vector<std::uint8_t> longer = bytes;
  longer.push_back(0xEE);
  ASSERT_TRUE(loaded.loadPoints(longer.data(), longer.size()));
  EXPECT_EQ(loaded.getPointNum(), 2);
  // The second record has no links, so it is valid as a file of its own; the first one links to
  // point 1, which a one-point file does not have.
  std::vector<std::uint8_t> one(bytes.begin() + 136, bytes.end());
  one.push_back(0);
  ASSERT_TRUE(loaded.loadPoints(one.data(), one.size()));
  EXPECT_EQ(loaded.getPointNum(), 1);
  // Too few bytes for one record is still a successful load, and it empties the list.
  ASSERT_TRUE(loaded.loadPoints(bytes.data(), 135));
  EXPECT_EQ(loaded.getPointNum(), 0);
}

TEST(PassPointFile, BadRecordRejectsTheWholeFile) {
  struct Case {
    const char* what;
    std::size_t offset;
    std::vector<std::uint8_t> value;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto f32 = [](float v) {
    std::vector<std::uint8_t> b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
  };
  // Each value overwrites bytes of the first record. The count at 16 becomes one more than the ten
  // slots, link[0] at 18 becomes -2, just below the permitted -1, and link[1] at 20 names point 2
  // where only 0 and 1 exist.
  const Case cases[] = {
      {"eleven links", 16, {11, 0}},
      {"link below the range", 18, {0xFE, 0xFF}},
      {"link to the third point of two", 18 + 2, {2, 0}},
      {"radius not a number", 0, f32(nan)},
      {"infinite x", 4, f32(inf)},
      {"infinite z", 12, f32(-inf)},
  };
  const std::vector<std::uint8_t> good = samplePoints().savePoints();
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bad = good;
    std::copy(c.value.begin(), c.value.end(), bad.begin() + static_cast<long>(c.offset));
    // Starts from a list with one recognisable point, so a load that failed only after changing
    // something would show.
    zul::PassPoint kept;
    kept.addPosition({9, 9, 9}, 1.0f);
    EXPECT_FALSE(kept.loadPoints(bad.data(), bad.size())) << c.what;
    EXPECT_EQ(kept.getPointNum(), 1) << c.what;
    EXPECT_EQ(kept.getPosition(0).x, 9.0f) << c.what;
  }
  // A link of -1 inside the count is no point, which the route search stops at.
  std::vector<std::uint8_t> open = good;
  // Both bytes must be 0xFF to make the 16-bit value -1.
  open[18] = 0xFF;
  open[19] = 0xFF;
  zul::PassPoint withGap;
  ASSERT_TRUE(withGap.loadPoints(open.data(), open.size()));
  EXPECT_EQ(withGap.getLinkNo(0, 0), 0xFFFF);
  // Entries beyond linkNum are not links and are not checked.
  std::vector<std::uint8_t> spare = good;
  spare[18 + 2 * 5] = 0x77;
  zul::PassPoint loaded;
  EXPECT_TRUE(loaded.loadPoints(spare.data(), spare.size()));
}

TEST(PassPointFile, MoreThan32767PointsAreRefused) {
  // All-zero records are valid points without links, so only their number can cause the refusal.
  // The limit, 32767, is the largest signed 16-bit value.
  const std::vector<std::uint8_t> many(32768 * zul::PassPoint::kRecordSize, 0);
  zul::PassPoint points;
  EXPECT_FALSE(points.loadPoints(many.data(), many.size()));
  EXPECT_TRUE(points.loadPoints(many.data(), many.size() - zul::PassPoint::kRecordSize));
  EXPECT_EQ(points.getPointNum(), 32767);
}

}  // namespace
