/*
 * Checks which picture the sky dome wears, when it changes, and how the dome is coloured and
 * turned. Weather and terrain are set before a dome is made, since it chooses its picture then; a
 * later change shows after the day change message. The colour is taken from the directional light
 * on each step, and the turning follows elapsed time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextureCache.h"
#include "game/obj/WorldFixture.h"
#include "game/obj/bgSkydomeImp.h"
#include "gc/GcLight.h"
#include "gc/LightManager.h"

namespace {

using engine::Color3B;
using engine::Vec3;

class SkyDomeTest : public stationtest::WorldPartsTest {
 protected:
  void SetUp() override {
    WorldPartsTest::SetUp();
    // Written to disk so that each picture can load as a texture of its own and be told from the
    // others.
    for (const char* picture :
         {game::bgSkydomeImp::kRainSky, game::bgSkydomeImp::kSeaSky, game::bgSkydomeImp::kPlainSky})
      writePng(picture);
  }
  game::objBase* makeSky() { return make("bgSkydome", "unit", Vec3(50.0f, 0.0f, 0.0f)); }
  static bool shows(const game::objBase* sky, const char* picture) {
    // The cache hands back the same texture for the same name, so comparing pointers is enough to
    // tell which picture is shown.
    return sky->getMeshByIndex(0)->getTexture() ==
           engine::TextureCache::instance().addImage(picture);
  }
};

TEST_F(SkyDomeTest, PictureFollowsRainFirstThenTheSeaElseThePlainSky) {
  struct Case {
    int weather;
    int terrain;
    const char* picture;
  };
  // The first row has rain and sea together, and rain wins. The terrain counts only when it is
  // dry, and then only type 2 gives the sea.
  const Case cases[] = {{1, 2, game::bgSkydomeImp::kRainSky},
                        {1, 0, game::bgSkydomeImp::kRainSky},
                        {0, 2, game::bgSkydomeImp::kSeaSky},
                        {0, 1, game::bgSkydomeImp::kPlainSky},
                        {0, 0, game::bgSkydomeImp::kPlainSky}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    status->weather = c.weather;
    status->getNowStation().type = c.terrain;
    game::objBase* sky = makeSky();
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(shows(sky, c.picture));
    EXPECT_FALSE(sky->isForceDepthWrite());
    sky->removeFromParent();
  }
}

TEST_F(SkyDomeTest, PictureChangesAtTheDayChangeNotWithTheWeatherBroadcast) {
  status->weather = 0;
  game::objBase* sky = makeSky();
  ASSERT_NE(sky, nullptr);
  // The new weather is already stored when the two messages go out, so the old picture afterwards
  // shows that neither of them refreshes it.
  status->weather = 1;
  game::msgChangeWeather weather;
  weather.weather = 1;
  broadcast(weather);
  broadcast<game::msgMorningCall>();
  EXPECT_TRUE(shows(sky, game::bgSkydomeImp::kPlainSky));
  broadcast<game::msgChangeDayCall>();
  EXPECT_TRUE(shows(sky, game::bgSkydomeImp::kRainSky));
}

TEST_F(SkyDomeTest, DomeTakesTheSunsColourEachFrameAndTurnsHalfAroundInFiveMinutes) {
  game::objBase* sky = makeSky();
  ASSERT_NE(sky, nullptr);
  // A step of zero seconds still updates the colour but adds nothing to the turn measured below.
  step(0.0f);
  EXPECT_EQ(sky->getColor(), Color3B::WHITE);  // no sun yet: left as it is
  lights->createDirection(manager->get3DNode(), Vec3(-0.5f, -1.0f, 0.0f), Color3B(60, 70, 120));
  step(0.0f);
  EXPECT_EQ(sky->getColor(), Color3B(60, 70, 120));
  // Changes the light that already exists, which shows that its colour is read anew on each step
  // and not kept from the first.
  lights->getDirectionLight(1)->setColor(Color3B::WHITE);
  step(0.0f);
  EXPECT_EQ(sky->getColor(), Color3B::WHITE);

  // Real time, not the game clock: the clock stands still here.
  run(150.0f, 0.5f);
  // 90 degrees in 150 seconds is 0.6 degrees a second, so the second run ends at 180.
  EXPECT_NEAR(sky->getRotation3D().y, 90.0f, 0.01f);
  run(150.0f, 0.5f);
  EXPECT_NEAR(sky->getRotation3D().y, 180.0f, 0.01f);
}

}  // namespace
