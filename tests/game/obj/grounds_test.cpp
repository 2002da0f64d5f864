/*
 * Checks the four grounds: plain, mountain, sea and depot floor. A ground is built by program
 * name, then model steps and frames move it on, and the tests compare its child sprites, its
 * colour and the calls logged by a fake audio device. Sounds and waves start with the first model
 * step and not with building, so the tests step before they listen. The last test carries the
 * sounds across a change of scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "game/obj/WorldFixture.h"
#include "game/obj/bgGroundBase.h"
#include "game/obj/bgGroundMountainImp.h"
#include "game/obj/bgGroundSeaImp.h"
#include "gc/GcLight.h"
#include "gc/LightManager.h"
#include "zul/Rand2.h"

namespace {

using engine::Color3B;
using engine::Vec3;

class GroundsTest : public stationtest::WorldPartsTest {
 protected:
  static constexpr const char* kGust = "play sound/se/wind_01.mp3";

  // Counts direct children alone. The further wisps of a gust hang under its first sprite, so a
  // whole gust counts as one.
  static int sprites(const engine::Node* ground) {
    int n = 0;
    for (const engine::Node* child : ground->getChildren())
      if (dynamic_cast<const engine::Sprite*>(child)) ++n;
    return n;
  }
  static size_t linesWith(const std::string& log, const std::string& what) {
    size_t n = 0;
    // Counts occurrences of the text, so a line that held it twice would count twice.
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  }
  /// The times (from now) at which the plain's gusts sound over the next seconds.
  std::vector<float> gustTimes(float seconds, int* mostStreaks = nullptr,
                               const engine::Node* ground = nullptr) {
    std::vector<float> times;
    const float dt = 0.05f;
    for (float t = dt; t < seconds; t += dt) {
      // A gust is noticed by the growth of the play count across one step, so a time is known to
      // within one step of 0.05 s. Without `ground` the streaks are not looked at.
      const int before = audio->count(kGust);
      step(dt);
      if (audio->count(kGust) > before) times.push_back(t);
      if (mostStreaks && ground) *mostStreaks = std::max(*mostStreaks, sprites(ground));
    }
    return times;
  }
};

TEST_F(GroundsTest, GroundsLieAtTheirHeightAndCarryOnWithACopy) {
  struct Case {
    const char* program;
    float copyTop;  // top of the copy's mesh; 0 for no copy
  };
  // Variant 0 of "field" is 1 high, variant 1 is 8 high.
  const Case cases[] = {{"bgGroundPlain", 1.0f},
                        {"bgGroundMountain", 8.0f},
                        {"bgGroundSea", 1.0f},
                        {"bgGroundVehiclebase", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    auto* ground =
        dynamic_cast<game::bgGroundBase*>(make(c.program, "field", Vec3(5.0f, 5.0f, 5.0f)));
    ASSERT_NE(ground, nullptr);
    // The position asked for, (5, 5, 5), is ignored in favour of the ground's own height.
    EXPECT_EQ(ground->getPosition3D(), Vec3(0.0f, -1.91f, 0.0f));
    gc::Model* copy = ground->getCopy();
    if (c.copyTop == 0.0f) {
      EXPECT_EQ(copy, nullptr);
      continue;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), ground);
    // The field is 100 wide, from x -50 to 50, so a copy shifted by 100 joins it edge to edge.
    EXPECT_EQ(copy->getPosition3D(), Vec3(100.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(copy->getMeshByIndex(0)->getAABB().max.y, c.copyTop);
  }
}

TEST_F(GroundsTest, MountainLoopFollowsTheHourAndSwapsOncePerPeriod) {
  status->time = 720.0f;
  auto* mountain = dynamic_cast<game::bgGroundMountainImp*>(make("bgGroundMountain", "field"));
  ASSERT_NE(mountain, nullptr);
  frame(0.1f);
  EXPECT_TRUE(audio->calls.empty());  // nothing before its first model step
  step(0.1f);
  EXPECT_TRUE(audio->isPlaying("sound/se/mountain1.m4a"));

  struct Case {
    float minute;
    const char* loop;
  };
  // Each pair of rows sits on both sides of a change. The upper bounds belong to the period that
  // ends: 360 is still night, 960 still day and 1140 still evening. Minute 0 falls in the same
  // period as 1141, so it causes no swap.
  const Case cases[] = {{360.0f, "sound/se/mountain3.m4a"},  {361.0f, "sound/se/mountain1.m4a"},
                        {960.0f, "sound/se/mountain1.m4a"},  {961.0f, "sound/se/mountain2.m4a"},
                        {1140.0f, "sound/se/mountain2.m4a"}, {1141.0f, "sound/se/mountain3.m4a"},
                        {0.0f, "sound/se/mountain3.m4a"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minute);
    status->time = c.minute;
    const size_t calls = audio->calls.size();
    // Must be read before stepping, since the step changes the loop name.
    const bool swaps = mountain->getLoopName() != c.loop;
    // The second step shows that the swap happens once and is not repeated while the period lasts.
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(mountain->getLoopName(), c.loop);
    EXPECT_EQ(audio->playing.size(), 1u);  // the loop before has stopped
    EXPECT_TRUE(audio->isPlaying(c.loop));
    EXPECT_EQ(audio->calls.size(), calls + (swaps ? 2u : 0u));  // one stop, one play
  }
}

TEST_F(GroundsTest, SeaKeepsFiveWavesComingOnEachSideAndTwoSurfLoops) {
  writePng(game::bgGroundBase::kWavePicture);
  // The generator is shared by the grounds, so a fixed seed makes the waves the same in each run.
  game::bgGroundBase::random().seed(7);
  auto* sea = dynamic_cast<game::bgGroundSeaImp*>(make("bgGroundSea", "field"));
  ASSERT_NE(sea, nullptr);
  EXPECT_TRUE(audio->calls.empty());
  const float dt = 0.1f;
  // A model step adds one wave to each side until there are five, so five steps give 2 * 5 = 10
  // sprites.
  for (int i = 1; i <= 5; ++i) {
    step(dt);
    EXPECT_EQ(sea->getWaveCount(0), i);
    EXPECT_EQ(sea->getWaveCount(1), i);
  }
  EXPECT_EQ(sprites(sea), 10);
  EXPECT_TRUE(audio->isPlaying("sound/se/wave_01.mp3"));
  EXPECT_TRUE(audio->isPlaying("sound/se/wave_02.mp3"));
  EXPECT_EQ(audio->count("play sound/se/wave_01.mp3 loop"), 1);

  // The first wave to reach the shore starts to run out: its side is one short until the next
  // model step, while the wave itself is still there.
  int steps = 0;
  // The frame and the model step are called separately here. The model step would refill the side
  // at once, so it is left out as soon as a frame has brought a count below 5, and the gap can be
  // seen.
  while (sea->getWaveCount(0) == 5 && sea->getWaveCount(1) == 5 && steps++ < 100) {
    frame(dt);
    if (sea->getWaveCount(0) == 5 && sea->getWaveCount(1) == 5)
      gc::ModelManager::getReference()->execute(dt);
  }
  ASSERT_LT(steps, 100);
  EXPECT_EQ(sprites(sea), 10);
  gc::ModelManager::getReference()->execute(dt);
  EXPECT_EQ(sea->getWaveCount(0), 5);
  EXPECT_EQ(sea->getWaveCount(1), 5);
  // Ten waves coming in and the one still running out.
  EXPECT_EQ(sprites(sea), 11);

  // Running out takes 2 seconds, after which each wave is gone.
  for (int i = 0; i < 200; ++i) {
    step(dt);
    ASSERT_LE(sea->getWaveCount(0), 5);
    ASSERT_LE(sea->getWaveCount(1), 5);
    // Ten coming in and at most ten running out. A wave that was not removed after its run would
    // push the number past this.
    ASSERT_LE(sprites(sea), 20);
  }
}

TEST_F(GroundsTest, FoamAndStreaksTakeTheWorldsLightAndDarkenAtNight) {
  writePng(game::bgGroundBase::kWavePicture);
  ASSERT_NE(lights, nullptr);
  // The colours are read from the light manager, so both lights must exist before the grounds are
  // stepped.
  lights->createAmbient(manager->get3DNode(), engine::Color3B(40, 40, 60));
  lights->createDirection(manager->get3DNode(), engine::Vec3(0.0f, -1.0f, 0.0f),
                          engine::Color3B(20, 30, 60));
  auto* sea = make("bgGroundSea", "field");
  auto* plain = make("bgGroundPlain", "field");
  ASSERT_TRUE(sea && plain);
  // The plain's first gust comes after about 1 second, so at 1.5 s it has a streak to look at.
  run(1.5f);
  struct Case {
    engine::Color3B ambient, sun, seen;
  };
  // The expected colour is ambient plus sun, channel by channel, cut at 255. Night gives 40 + 20,
  // 40 + 30 and 60 + 60, so (60, 70, 120); noon gives 120 + 200 = 320, which becomes 255.
  for (const Case& c : {Case{{40, 40, 60}, {20, 30, 60}, {60, 70, 120}},             // night
                        Case{{120, 120, 120}, {200, 200, 190}, {255, 255, 255}}}) {  // noon
    lights->getAmbientLight(1)->setColor(c.ambient);
    lights->getDirectionLight(1)->setColor(c.sun);
    step(0.1f);
    for (game::objBase* ground : {sea, plain}) {
      int seen = 0;
      for (engine::Node* child : ground->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
          EXPECT_EQ(sprite->getColor(), c.seen) << ground->getName();
          ++seen;
        }
      // Without this a ground with no sprites would pass, as the loop would compare nothing.
      EXPECT_GT(seen, 0);
    }
  }
}

TEST_F(GroundsTest, PlainGustsASecondAfterItIsBuiltAndThenEveryEightToNineSeconds) {
  writePng(game::bgGroundBase::kWavePicture);
  game::objBase* plain = make("bgGroundPlain", "field");
  ASSERT_NE(plain, nullptr);
  int mostStreaks = 0;
  const std::vector<float> times = gustTimes(40.0f, &mostStreaks, plain);
  // Even at the longest gap of 9 seconds, gusts fall near 1, 10, 19, 28 and 37 s, so 40 s hold
  // more than the four asked for.
  ASSERT_GE(times.size(), 4u);
  EXPECT_NEAR(times[0], 1.0f, 0.06f);
  for (size_t i = 1; i < times.size(); ++i) {
    // Both ends of a gap are rounded to steps of 0.05 s, hence the slack: about one step below and
    // two above.
    EXPECT_GE(times[i] - times[i - 1], 8.0f - 0.06f);
    EXPECT_LE(times[i] - times[i - 1], 9.0f + 0.11f);
  }
  EXPECT_EQ(mostStreaks, 1);  // one streak at a time
}

TEST_F(GroundsTest, AGustIsAFewShortFaintWispsOverTheFieldThatFadeAtBothEnds) {
  writePng(game::bgGroundBase::kWavePicture);
  game::objBase* plain = make("bgGroundPlain", "field");
  ASSERT_NE(plain, nullptr);
  // The field with its copy reaches from x -50 to 150; a wisp lies wholly inside it and is
  // far shorter than the field is wide.
  int mostOpacity = 0;
  // Overwritten while the gust lives, so at the end it holds the last opacity seen before the
  // sprite was removed.
  int lastOpacity = -1;
  bool seen = false;
  for (float t = 0.0f; t < 9.5f; t += 0.05f) {
    step(0.05f);
    engine::Sprite* lead = nullptr;
    // There is one streak at a time, so the sprite found is the lead of the current gust.
    for (engine::Node* child : plain->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) lead = sprite;
    if (!lead) {
      // Stops at the first gap after the gust, so that a second one cannot mix into the
      // measurements.
      if (seen) break;  // the gust is over
      continue;
    }
    seen = true;
    mostOpacity = std::max<int>(mostOpacity, lead->getOpacity());
    lastOpacity = lead->getOpacity();
    std::vector<engine::Node*> wisps{lead};
    for (engine::Node* child : lead->getChildren()) wisps.push_back(child);
    for (engine::Node* wisp : wisps) {
      // The other wisps are children of the lead. Their matrix stands on the right, taking a point
      // into the lead's space first and from there into the ground's.
      const engine::Mat4 toGround =
          lead->getNodeToParentTransform() *
          (wisp == lead ? engine::Mat4::IDENTITY : wisp->getNodeToParentTransform());
      const float width = wisp->getContentSize().width;
      const engine::Vec3 a = toGround.transformPoint(engine::Vec3(0.0f, 0.0f, 0.0f));
      const engine::Vec3 b = toGround.transformPoint(engine::Vec3(width, 0.0f, 0.0f));
      // A turned wisp may have its right end at the smaller x, so the ends are sorted before the
      // check.
      EXPECT_GE(std::min(a.x, b.x), -50.0f);
      EXPECT_LE(std::max(a.x, b.x), 150.0f);
      EXPECT_LT(std::abs(b.x - a.x), 40.0f);
    }
  }
  ASSERT_TRUE(seen);
  EXPECT_GT(mostOpacity, 0);
  EXPECT_LT(mostOpacity, 128);  // faint, not a line of light
  EXPECT_LT(lastOpacity, 16);   // gone out before it is removed
}

TEST_F(GroundsTest, GroundsGoOnWithoutTheWavePictureAfterOneLogLine) {
  // Starts before the grounds are built, so a message from building and one from a later step are
  // both caught.
  testing::internal::CaptureStderr();
  game::objBase* plain = make("bgGroundPlain", "field");
  auto* sea = dynamic_cast<game::bgGroundSeaImp*>(make("bgGroundSea", "field"));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(sea, nullptr);
  const std::vector<float> times = gustTimes(20.0f);
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_EQ(linesWith(logged, game::bgGroundBase::kWavePicture), 2u) << logged;  // one each
  // Gusts near 1 s, then between 9 and 10 s, then between 17 and 19 s: three within 20 s, whatever
  // the random gaps are.
  ASSERT_EQ(times.size(), 3u);  // the gusts keep their rhythm without streaks
  EXPECT_NEAR(times[0], 1.0f, 0.06f);
  EXPECT_GE(times[1] - times[0], 8.0f - 0.06f);
  EXPECT_LE(times[1] - times[0], 9.0f + 0.11f);
  EXPECT_EQ(sprites(plain), 0);
  EXPECT_EQ(sprites(sea), 0);
  EXPECT_EQ(sea->getWaveCount(0), 0);
  EXPECT_TRUE(audio->isPlaying("sound/se/wave_01.mp3"));
  EXPECT_TRUE(audio->isPlaying("sound/se/wave_02.mp3"));
}

TEST_F(GroundsTest, DepotFloorPulsesToGreenAndBackEveryEighteenSeconds) {
  game::objBase* depot = make("bgGroundVehiclebase", "field");
  ASSERT_NE(depot, nullptr);
  struct Case {
    float at;
    Color3B color;
  };
  const Color3B green(0, 255, 150);
  // A cycle takes 4 s up to green and 4 s back, then stays black until 18 s. At 2 s the colour is
  // halfway, (0, 127, 75), and 22 s is 4 s into the second cycle.
  const Case cases[] = {{0.0f, Color3B::BLACK}, {2.0f, Color3B(0, 127, 75)}, {4.0f, green},
                        {8.0f, Color3B::BLACK}, {17.0f, Color3B::BLACK},     {22.0f, green}};
  float now = 0.0f;
  frame(0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    // The times in the table count from the start, so just the difference is run.
    run(c.at - now, 0.25f);
    now = c.at;
    EXPECT_NEAR(depot->getColor().r, c.color.r, 2);
    EXPECT_NEAR(depot->getColor().g, c.color.g, 2);
    EXPECT_NEAR(depot->getColor().b, c.color.b, 2);
  }
}

TEST_F(GroundsTest, LeavingTheSceneSilencesItBeforeTheNextSceneStartsItsLoops) {
  writePng(game::bgGroundBase::kWavePicture);
  status->time = 720.0f;
  game::objBase* old = make("bgGroundMountain", "field");
  ASSERT_NE(old, nullptr);
  // Music is started as well, to show that leaving the scene stops more than the ground's own
  // loop.
  audio->playMusic("sound/bgm/main.mp3", true);
  step(0.1f);
  ASSERT_TRUE(audio->isPlaying("sound/se/mountain1.m4a"));

  // The next station scene prepares its nodes and builds its sea as it enters.
  engine::Scene* next = engine::Scene::create();
  // Points the manager at the new scene's nodes, so the sea below is built there while the old
  // mountain is still alive in the running scene.
  manager->initScene(next);
  ASSERT_NE(make("bgGroundSea", "field"), nullptr);
  director().replaceScene(
      engine::TransitionScene::create(engine::TransitionKind::FadeBlack, 0.25f, next));
  // One second is well past the 0.25 s fade, so the old scene has been left and the sea has had
  // its model steps.
  run(1.0f, 1.0f / 60.0f);

  // The old ground has gone, and with it every sound of its scene, but not the new loops.
  bool oldLives = false;
  // `old` may already be destroyed, so the list is searched by address and the pointer is not
  // followed.
  for (game::objBase& o : game::objBase::List::instance()) oldLives = oldLives || &o == old;
  EXPECT_FALSE(oldLives);
  EXPECT_FALSE(audio->isPlaying("sound/se/mountain1.m4a"));
  EXPECT_FALSE(audio->isPlaying("sound/bgm/main.mp3"));
  EXPECT_TRUE(audio->isPlaying("sound/se/wave_01.mp3"));
  EXPECT_TRUE(audio->isPlaying("sound/se/wave_02.mp3"));
  // A single stop, which has to come before the sea's loops begin; a later one would silence them
  // too.
  EXPECT_EQ(audio->count("stopAll"), 1);
}

}  // namespace
