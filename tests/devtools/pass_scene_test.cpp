/// @file The path-network test scene: its 5 x 10 grid with 45 links across and 40 down, every
/// pair of points connected by the route table, the table's dump in the debug log, an update
/// button that changes nothing, and a clock that never reaches the player's day change.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devtools/SceneButtonsFixture.h"
#include "devtools/PassScene.h"
#include "engine/three/DrawNode3D.h"
#include "engine/ui/Button.h"
#include "game/scene/GameMessage.h"

namespace {

using stationtest::LogLines;

class DayChanges : public game::GameMessage {
 public:
  DayChanges() { registMessage<DayChanges, game::msgChangeDayCall>(); }
  void message(game::msgChangeDayCall&) { ++count; }
  int count = 0;
};

class PassSceneTest : public stationtest::DevSceneTest {
 protected:
  static bool linked(const zul::PassData& pass, int a, int b) {
    for (int k = 0; k < pass.getPoint(a).linkNum; ++k)
      if (pass.getLinkNo(a, k) == b) return true;
    return false;
  }
};

TEST_F(PassSceneTest, TheGridIsLinkedRowByRowAndEveryPairIsConnected) {
  LogLines log;
  test::PassScene* dev = show<test::PassScene>("test::PassScene");
  ASSERT_NE(dev, nullptr);
  const zul::PassData& pass = dev->getPassData();
  ASSERT_EQ(pass.getPointNum(), 50);
  int across = 0, down = 0;
  for (int a = 0; a < 50; ++a) {
    for (int b = a + 1; b < 50; ++b) {
      if (!linked(pass, a, b)) continue;
      EXPECT_TRUE(linked(pass, b, a)) << a << "-" << b;
      if (b == a + 1) {
        ++across;
      } else if (b == a + 10) {
        ++down;
      } else {
        ADD_FAILURE() << "stray link " << a << "-" << b;
      }
    }
  }
  EXPECT_EQ(across, 45);
  EXPECT_EQ(down, 40);
  EXPECT_FALSE(linked(pass, 9, 10));
  for (int p = 40; p < 50; ++p) EXPECT_EQ(pass.getPoint(p).linkNum, p == 40 || p == 49 ? 2 : 3);
  ASSERT_EQ(pass.getTableNum(), 50);
  for (int a = 0; a < 50; ++a) {
    for (int b = 0; b < 50; ++b) {
      if (a == b) continue;
      EXPECT_NE(pass.getTargetNo(a, b), 0xFFFF) << a << " to " << b;
    }
  }
  EXPECT_EQ(pass.getPosition(49).x, 9.0f);
  EXPECT_EQ(pass.getPosition(49).z, -4.5f);
  // A green post per point, and each link drawn from both of its ends.
  EXPECT_EQ(dev->getDrawNode()->getLineCount(), 50u + 2u * 85u);

  const std::vector<std::string> lines = log.debug();
  ASSERT_GE(lines.size(), 51u);
  const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("00:00:01:", 0) == 0;
  });
  ASSERT_NE(header, lines.end());
  ASSERT_GE(lines.end() - header, 51);
  // Row 0: to itself no hop; toward 1 and 10 the neighbour itself.
  EXPECT_EQ(header[1].substr(0, 3), "00:");
  EXPECT_EQ(header[1].substr(6, 3), "01 ");
  EXPECT_EQ(header[1].substr(3 + 3 * 10, 3), "10 ");
  EXPECT_EQ(header[50].substr(0, 3), "49:");
}

TEST_F(PassSceneTest, ItsUpdateButtonChangesNothing) {
  test::PassScene* dev = show<test::PassScene>("test::PassScene");
  ASSERT_NE(dev, nullptr);
  engine::ui::Button* update = nullptr;
  for (engine::Node* child : dev->getChildren())
    if (auto* b = dynamic_cast<engine::ui::Button*>(child)) update = b;
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->getTitleText(), "更新");
  EXPECT_EQ(update->getPosition(), engine::Vec2(0.0f, 0.0f));
  const std::size_t drawn = dev->getDrawNode()->getLineCount();
  LogLines log;
  tap(middle(update));
  frame();
  EXPECT_EQ(dev->getDrawNode()->getLineCount(), drawn);
  EXPECT_TRUE(log.debug().empty());
}

TEST_F(PassSceneTest, ItsClockNeverReachesThePlayersDayChange) {
  struct Case {
    float minute;  // the player's clock when the scene opens
    float held;    // where the scene's clock stands
  };
  const Case cases[] = {{1439.0f, 1439.0f}, {2000.0f, 1440.0f}, {600.0f, 600.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minute);
    // The scene of the case before, and its clock, gone first.
    director().replaceScene(engine::Scene::create());
    frame();
    frame();
    data->status.time = c.minute;
    data->status.day = 7;
    DayChanges changes;
    ASSERT_NE(show<test::PassScene>("test::PassScene"), nullptr);
    // Two game hours of frames at the default day length.
    for (int i = 0; i < 300; ++i) frame(0.5f);
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(data->status.day.get(), 7);
    EXPECT_FLOAT_EQ(data->status.time, c.held);
  }
}

}  // namespace
