/*
 * Exercises the play mode through simulated touches and messages and reads the results back from
 * the camera manager, the shared status and a counting piece of scenery. Each test opens the mode
 * first, since opening sets the camera view that the later expectations start from. One-finger
 * drags slide or orbit the camera depending on the status's drag mode, a pinch changes its
 * distance, and a tap may reach scenery. Tests that place the camera themselves do so after
 * opening, because opening moves it.
 */
#include "game/plug/plugPlayModeImp.h"

#include <gtest/gtest.h>

#include "game/plug/ModeFixture.h"
#include "game/scene/CameraManager.h"
#include "util/WidgetUtil.h"
#include "zul/MessageSender.h"

namespace {

using engine::Vec2;
using engine::Vec3;

/// Scenery that counts its taps.
class objTapBG : public game::objBGBase {
 public:
  explicit objTapBG(const game::objRecordArgs& args) { create(args); }
  void onTouch() override { ++taps; }
  int taps = 0;
};

class PlayModeTest : public stationtest::ModeTest {
 protected:
  // The class is registered by name because makeRecord builds scenery from the string "objTapBG".
  void SetUp() override {
    ModeTest::SetUp();
    game::EntryObjClass<objTapBG, game::objRecordArgs>("objTapBG");
  }
  // Settling after the open lets the glide to the station view finish, so a pose that a test sets
  // afterwards is not overwritten. The result may be null, which the first test asserts on before
  // using it.
  game::plugBase* openPlay() {
    game::plugBase* mode = open("plugPlayMode");
    settle();
    return mode;
  }
};

TEST_F(PlayModeTest, AnnouncesItselfOnceAndGlidesToTheStationView) {
  cameras->setLookPos(12.0f, 3.0f, 4.0f);
  cameras->setLookRot(70.0f, 0.0f, 0.0f);
  cameras->update();
  // The log has to exist before the mode opens, or the single announcement would go unheard.
  stationtest::MessageLog heard;
  game::plugBase* mode = openPlay();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->getName(), "plugPlayMode");
  EXPECT_EQ(util::findChildByName(scene, "plugPlayMode", false), mode);
  EXPECT_EQ(heard.names, std::vector<std::string>{"msgStationMode"});
  EXPECT_EQ(cameras->getLookPos(), Vec3(12.0f, 0.0f, -2.5f));  // the x is kept
  EXPECT_EQ(cameras->getLookLen(), 20.0f);
  EXPECT_EQ(cameras->getLookRot(), Vec3(30.0f, 40.0f, 0.0f));
}

TEST_F(PlayModeTest, ASlideKeepsTheGroundUnderTheFingerAndStopsAtTheStationEnds) {
  openPlay();
  cameras->setLookPos(10.0f, 0.0f, -2.5f);
  cameras->update();
  // The ground point is taken before the press. After a drag of 50 units left and 20 up, the same
  // x must lie under the finger's new position, while the camera's y and z stay put.
  const Vec3 grabbed = ground({480.0f, 320.0f});
  press({480.0f, 320.0f});
  drag({430.0f, 300.0f});
  lift();
  EXPECT_NEAR(ground({430.0f, 300.0f}).x, grabbed.x, 1e-3f);
  EXPECT_EQ(cameras->getLookPos().y, 0.0f);
  EXPECT_EQ(cameras->getLookPos().z, -2.5f);

  // Far drags each way end at the two ends of the station, 0 and 5 x 7.
  float ends[2];
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 12; ++i) {
      press({480.0f, 320.0f});
      drag({side == 0 ? 80.0f : 880.0f, 320.0f});
      lift();
    }
    ends[side] = cameras->getLookPos().x;
    EXPECT_EQ(cameras->getLookPos().y, 0.0f);
    EXPECT_EQ(cameras->getLookPos().z, -2.5f);
  }
  EXPECT_EQ(std::min(ends[0], ends[1]), 0.0f);
  EXPECT_EQ(std::max(ends[0], ends[1]), 35.0f);
}

