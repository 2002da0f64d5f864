/*
 * Plays scripted scenes on the talk panel frame by frame and checks where the pictures stand,
 * which balloons show, what is sounded and when the caller's handle turns invalid. A scene goes
 * into the story data first, then the plugin is made by the scene's name and the panel is reached
 * as that plugin's parent. From there a test alternates between stepping until a line waits and
 * tapping, since a tap that comes earlier is swallowed. The handle kept by the fixture belongs to
 * the scene played last.
 */
#include "game/event/uiTalkEventImp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/event/BalloonView.h"
#include "game/event/EventFixture.h"
#include "game/plug/plugBase.h"

namespace {

using Panel = game::uiTalkEventImp;

class TalkEventTest : public stationtest::StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    // The first number sets the height of a picture, measured down from the top of the screen to
    // its upper edge: A's 400 puts it at kHeight - 400, B's 380 at kHeight - 380.
    data->charas = {{"A", "A", "img/chara_girl01.png", 400, 240},
                    {"B", "B", "img/chara_girl02.png", 380, 240},
                    {"C", "C", "img/chara_girl03.png", 430, 260}};
  }

  /// Plays the lines as the scene "t": {speaker, side, text}.
  Panel* play(std::vector<game::TALK_MSG> lines, const std::string& name = "t") {
    // Scenes pile up here during a test and are found by name, so a test that plays several gives
    // each its own name.
    data->talks.push_back({name, std::move(lines)});
    return playNamed(name);
  }
  Panel* playNamed(const std::string& name) {
    game::plugBase* plugin = zul::NewArgClass<game::plugBase>("plugTalkEvent", name.c_str());
    // ASSERT_NE cannot be used in a function that returns a value, hence the expectation followed
    // by an early return.
    EXPECT_NE(plugin, nullptr);
    if (!plugin) return nullptr;
    handle = plugin->handle();
    return dynamic_cast<Panel*>(plugin->getParent());
  }
  static game::TALK_MSG line(const char* speaker, const char* side, const char* text) {
    return {speaker, side, 40, text};
  }

  // Null has two meanings here: the speaker is not on the board, or is on it without a picture.
  engine::Sprite* picture(Panel* panel, const std::string& speaker) {
    auto found = panel->getBoard().find(speaker);
    return found == panel->getBoard().end() ? nullptr : found->second.sprite;
  }
  // Throws for a speaker who is not on the board, so ask only for those in the scene.
  int boardPos(Panel* panel, const std::string& speaker) {
    return panel->getBoard().at(speaker).pos;
  }
  static float widthOf(const engine::Sprite* sprite) { return sprite->getContentSize().width; }
  size_t balloons(Panel* panel) { return panel->getBalloonView()->getBalloons().size(); }
  /// Frames until the line waits for its touch.
  static bool waiting(Panel* panel) {
    // Just after a tap the balloon action can still be the current one with its successor pending.
    // Without the first condition, untilBalloon() called straight after tap() would stop on the
    // old line.
    return !panel->isChangePending() && panel->isAction<Panel::ACT_TalkBalloon>();
  }
  void untilBalloon(Panel* panel) {
    // The limit of 120 frames turns a line that never comes into a failure instead of an endless
    // loop. The assertion leaves only this helper, so the calling test runs on.
    for (int i = 0; i < 120 && !waiting(panel); ++i) frame();
    ASSERT_TRUE(waiting(panel));
  }
  size_t talkSounds() const { return audio->sounds.size(); }

  zul::OneHandle handle;
};

TEST_F(TalkEventTest, EachSpeakerSlidesInOnItsSideAndOnlyTheSpeakerIsLit) {
  Panel* panel = play({line("A", "L", "こんにちは"), line("B", "R", "やあ")});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getParent(), manager->getUINode());
  EXPECT_EQ(panel->getLocalZOrder(), 1);
  engine::Sprite* a = picture(panel, "A");
  engine::Sprite* b = picture(panel, "B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(a->isVisible());

  frame();
  frame();  // the line's step, then its slide begins
  EXPECT_TRUE(a->isVisible());
  EXPECT_FALSE(b->isVisible());
  EXPECT_EQ(a->getAnchorPoint(), engine::Vec2(0.0f, 1.0f));
  EXPECT_NEAR(a->getPositionX(), -widthOf(a), 1.0f);  // from off the left edge
  EXPECT_EQ(a->getPositionY(), kHeight - 400);
  tap();  // swallowed: nothing waits for it yet
  // The balloon is due 0.3 s after the slide begins, so the two runs of 0.2 s look at it from both
  // sides: none at about 0.2 s, one at about 0.4 s.
  run(0.2f);
  EXPECT_EQ(balloons(panel), 0u);
  run(0.2f);
  EXPECT_EQ(balloons(panel), 1u);  // 0.3 s after the slide began, still springing
  EXPECT_EQ(audio->sounds, std::vector<std::string>{"sound/se/talk.mp3 0.7"});
  EXPECT_EQ(panel->getNextLine(), 1);
  run(1.0f);
  EXPECT_NEAR(a->getPositionX(), 0.0f, 0.5f);
  EXPECT_EQ(boardPos(panel, "A"), Panel::kLeft);

  tap();
  frame();
  frame();
  EXPECT_EQ(a->getColor(), engine::Color3B(100, 100, 100));
  EXPECT_EQ(b->getColor(), engine::Color3B::WHITE);
  EXPECT_NEAR(b->getPositionX(), kWidth, 1.0f);  // from off the right edge
  untilBalloon(panel);
  run(1.0f);
  EXPECT_NEAR(b->getPositionX(), kWidth - widthOf(b), 0.5f);
  EXPECT_EQ(b->getPositionY(), kHeight - 380);
  EXPECT_NEAR(a->getPositionX(), 0.0f, 0.5f);  // the listener on the other half stays
  EXPECT_EQ(balloons(panel), 2u);
}

