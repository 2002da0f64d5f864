/// @file Mistakes of the calling code in the base library stop a debug build with the reason; a
/// release build refuses the call and leaves the data as it was.
#include <gtest/gtest.h>

#include <functional>

#include "zul/MatrixControl.h"
#include "zul/PassPoint.h"
#include "zul/PassTable.h"

namespace {

TEST(ZulProgrammerError, WrongNumbersAndNullsStopADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  zul::PassPoint points;
  points.addPosition({0, 0, 0}, 0.5f);
  points.addPosition({1, 0, 0}, 0.5f);
  zul::PassTable table;
  table.create(2);
  zul::MatrixControl control;
  struct Case {
    const char* what;
    std::function<void()> misuse;
    const char* reason;
  };
  const Case cases[] = {
      {"point past the end", [&] { points.setTag(2, 7); }, "a point number names a point"},
      {"negative point",
       [&] {
         points.setPosition(-1, {5, 0, 0}, 1.0f);
       },
       "a point number names a point"},
      {"link to no point", [&] { points.addLink(0, 2); }, "a point number names a point"},
      {"link cost of no point", [&] { (void)points.getLinkCost(5, 0); },
       "a point number names a point"},
      {"route cell outside", [&] { table.setCost(0, 2, 1, 1.0f); },
       "a route cell is written inside the table"},
      {"null plug", [&] { control.addPlug(nullptr); }, "a plug to add is a plug"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEBUG_DEATH(c.misuse(), c.reason);
  }
  // Whatever the build, the refused calls changed nothing.
  EXPECT_EQ(points.getPoint(0).linkNum, 0);
  EXPECT_EQ(points.getPoint(0).tag, points.getPoint(1).tag);
  EXPECT_EQ(points.getPosition(1).x, 1.0f);
  EXPECT_EQ(table.getTargetNo(0, 1), 0xFFFF);
}

}  // namespace
