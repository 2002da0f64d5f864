/// @file What the player sees of a talk, drawn for real at 1280 x 720 from the game's design
/// size: the game's first talk three lines in, two speakers and three balloons, in Japanese and
/// in English.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "game/DesignSizeGolden.h"
#include "game/data/SystemDataLoad.h"
#include "game/data/TalkDataLoad.h"
#include "game/event/BalloonView.h"
#include "game/event/EventFixture.h"
#include "game/event/uiTalkEventImp.h"
#include "game/plug/plugBase.h"
#include "zul/CoreInit.h"

namespace {

class TalkGoldenTest : public stationtest::DesignSizeGoldenTest {
 protected:
  void SetUp() override {
    DesignSizeGoldenTest::SetUp();
    data = new stationtest::StoryData();
    game::SystemDataLoad system;
    ASSERT_TRUE(system.parse("data/system.bin"));
    data->charas = system.m_data.chara;
    data->moji = system.m_data.moji;
    new stationtest::AudioRecorder();
    zul::NewClass<zul::ManagerImp>("game::GameManager");
    manager = game::GameManager::getReference();
    ASSERT_NE(manager, nullptr);
    engine::Scene* scene = runGameScene(*manager);
    backdrop(scene);
  }

  /// The station's sky behind the talk, so that its mask shows.
  static void backdrop(engine::Scene* scene) { addSky(scene); }

  void language(const std::string& code) {
    game::TalkDataLoad talks;
    talks.load("data/event_tutorial.bin", code);
    data->talks = talks.m_scenes;
  }

  /// Plays the first talk and taps on until its third line has settled.
  void threeLinesIn() {
    game::plugBase* plugin = zul::NewArgClass<game::plugBase>("plugTalkEvent", "エピローグ");
    ASSERT_NE(plugin, nullptr);
    auto* panel = dynamic_cast<game::uiTalkEventImp*>(plugin->getParent());
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(panel->getScene().lines.size(), 4u);
    for (int line = 1; line <= 3; ++line) {
      for (int i = 0; i < 200 && panel->getNextLine() < line; ++i) {
        if (panel->isAction<game::uiTalkEventImp::ACT_TalkBalloon>() && !panel->isChangePending())
          tapScreen();
        frame();
      }
      for (int i = 0; i < 150; ++i) frame();  // 2.5 s: every slide and spring at rest
    }
    ASSERT_EQ(panel->getBalloonView()->getBalloons().size(), 3u);
  }
  static void tapScreen() {
    engine::Touch finger;
    finger.setTouchInfo(0, engine::Vec2(960, 540), engine::Vec2(960, 540));
    engine::EventTouch began(engine::EventTouch::Code::Began, {&finger});
    director().getEventDispatcher().dispatchTouchEvent(began);
    engine::EventTouch ended(engine::EventTouch::Code::Ended, {&finger});
    director().getEventDispatcher().dispatchTouchEvent(ended);
  }

  stationtest::StoryData* data = nullptr;  // the singletons' teardown deletes it
  game::GameManager* manager = nullptr;
};

TEST_F(TalkGoldenTest, TheFirstTalkThreeLinesInInJapaneseAndEnglish) {
  struct Case {
    const char* code;
    const char* golden;
  };
  for (const Case& c : {Case{"ja", "talk_three_lines_ja"}, Case{"en", "talk_three_lines_en"}}) {
    language(c.code);
    threeLinesIn();
    EXPECT_TRUE(enginetest::matchesGolden(c.golden, drawFrame(), 8, 1500)) << c.code;
    manager->getUINode()->removeAllChildren();
    frame();
  }
}

}  // namespace
