/*
 * Checks that use ids are computed from the name alone, and that a list gives each new id the next
 * index.
 */
#include "game/data/UseIdList.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using game::UseIdList;

TEST(UseIdList, IdsAreTheSignedCrcOfTheName) {
  EXPECT_EQ(UseIdList::getUseID(""), 0);
  // The CRC-32/BZIP2 check value, above 2^31, so the id is negative.
  EXPECT_EQ(UseIdList::getUseID("123456789"),
            static_cast<std::int32_t>(0xFC891918u - 0x100000000ll));
  EXPECT_NE(UseIdList::getUseID("扉"), UseIdList::getUseID("無"));
}

TEST(UseIdList, RegistrationKeepsTheFirstPositionOfEachId) {
  UseIdList list;
  const int none = list.addUseID("無");
  EXPECT_EQ(list.addUseID("扉"), UseIdList::getUseID("扉"));
  EXPECT_EQ(list.addUseID("無"), none);
  EXPECT_EQ(list.getUseIndexMax(), 2);
  EXPECT_EQ(list.getUseIndex(none), 0);
  EXPECT_EQ(list.getUseIndex(UseIdList::getUseID("扉")), 1);
  // Unregistered ids give index -1 and an empty key.
  EXPECT_EQ(list.getUseIndex(UseIdList::getUseID("店")), -1);
  EXPECT_EQ(list.getUseIDKey(UseIdList::getUseID("扉")), "扉");
  EXPECT_EQ(list.getUseIDKey(UseIdList::getUseID("店")), "");
  EXPECT_EQ(list.getUseIDKey(0), "");
  list.addUseID("");
  EXPECT_EQ(list.getUseIDKey(0), "");
  // The empty name has id 0 and an empty key, so getUseIDKey(0) looks the same before and after
  // registration; only the index, now 2, shows it was added.
  EXPECT_EQ(list.getUseIndex(0), 2);
}

}  // namespace
