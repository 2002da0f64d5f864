/// @file The system test scene: the test auto-list's walk on the first and later visits, its
/// register and unregister that change nothing when repeated, and the protected numbers the
/// buttons set and change, all read back from the debug log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/SceneButtonsFixture.h"
#include "devtools/SystemTestScene.h"

namespace {

using stationtest::LogLines;

class SystemTestSceneTest : public stationtest::DevSceneTest {
 protected:
  void SetUp() override {
    DevSceneTest::SetUp();
    test::autoTest::resetRun();
  }
  void TearDown() override {
    test::autoTest::resetRun();
    DevSceneTest::TearDown();
  }
  static std::size_t listSize() { return test::AutoList<test::autoTest>::instance().size(); }
};

TEST_F(SystemTestSceneTest, TheKthVisitLogsEachWordTwoKMinusOneTimes) {
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    LogLines log;
    ASSERT_NE(show<test::SystemTestScene>("test::SystemTestScene"), nullptr);
    EXPECT_EQ(log.count("aaaa"), 2 * k - 1);
    EXPECT_EQ(log.count("bbbb"), 2 * k - 1);
    EXPECT_EQ(listSize(), static_cast<std::size_t>(2 * k - 1));
  }
  // What stays of the first visit is its fourth member, number 3.
  std::vector<int> numbers;
  test::AutoList<test::autoTest>::instance().forEach(
      [&](test::autoTest& member) { numbers.push_back(member.number()); });
  EXPECT_EQ(numbers, (std::vector<int>{3, 4, 7, 8, 11}));
}

TEST_F(SystemTestSceneTest, RegisteringTwiceOrUnregisteringAStrangerChangesNothing) {
  test::autoTest& a = test::autoTest::make();
  test::autoTest& b = test::autoTest::make();
  a.regist();
  EXPECT_EQ(listSize(), 2u);
  b.unregist();
  b.unregist();
  EXPECT_EQ(listSize(), 1u);
  EXPECT_FALSE(b.isRegistered());
  EXPECT_TRUE(a.isRegistered());
  b.regist();
  std::vector<int> numbers;
  test::AutoList<test::autoTest>::instance().forEach(
      [&](test::autoTest& member) { numbers.push_back(member.number()); });
  EXPECT_EQ(numbers, (std::vector<int>{0, 1}));
}

TEST_F(SystemTestSceneTest, ButtonsSetAndChangeTheFourNumbers) {
  struct Case {
    std::vector<const char*> taps;
    std::vector<std::string> lines;  // the debug lines of the taps, in order
  };
  const Case cases[] = {
      {{"+-*/"}, {"u32=20 64=20 f32=20.000000 f64=20.000000"}},
      {{"20セット", "+-*/", "+-*/"},
       {"hit", "u32=20 64=20 f32=20.000000 f64=20.000000",
        "u32=40 64=40 f32=40.000000 f64=40.000000", "u32=60 64=60 f32=60.000000 f64=60.000000"}},
      {{"20セット", "0セット"},
       {"hit", "u32=20 64=20 f32=20.000000 f64=20.000000", "u32=0 64=0 f32=0.000000 f64=0.000000"}},
      {{"文字代入テスト"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps.front());
    // Each case on a fresh visit: the numbers start at 0 again.
    test::SystemTestScene* dev = show<test::SystemTestScene>("test::SystemTestScene");
    ASSERT_NE(dev, nullptr);
    LogLines log;
    for (const char* title : c.taps) tapTitle(dev->getListView(), title);
    EXPECT_EQ(log.debug(), c.lines);
  }
}

TEST_F(SystemTestSceneTest, OnlyATouchThatEndsOnAButtonCounts) {
  test::SystemTestScene* dev = show<test::SystemTestScene>("test::SystemTestScene");
  ASSERT_NE(dev, nullptr);
  EXPECT_EQ(titles(dev->getListView()),
            (std::vector<std::string>{"0セット", "20セット", "+-*/", "文字代入テスト"}));
  LogLines log;
  // Pressed, then slid off the button and let go elsewhere: cancelled.
  const engine::Vec2 on = middle(button(dev->getListView(), "20セット"));
  touch(engine::EventTouch::Code::Began, on);
  touch(engine::EventTouch::Code::Moved, engine::Vec2(on.x + 900.0f, on.y));
  touch(engine::EventTouch::Code::Ended, engine::Vec2(on.x + 900.0f, on.y));
  frame();
  EXPECT_TRUE(log.debug().empty());
  EXPECT_EQ(dev->getU32(), 0u);
}

}  // namespace
