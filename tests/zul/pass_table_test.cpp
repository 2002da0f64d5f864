/*
 * Checks the square cost table in memory and in its saved byte form. The tests fill a table
 * through setCost and read it back through the getters, or take the bytes from saveTable and hand
 * them to loadTable. The rejecting cases first put a recognisable 1x1 table in place, so that a
 * failed load that touched it would show.
 */
#include "zul/PassTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::uint32_t bitsOf(float v) {
  std::uint32_t b;
  // The copy gives the exact bit pattern without breaking the aliasing rules.
  std::memcpy(&b, &v, sizeof b);
  return b;
}

bool isFresh(const zul::PassTable& t, int s, int g) {
  // A fresh cell holds the largest finite float as its cost, bits 0x7F7FFFFF, and 0xFFFF as its
  // target.
  return bitsOf(t.getCost(s, g)) == 0x7F7FFFFFu && t.getTargetNo(s, g) == 0xFFFF;
}

TEST(PassTable, CellsStartFreshAndResetKeepsTheSize) {
  zul::PassTable table;
  table.create(3);
  EXPECT_EQ(table.getTableNum(), 3);
  EXPECT_TRUE(isFresh(table, 2, 1));
  table.setCost(2, 1, 0, 1.5f);
  EXPECT_EQ(table.getCost(2, 1), 1.5f);
  EXPECT_EQ(table.getTargetNo(2, 1), 0);
  EXPECT_EQ(table.getRow(2)[1].cost, 1.5f);
  table.reset();
  EXPECT_EQ(table.getTableNum(), 3);
  EXPECT_TRUE(isFresh(table, 2, 1));
  EXPECT_TRUE(isFresh(table, 3, 0));  // outside the table
}

TEST(PassTableFile, CellIsLittleEndianWithZeroPadding) {
  zul::PassTable table;
  table.create(2);
  table.setCost(0, 1, 1, 2.0f);
  const std::vector<std::uint8_t> bytes = table.saveTable();
  ASSERT_EQ(bytes.size(), 32u);
  const std::vector<std::uint8_t> fresh = {0xFF, 0xFF, 0x7F, 0x7F, 0xFF, 0xFF, 0, 0};
  const std::vector<std::uint8_t> cell01 = {0, 0, 0, 0x40, 1, 0, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8), fresh);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 8, bytes.begin() + 16), cell01);
}

TEST(PassTableFile, OnlyAFileOfExactlyNxNCellsLoads) {
  zul::PassTable source;
  source.create(2);
  source.setCost(0, 0, 0, 0.5f);
  source.setCost(0, 1, 1, 1.0f);
  source.setCost(1, 0, 0, 2.0f);
  source.setCost(1, 1, 1, 3.0f);
  std::vector<std::uint8_t> bytes = source.saveTable();
  // Eight spare bytes let the 40-byte case below point at real memory.
  bytes.resize(bytes.size() + 8, 0x55);

  zul::PassTable table;
  table.create(1);
  table.setCost(0, 0, 0, 4.0f);
  // For n = 2 these are nothing, three cells, one byte short of four cells, and five cells.
  for (std::size_t size : {std::size_t(0), std::size_t(24), std::size_t(31), std::size_t(40)}) {
    EXPECT_FALSE(table.loadTable(bytes.data(), size, 2)) << size;
    EXPECT_EQ(table.getTableNum(), 1) << size;
    EXPECT_EQ(table.getCost(0, 0), 4.0f) << size;
  }
  EXPECT_FALSE(table.loadTable(nullptr, 32, 2));
  ASSERT_TRUE(table.loadTable(bytes.data(), 32, 2));
  EXPECT_EQ(table.getCost(1, 1), 3.0f);
  EXPECT_EQ(table.getTargetNo(1, 0), 0);
  EXPECT_EQ(table.getTableNum(), 2);
}

TEST(PassTableFile, NextHopOutsideThePointsRejectsTheFile) {
  zul::PassTable kept;
  kept.create(1);
  kept.setCost(0, 0, 0, 4.0f);
  for (std::uint16_t hop : {std::uint16_t(2), std::uint16_t(0xFFFE), std::uint16_t(0x8000)}) {
    std::vector<std::uint8_t> bytes(32, 0);
    // Cell (0, 1) starts at byte 8 and its target at byte 12, low byte first, so 0x8000 is stored
    // as 0, 0x80.
    bytes[8 + 4] = static_cast<std::uint8_t>(hop);
    bytes[8 + 5] = static_cast<std::uint8_t>(hop >> 8);
    EXPECT_FALSE(kept.loadTable(bytes.data(), bytes.size(), 2)) << hop;
    EXPECT_EQ(kept.getTableNum(), 1);
    EXPECT_EQ(kept.getCost(0, 0), 4.0f);
  }
}

}  // namespace