TEST_F(PlayModeTest, ASlideWithNoGroundUnderTheFingerMovesNothing) {
  openPlay();
  cameras->setLookRot(1.5f, 40.0f, 0.0f);  // low, so the top of the screen is sky
  cameras->setLookPos(10.0f, 0.0f, -2.5f);
  cameras->update();
  ASSERT_FALSE(manager->getTouch2Dto3D({480.0f, 5.0f}).has_value());
  press({480.0f, 600.0f});
  drag({400.0f, 5.0f});
  lift();
  EXPECT_EQ(cameras->getLookPos(), Vec3(10.0f, 0.0f, -2.5f));
}

TEST_F(PlayModeTest, AnOrbitTurnsATenthOfADegreePerUnitWithinItsLimits) {
  openPlay();
  // Drag mode 0 orbits and mode 1, the one found after opening, slides. The 100 units right take y
  // from 40 to 30, and the 100 units down take x from 30 to 40.
  status->cameraDrag = 0;
  press({480.0f, 320.0f});
  drag({580.0f, 420.0f});  // right and down
  lift();
  EXPECT_NEAR(cameras->getLookRot().x, 40.0f, 1e-4f);
  EXPECT_NEAR(cameras->getLookRot().y, 30.0f, 1e-4f);
  EXPECT_EQ(cameras->getLookPos(), Vec3(0.0f, 0.0f, -2.5f));  // no slide

  // A full-height drag is worth 63.9 degrees. From 40 the first one already passes 90 and is held
  // there; from 90 the way back gives 26.1 and then the lower limit of 1.5.
  for (int i = 0; i < 2; ++i) {
    press({480.0f, 0.0f});
    drag({480.0f, 639.0f});
    lift();
  }
  EXPECT_EQ(cameras->getLookRot().x, 90.0f);
  for (int i = 0; i < 3; ++i) {
    press({480.0f, 639.0f});
    drag({480.0f, 0.0f});
    lift();
  }
  EXPECT_EQ(cameras->getLookRot().x, 1.5f);

  // 340 degrees further round from 30 wraps to 10.
  press({3900.0f, 320.0f});
  drag({500.0f, 320.0f});
  lift();
  EXPECT_NEAR(cameras->getLookRot().y, 10.0f, 1e-3f);
}

TEST_F(PlayModeTest, APinchZoomsFromTheLengthAtTouchStartWithinTenToForty) {
  openPlay();
  struct Case {
    float before, change, after;
  } cases[] = {{20.0f, 50.0f, 15.0f},   {20.0f, -100.0f, 30.0f}, {20.0f, 200.0f, 10.0f},
               {20.0f, -400.0f, 40.0f}, {60.0f, 100.0f, 40.0f},  {5.0f, -20.0f, 10.0f}};
  // The new length is the starting one minus a tenth of the change, limited afterwards: 20 with
  // +50 gives 15, 20 with -400 gives 60 and so 40. Starting lengths outside the range are pulled
  // in too, as 5 with -20 gives 7 and so 10.
  for (const Case& c : cases) {
    cameras->setLookLen(c.before);
    pinch(600.0f, c.change);
    EXPECT_NEAR(cameras->getLookLen(), c.after, 1e-4f) << c.before << " " << c.change;
  }
}

TEST_F(PlayModeTest, ATapReachesBackgroundSceneryOnlyBeforeFiveInTheMorning) {
  openPlay();
  auto* piece = static_cast<objTapBG*>(makeRecord("objTapBG", "unit", {0.0f, 0.0f, -2.5f}));
  ASSERT_NE(piece, nullptr);
  const Vec2 at = onScreen({0.0f, 0.5f, -2.5f});
  // The time is in minutes, so 299 is 4:59 and 300 is exactly 5:00, which is already too late. The
  // count is cumulative, and it staying at 1 shows that both later taps were refused.
  status->time = 299.0f;
  tap(at);
  EXPECT_EQ(piece->taps, 1);
  status->time = 300.0f;
  tap(at);
  status->time = 900.0f;
  tap(at);
  EXPECT_EQ(piece->taps, 1);
}

TEST_F(PlayModeTest, TheCameraButtonTogglesTheDragMode) {
  openPlay();
  ASSERT_EQ(status->cameraDrag, 1);
  auto& sender = call::MessageSender<game::GameMessage>::instance();
  sender.sendAllDirect(game::msgCamChange());
  EXPECT_EQ(status->cameraDrag, 0);
  sender.sendAllDirect(game::msgCamChange());
  EXPECT_EQ(status->cameraDrag, 1);
}

}  // namespace
