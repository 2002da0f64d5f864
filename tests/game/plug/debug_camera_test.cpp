/*
 * Opens the debug camera in the station world and feeds it touches, then reads the outcome from
 * the camera manager or from a piece of scenery that counts taps. Each test begins with
 * openCamera(), which fixes a known view to measure from.
 */
#include "game/plug/plugDebugCameraImp.h"

#include <gtest/gtest.h>

#include "game/plug/ModeFixture.h"
#include "game/scene/CameraManager.h"

namespace {

using engine::Vec2;
using engine::Vec3;

/// Scenery that counts its taps.
class objDepotTapBG : public game::objBGBase {
 public:
  // Registered by name in SetUp(), so that makeRecord() can build it like the game's own objects.
  explicit objDepotTapBG(const game::objRecordArgs& args) { create(args); }
  void onTouch() override { ++taps; }
  int taps = 0;
};

class DebugCameraTest : public stationtest::ModeTest {
 protected:
  void SetUp() override {
    ModeTest::SetUp();
    game::EntryObjClass<objDepotTapBG, game::objRecordArgs>("objDepotTapBG");
  }
  game::plugBase* openCamera() {
    game::plugBase* camera = open("plugDebugCamera");
    // The view is set once the mode is open, so drags and pinches start from pitch 30, turn 40 and
    // length 20.
    cameras->setLimitEnable(true);
    cameras->setLookRot(30.0f, 40.0f, 0.0f);
    cameras->setLookLen(20.0f);
    cameras->update();
    return camera;
  }
};

TEST_F(DebugCameraTest, TakesThePlayModesNameAndTheStationsLimits) {
  game::plugBase* camera = openCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->getName(), "plugPlayMode");
  EXPECT_EQ(scene->getChildByName("plugPlayMode"), camera);
  cameras->setLookPos(100.0f, 5.0f, -10.0f);
  cameras->setLookRot(0.0f, 400.0f, 0.0f);
  cameras->update();
  // Seven platforms of 5 units end at 35, so x = 100 is held there, while height and depth return
  // to the station's line.
  EXPECT_EQ(cameras->getLookPos(), Vec3(35.0f, 0.0f, -2.5f));
  EXPECT_EQ(cameras->getLookRot().x, 1.5f);
}

TEST_F(DebugCameraTest, ADragOrbitsByATenthOfADegreePerUnitAndNeverSlides) {
  openCamera();
  status->cameraDrag = 1;  // the play mode's slide setting has no say here
  press({480.0f, 320.0f});
  drag({580.0f, 420.0f});  // right and down
  lift();
  // The finger's way back, a tenth of a degree per unit: up 10 degrees, round by -10.
  EXPECT_NEAR(cameras->getLookRot().x, 40.0f, 1e-4f);
  EXPECT_NEAR(cameras->getLookRot().y, 30.0f, 1e-4f);
  EXPECT_EQ(cameras->getLookPos(), Vec3(0.0f, 0.0f, -2.5f));
}

TEST_F(DebugCameraTest, APinchZoomsFromTheLengthAtTouchStartWithinTenToForty) {
  openCamera();
  // A tenth of a unit per unit of spread: 20 - 5 is 15, 20 - 20 is held at 10, and 20 + 40 is held
  // at 40.
  struct Case {
    float before, change, after;
  } cases[] = {{20.0f, 50.0f, 15.0f}, {20.0f, 200.0f, 10.0f}, {20.0f, -400.0f, 40.0f}};
  for (const Case& c : cases) {
    cameras->setLookLen(c.before);
    pinch(600.0f, c.change);
    EXPECT_NEAR(cameras->getLookLen(), c.after, 1e-4f) << c.before << " " << c.change;
  }
}

TEST_F(DebugCameraTest, ATapReachesBackgroundSceneryOnlyBeforeFiveInTheMorning) {
  openCamera();
  cameras->setLookPos(0.0f, 0.0f, -2.5f);
  cameras->update();
  auto* piece =
      static_cast<objDepotTapBG*>(makeRecord("objDepotTapBG", "unit", {0.0f, 0.0f, -2.5f}));
  ASSERT_NE(piece, nullptr);
  const Vec2 at = onScreen({0.0f, 0.5f, -2.5f});
  // 120 is two in the morning and 400 is twenty to seven, so only the first tap may count.
  for (float minute : {120.0f, 400.0f}) {
    status->time = minute;
    tap(at);
  }
  EXPECT_EQ(piece->taps, 1);
}

}  // namespace
