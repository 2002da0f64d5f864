/*
 * Checks a box shadow that is made under an owner item and lives by the game clock. Two separate
 * inputs drive it: a model step reads the minute from the shared status and sets the opacity,
 * while the morning and night messages switch visibility. The minute also decides whether a new
 * shadow starts visible, so tests set it before building.
 */
#include "game/obj/effShadowBoxImp.h"

#include <gtest/gtest.h>

#include "game/StationObjectFixture.h"
#include "gc/ModelManager.h"
#include "zul/MessageSender.h"

namespace {

using engine::Vec3;

class EffShadowBoxTest : public stationtest::StationObjectTest {
 protected:
  // The time is set first because the shadow takes its starting visibility from it: visible at
  // minute 720, hidden at 23:00.
  game::effBase* shadowAt(float minute) {
    status->time = minute;
    owner = makeItem("unit");
    owner->setShadow();
    return owner->getShadow();
  }
  /// One model step at the minute.
  static void step(game::GameStatus& s, float minute) {
    s.time = minute;
    gc::ModelManager::getReference()->execute(0.016f);
  }
  template <class Msg>
  static void broadcast() {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(Msg());
  }

  game::objBase* owner = nullptr;
};

TEST_F(EffShadowBoxTest, EffectsAreMadeByNameUnderTheirOwner) {
  game::objBase* host = makeItem("unit");
  game::effArgs args;
  args.model = "箱影";
  args.variant = 1;
  args.owner = host;
  args.position = Vec3(0.5f, 0.01f, 0.25f);
  args.rotation = Vec3(0.0f, 45.0f, 0.0f);
  args.scale = Vec3(2.0f, 1.0f, 3.0f);
  game::effBase* shadow = game::NewEffClass("effShadowBox", args);
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->getParent(), host);
  EXPECT_EQ(shadow->getOwner(), host);
  EXPECT_EQ(shadow->getVariant(), 1);
  EXPECT_EQ(shadow->getMeshCount(), 1u);
  EXPECT_EQ(shadow->getPosition3D(), args.position);
  EXPECT_EQ(shadow->getRotation3D(), args.rotation);
  EXPECT_EQ(shadow->getScale3D(), args.scale);
  // The content size is the ground footprint, so its width comes from scale x (2) and its height
  // from scale z (3).
  EXPECT_EQ(shadow->getContentSize().width, 2.0f);
  EXPECT_EQ(shadow->getContentSize().height, 3.0f);
  EXPECT_EQ(shadow->getColor(), engine::Color3B::BLACK);
  EXPECT_EQ(shadow->getOpacity(), 0);

  // An unknown model still gives an effect, merely one without meshes. An unknown class name or a
  // missing owner gives null.
  args.model = "no-such-model";
  game::effBase* bare = game::NewEffClass("effShadowBox", args);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->getMeshCount(), 0u);
  EXPECT_EQ(bare->getParent(), host);

  EXPECT_EQ(game::NewEffClass("effNoSuchEffect", args), nullptr);
  args.owner = nullptr;
  EXPECT_EQ(game::NewEffClass("effShadowBox", args), nullptr);
}

TEST_F(EffShadowBoxTest, OpacityFollowsTheDayFromSixToEighteen) {
  game::effBase* shadow = shadowAt(720.0f);
  ASSERT_NE(shadow, nullptr);
  EXPECT_TRUE(shadow->isVisible());
  EXPECT_EQ(shadow->getOpacity(), 0);  // until its first step
  struct Case {
    float minute;
    int opacity;  // -1: left as it was
  };
  // The values rise from 0 at minute 360 to 200 at 720 and fall back to 0 at 1080, fractions
  // dropped. Minute 450 gives 90 / 360 * 200 = 50, and 1020 gives 60 / 360 * 200 = 33. The bounds
  // 360 and 1080 themselves already count as outside the day.
  const Case cases[] = {{450.0f, 50},  {540.0f, 100}, {720.0f, 200}, {900.0f, 100}, {1020.0f, 33},
                        {1080.0f, -1}, {1300.0f, -1}, {360.0f, -1},  {0.0f, -1},    {362.0f, 1}};
  // Carries the opacity from case to case, so the order of the table matters: 1080, 1300, 360 and
  // 0 all expect the 33 left by 1020.
  int last = shadow->getOpacity();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minute);
    step(*status, c.minute);
    EXPECT_EQ(shadow->getOpacity(), c.opacity < 0 ? last : c.opacity);
    last = shadow->getOpacity();
  }
}

TEST_F(EffShadowBoxTest, NightHidesTheShadowAndMorningShowsItAgain) {
  game::effBase* night = shadowAt(23.0f * 60.0f);
  ASSERT_NE(night, nullptr);
  EXPECT_FALSE(night->isVisible());
  EXPECT_EQ(night->getOpacity(), 0);
  broadcast<game::msgMorningCall>();
  EXPECT_TRUE(night->isVisible());
  // Minute 360 is still outside the day, so the opacity stays at its starting 0; two minutes later
  // it is 2 / 360 * 200, cut to 1.
  step(*status, 360.0f);
  EXPECT_EQ(night->getOpacity(), 0);
  step(*status, 362.0f);
  EXPECT_EQ(night->getOpacity(), 1);

  // Through a night it keeps the opacity of its last day step.
  step(*status, 1020.0f);
  EXPECT_EQ(night->getOpacity(), 33);
  broadcast<game::msgNightCall>();
  EXPECT_FALSE(night->isVisible());
  step(*status, 100.0f);
  EXPECT_EQ(night->getOpacity(), 33);
  broadcast<game::msgMorningCall>();
  EXPECT_TRUE(night->isVisible());
  EXPECT_EQ(night->getOpacity(), 33);
}

}  // namespace