TEST_F(TalkEventTest, BalloonsFadeByAgeDownToAFloor) {
  // Each step of age takes 50 off 250 until 50 is reached: age 3 gives 100, age 4 gives 50, and
  // ages 5 and 6 stay there.
  const std::uint8_t expected[] = {250, 200, 150, 100, 50, 50, 50};
  for (size_t age = 0; age < 7; ++age) EXPECT_EQ(Panel::balloonOpacity(age), expected[age]) << age;

  std::vector<game::TALK_MSG> lines;
  for (int i = 0; i < 6; ++i) lines.push_back(line("A", "L", "あ"));
  Panel* panel = play(lines);
  for (int i = 0; i < 6; ++i) {
    untilBalloon(panel);
    tap();
  }
  // The newest balloon is at the front, so an index in the stack is also the balloon's age.
  const auto& stack = panel->getBalloonView()->getBalloons();
  // Five balloons are the least that reach the floor, at index 4; the stack is free to drop older
  // ones.
  ASSERT_GE(stack.size(), 5u);
  for (size_t i = 0; i < stack.size(); ++i) {
    EXPECT_EQ(stack[i].node->getOpacity(), Panel::balloonOpacity(i)) << i;
    auto* text = dynamic_cast<engine::Label*>(stack[i].node->getChildren().front());
    ASSERT_NE(text, nullptr);
    // The label's text colour carries its own alpha, which has to follow the node's opacity.
    EXPECT_EQ(text->getTextColor(), engine::Color4B(0, 0, 0, Panel::balloonOpacity(i))) << i;
  }
}

TEST_F(TalkEventTest, ASpeakerWhoStaysInPlaceGetsTheNextBalloonAtTheNextFrame) {
  Panel* panel = play({line("A", "L", "一"), line("A", "L", "二")});
  untilBalloon(panel);
  run(1.0f);
  tap();
  frame();  // the line
  frame();  // no move: straight on
  frame();  // the balloon
  EXPECT_EQ(balloons(panel), 2u);
}

TEST_F(TalkEventTest, ASpeakerMakesRoomOnItsOwnHalfOnly) {
  // A and C share the left half, so C's arrival must move A and leave B where it is.
  Panel* panel = play({line("A", "L", "一"), line("B", "R", "二"), line("C", "L", "三")});
  for (int i = 0; i < 2; ++i) {
    untilBalloon(panel);
    run(0.7f);
    tap();
  }
  untilBalloon(panel);
  run(0.7f);
  engine::Sprite* a = picture(panel, "A");
  engine::Sprite* b = picture(panel, "B");
  engine::Sprite* c = picture(panel, "C");
  EXPECT_NEAR(c->getPositionX(), 0.0f, 0.5f);
  EXPECT_NEAR(a->getPositionX(), -widthOf(a), 0.5f);  // pushed off the left
  EXPECT_EQ(boardPos(panel, "A"), Panel::kLeft);      // where it was put, not where it went
  EXPECT_NEAR(b->getPositionX(), kWidth - widthOf(b), 0.5f);
  EXPECT_EQ(b->getColor(), engine::Color3B(100, 100, 100));
}

TEST_F(TalkEventTest, AnExitLineTakesItsSpeakerOffAndGoesOnWithoutATouch) {
  Panel* panel = play({line("A", "L", "またね"), line("A", "L", ""), line("B", "R", "行っちゃった"),
                       line("A", "L", "ただいま")});
  untilBalloon(panel);
  run(1.0f);
  // Counted after A's first balloon has sounded, so that only later sounds make a difference.
  const size_t sounds = talkSounds();
  tap();
  run(0.2f);
  EXPECT_EQ(balloons(panel), 1u);  // the exit line shows nothing
  untilBalloon(panel);             // and B's line came by itself
  EXPECT_EQ(panel->getNextLine(), 3);
  EXPECT_EQ(balloons(panel), 2u);
  EXPECT_EQ(talkSounds(), sounds + 1);  // B's balloon only
  run(1.0f);
  engine::Sprite* a = picture(panel, "A");
  EXPECT_NEAR(a->getPositionX(), -widthOf(a), 0.5f);
  EXPECT_EQ(boardPos(panel, "A"), Panel::kNotPlaced);

  tap();  // A speaks again: in from off screen
  frame();
  frame();
  EXPECT_NEAR(a->getPositionX(), -widthOf(a), 1.0f);
  run(1.0f);
  EXPECT_NEAR(a->getPositionX(), 0.0f, 0.5f);
}

// With no picture to slide away, an empty line does not pass by itself: it is taken, shows no
// balloon and holds the talk until a tap.
TEST_F(TalkEventTest, AnExitLineForASpeakerAlreadyOffWaitsForATouch) {
  Panel* panel = play({line("A", "L", ""), line("B", "R", "やあ")});
  run(1.0f);
  EXPECT_TRUE(waiting(panel));
  EXPECT_EQ(balloons(panel), 0u);
  EXPECT_EQ(panel->getNextLine(), 1);
  tap();
  untilBalloon(panel);
  EXPECT_EQ(panel->getNextLine(), 2);
  EXPECT_EQ(balloons(panel), 1u);
}

TEST_F(TalkEventTest, OnlyACapitalLPutsASpeakerOnTheLeft) {
  struct Case {
    const char* side;
    bool left;
  } cases[] = {{"L", true}, {"l", false}, {"LEFT", false}, {"", false}, {"R", false}};
  int n = 0;
  for (const Case& c : cases) {
    Panel* panel = play({line("A", c.side, "どっち？")}, "side" + std::to_string(n++));
    untilBalloon(panel);
    run(1.0f);
    engine::Sprite* a = picture(panel, "A");
    EXPECT_NEAR(a->getPositionX(), c.left ? 0.0f : kWidth - widthOf(a), 0.5f) << c.side;
    EXPECT_EQ(panel->getBalloonView()->getBalloons().front().pos,
              c.left ? gc::PLS_LEFT : gc::PLS_RIGHT)
        << c.side;
    // The scene's only line is still waiting for its touch, so the panel is taken down by hand
    // before the next case.
    panel->removeFromParent();
  }
}

TEST_F(TalkEventTest, AfterTheLastLineEveryoneLeavesAndTheHandleTurnsInvalid) {
  Panel* panel = play({line("A", "L", "一"), line("B", "R", "二")});
  untilBalloon(panel);
  tap();
  untilBalloon(panel);
  run(0.6f);
  tap();
  frame();
  frame();
  EXPECT_TRUE(panel->isAction<Panel::ACT_TalkEnd>());
  EXPECT_TRUE(handle.isAlive());
  engine::Sprite* a = picture(panel, "A");
  engine::Sprite* b = picture(panel, "B");
  // The pictures need more than 0.5 s and at most about 1.2 s to leave. The first stop catches
  // them midway, with the handle still alive; the second finds the panel gone.
  run(0.5f);
  tap();                          // swallowed; nothing left to show
  EXPECT_TRUE(handle.isAlive());  // the pictures are still on their way out
  EXPECT_LT(a->getPositionX(), 0.0f);
  EXPECT_GT(b->getPositionX(), kWidth - widthOf(b));
  run(0.7f);
  EXPECT_FALSE(handle.isAlive());
}

TEST_F(TalkEventTest, MissingDataIsLoggedAndNeverHoldsTheCaller) {
  // A scene the master data lacks ends at once.
  testing::internal::CaptureStderr();
  Panel* panel = playNamed("無い");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("talk scene \"無い\""), std::string::npos) << log;
  ASSERT_NE(panel, nullptr);
  run(0.1f);
  EXPECT_FALSE(handle.isAlive());

  // So does one without lines, quietly.
  data->talks.push_back({"空", {}});
  playNamed("空");
  run(0.1f);
  EXPECT_FALSE(handle.isAlive());

  // A speaker without a record speaks in balloons without a picture.
  testing::internal::CaptureStderr();
  // The complaint is logged while the panel is being made, so the capture can end before a single
  // frame has run.
  panel = play({line("誰か", "L", "こんにちは"), line("A", "R", "どなた？")});
  EXPECT_NE(testing::internal::GetCapturedStderr().find("\"誰か\" has no character record"),
            std::string::npos);
  EXPECT_EQ(picture(panel, "誰か"), nullptr);
  untilBalloon(panel);
  EXPECT_EQ(balloons(panel), 1u);
  tap();
  untilBalloon(panel);
  EXPECT_EQ(balloons(panel), 2u);
  tap();
  run(1.5f);
  EXPECT_FALSE(handle.isAlive());
}

}  // namespace
