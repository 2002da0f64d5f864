/*
 * Drives the tutorial plug-in from a saved position and checks which lesson starts, which HUD
 * buttons show, what reaches the disk and what is given back when it goes. The fixture registers
 * HudScene, and open() saves the position, starts that scene, creates the plug-in by name and
 * steps it into its lesson. Two probes replace the talks and the help boxes: they log into static
 * lists and stay until endTalk() or closeHelp() closes them, so the test decides when a lesson
 * moves on. The lists outlive a single test, which is why SetUp() clears them.
 */
#include "game/event/plugOpeningImp.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/dlg/uiDialogBase.h"
#include "game/scene/CameraManager.h"
#include "game/scene/SceneFakes.h"
#include "gc/CallRegistry.h"
#include "gc/SceneBase.h"
#include "gc/SceneManager.h"
#include "util/WidgetUtil.h"

namespace {

using Names = std::vector<std::string>;
using Opening = game::plugOpeningImp;

/// The HUD as the tutorial sees it: its five containers and their buttons, by name.
class HudScene : public gc::SceneBase {
 public:
  HudScene() {
    game::GameManager* game = game::GameManager::getReference();
    game->initScene(this);
    const std::pair<const char*, Names> bars[] = {
        {"UITopLeftBar", {"BT_NAME", "BT_PEOPLE", "BT_GOLD", "BT_COST"}},
        {"UITopRightBar", {"BT_CLOCK_TOP", "BT_TROPHY"}},
        {"MainBottomLeft", {"BT_LOGO"}},
        {"MainBottomRight",
         {"BT_LOOK", "BT_EDIT", "BT_STATION_CHANGE", "BT_GACHA", "BT_COMPANY", "BT_CAMERA"}},
        {"EditPanel", {"BT_DUST", "BT_ROT"}},
    };
    for (const auto& [bar, buttons] : bars) {
      engine::ui::Layout* box = engine::ui::Layout::create();
      box->setName(bar);
      float x = 100.0f;
      for (const std::string& name : buttons) {
        engine::ui::Layout* button = engine::ui::Layout::create();
        button->setName(name);
        button->setContentSize(engine::Size(80, 80));
        // x grows before it is used, so the buttons of a bar stand at 200, 300, 400 and so on. The
        // next bar starts over at 100.
        button->setPosition(x += 100.0f, 500.0f);
        box->addChild(button);
      }
      game->getUINode()->addChild(box);
    }
  }
};

/// Stands in for the talk player: a talk lasts until the test ends it.
class TalkProbe : public game::plugBase {
 public:
  static Names played;
  // The first argument is the talk's name. The probe hangs itself on the running scene, because
  // endTalk() looks only through that scene's direct children.
  explicit TalkProbe(va_list args) {
    played.push_back(va_arg(args, const char*));
    gc::SceneManager::getReference()->nowScene()->addChild(this);
  }
};
Names TalkProbe::played;

/// Stands in for the help box: notes its page and its mask, and goes when the test says.
class HelpProbe : public game::uiDialogBase {
 public:
  static Names shown;
  // The three arguments are read in order and dropped; a float passed through varargs arrives as a
  // double, so that is the type to read. The name is what closeHelp() searches for.
  explicit HelpProbe(va_list args) {
    (void)va_arg(args, void*);
    (void)va_arg(args, double);
    (void)va_arg(args, double);
    setName("helpProbe");
    game::GameManager::getReference()->getUINode()->addChild(this);
  }
  void setMessage(std::string text) override { shown.push_back(text); }
};
Names HelpProbe::shown;

class OpeningTest : public stationtest::StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    TalkProbe::played.clear();
    HelpProbe::shown.clear();
    system = new scenetest::FakeSystemManager();
    zul::NewClass<zul::ManagerImp>("gc::SceneManager");
    zul::NewClass<zul::ManagerImp>("game::CameraManager");
    gc::EntryCall<gc::SceneBase, HudScene>("gc::SceneBase", "openingHudScene");
    game::STATION station;
    station.homeNum = 7;
    status().stationList = {station};
    status().time = 720.0f;
  }

  /// The station with the tutorial at that position, its first step taken.
  Opening* open(int position) {
    status().tutorialpos = position;
    // Saved as well as set, so savedPosition() starts from this value and a later difference on
    // disk is the tutorial's own doing.
    EXPECT_TRUE(status().saveParam());
    gc::SceneManager::getReference()->startScene("openingHudScene");
    frame();
    // Taken anew each time, since looping tests start the scene again and named() must search the
    // one now running.
    hud = gc::SceneManager::getReference()->nowScene();
    auto* plug = static_cast<Opening*>(zul::NewArgClass<game::plugBase>("plugOpening"));
    hud->addChild(plug);
    frame();  // the set-up
    frame();  // the lesson's start
    return plug;
  }
  engine::Node* named(const std::string& name) const {
    return util::findChildByName(hud, name, true);
  }
  // The result follows the order of this list, not that of the HUD, so expected lists must be
  // written in the same order. BT_COST is not asked about, which makes a full HUD 14 names rather
  // than 15. A name added here must exist in HudScene, as the node is used without a null check.
  Names visibleButtons() const {
    Names out;
    for (const char* name :
         {"BT_LOGO", "BT_NAME", "BT_PEOPLE", "BT_GOLD", "BT_CLOCK_TOP", "BT_TROPHY", "BT_LOOK",
          "BT_EDIT", "BT_STATION_CHANGE", "BT_GACHA", "BT_COMPANY", "BT_CAMERA", "BT_DUST",
          "BT_ROT"})
      if (named(name)->isVisible()) out.push_back(name);
    return out;
  }
  /// Ends the talk that plays and lets the tutorial see it.
  void endTalk() {
    for (engine::Node* child : hud->getChildren())
      if (auto* talk = dynamic_cast<TalkProbe*>(child)) talk->close();
    frame();  // the talk goes
    frame();  // the tutorial sees it
    frame();  // and starts what follows
    frame();
  }
  // With no help box up, this only lets three frames pass.
  void closeHelp() {
    if (auto* help = dynamic_cast<game::dlgBase*>(named("helpProbe"))) help->close();
    frame();
    frame();
    frame();
  }
  // Reads through a fresh state, so the answer comes from disk and not from the live status().
  static int savedPosition() {
    game::GameStatus reread;
    reread.loadAll();
    return reread.tutorialpos;
  }
  // Wraps the templated check in a plain static function, so a table of cases can hold one
  // function pointer per lesson.
  template <class Act>
  static bool in(Opening* plug) {
    return plug->isAction<Act>();
  }

  stationtest::ScopedArgEntry<game::plugBase> talks =
      stationtest::ScopedArgEntry<game::plugBase>::make<TalkProbe>("game::plugBase",
                                                                   "plugTalkEvent");
  stationtest::ScopedArgEntry<game::dlgBase> helps =
      stationtest::ScopedArgEntry<game::dlgBase>::make<HelpProbe>("game::dlgBase", "dlgHelp");
  scenetest::FakeSystemManager* system = nullptr;  // the singletons' teardown deletes it
  engine::Scene* hud = nullptr;
};

// In these cases the scene number is the position plus two from position 1 on: 7 gives ACT_SCENE9.
// Position 0 is the title, with no button showing.
TEST_F(OpeningTest, TheSavedPositionPicksTheLessonAndItsButtons) {
  const Names firstFive = {"BT_LOGO", "BT_NAME", "BT_PEOPLE", "BT_GOLD", "BT_CLOCK_TOP"};
  Names eight = firstFive;
  for (const char* b : {"BT_LOOK", "BT_EDIT", "BT_GACHA"}) eight.push_back(b);
  struct Case {
    int position;
    bool (*action)(Opening*);
    Names visible;
  };
  const Case cases[] = {
      {0, &OpeningTest::in<Opening::ACT_SCENE1>, {}},
      {1, &OpeningTest::in<Opening::ACT_SCENE3>, {"BT_LOGO"}},
      {2, &OpeningTest::in<Opening::ACT_SCENE4>, firstFive},
      {7, &OpeningTest::in<Opening::ACT_SCENE9>, eight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Opening* plug = open(c.position);
    EXPECT_TRUE(c.action(plug));
    EXPECT_EQ(visibleButtons(), c.visible);
    plug->removeFromParent();
    frame();
  }
}

TEST_F(OpeningTest, PastTheLastLessonOrBelowZeroTheTutorialEndsAtOnce) {
  // 10 still opens a lesson, the send-off, so 11 is the first position past the end.
  for (int position : {11, 98, -3}) {
    SCOPED_TRACE(position);
    Opening* plug = open(position);
    // The plug takes itself off the scene in the coming frame; this extra reference keeps it alive
    // so its parent can still be asked for.
    plug->retain();
    frame();
    EXPECT_EQ(plug->getParent(), nullptr);  // gone
    plug->release();
    EXPECT_EQ(visibleButtons().size(), 14u);
    EXPECT_EQ(status().tutorialpos, Opening::kTutorialDone);
    EXPECT_EQ(savedPosition(), Opening::kTutorialDone);
    EXPECT_TRUE(TalkProbe::played.empty());
  }
}

TEST_F(OpeningTest, WhileItLivesTheClockHoldsAndItsGoingGivesEverythingBack) {
  // Must exist before open(), or the first stop would go unheard.
  stationtest::ClockListener clock;
  Opening* plug = open(4);
  EXPECT_FALSE(data->autoSave);
  EXPECT_EQ(clock.log, Names{"stop"});  // the first frame
  frame();
  EXPECT_EQ(clock.log, Names{"stop"});  // nothing moved
  status().time += 0.5f;  // a dialog let the clock run for a frame
  frame();
  EXPECT_EQ(clock.log, (Names{"stop", "stop"}));
  EXPECT_EQ(manager->getTouchLock(), 0);  // the lesson gave the opening's lock back

  // Gone in the middle of a lesson, with a scene change.
  plug->removeFromParent();
  EXPECT_EQ(clock.log.back(), "start");
  EXPECT_TRUE(data->autoSave);
  EXPECT_EQ(manager->getTouchLock(), 0);
}

// The title takes between 10 and 15 seconds: at 10 the touch lock still holds and no talk has
// begun, at 15 the title and cover are gone and the talk plays.
TEST_F(OpeningTest, TheTitleGlidesOntoTheStationAndLeadsIntoTheFirstTalk) {
  for (const char* code : {"ja", "en"}) {
    SCOPED_TRACE(code);
    system->setLanguageCode(code);
    TalkProbe::played.clear();
    // Both logs are emptied per language, or the second pass would also find the entries of the
    // first.
    audio->music.clear();
    Opening* plug = open(0);
    engine::Node* title = plug->getTitleNode();
    ASSERT_NE(title, nullptr);
    const float cx = zul::System::RENDER_WIDTH2, cy = zul::System::RENDER_HEIGHT2;
    if (std::string(code) == "ja") {
      EXPECT_NE(dynamic_cast<engine::ui::ImageView*>(title), nullptr);
      EXPECT_EQ(title->getPosition(), engine::Vec2(cx, cy));
    } else {
      auto* text = dynamic_cast<engine::ui::Text*>(title);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->getString(), "TITLE");
      EXPECT_EQ(title->getPosition(), engine::Vec2(cx, cy - 65));
    }
    EXPECT_GT(manager->getTouchLock(), 0);  // no touch skips it

    run(10.0f);
    EXPECT_EQ(audio->music, Names{"music sound/bgm/main_event.mp3 once"});
    EXPECT_GT(manager->getTouchLock(), 0);
    EXPECT_TRUE(TalkProbe::played.empty());
    run(5.0f);
    EXPECT_EQ(plug->getTitleNode(), nullptr);
    EXPECT_EQ(plug->getWhiteCover(), nullptr);
    EXPECT_EQ(game::CameraManager::getReference()->getLookPos().x, 17.5f);
    EXPECT_EQ(TalkProbe::played, Names{"エピローグ"});
    EXPECT_EQ(manager->getTouchLock(), 0);
    // The position moves on only when the talk ends, so leaving during it starts again from the
    // title.
    EXPECT_EQ(savedPosition(), 0);

    endTalk();
    EXPECT_EQ(status().tutorialpos, 1);
    EXPECT_EQ(savedPosition(), 1);
    EXPECT_TRUE(in<Opening::ACT_SCENE3>(plug));
    plug->removeFromParent();
    frame();
  }
}

TEST_F(OpeningTest, ALessonEndSavesTheNextLessonsPositionNotOneMoreThanNow) {
  Opening* plug = open(5);
  // The item detail of this lesson's shop moves the position on in memory by itself.
  status().tutorialpos = 6;
  // The first call ends 5-1 and brings 5-2; the second ends 5-2, and with it the lesson, and
  // brings 6-1.
  endTalk();
  endTalk();
  EXPECT_EQ(TalkProbe::played, (Names{"チュートリアル5-1", "チュートリアル5-2", "チュートリアル6-1"}));
  // Adding one to the 6 set above would give 7 and skip a lesson; the end of lesson 5 has to store
  // 6 whatever memory holds.
  EXPECT_EQ(status().tutorialpos, 6);
  EXPECT_EQ(savedPosition(), 6);
  EXPECT_TRUE(in<Opening::ACT_SCENE8>(plug));
}

TEST_F(OpeningTest, TheSendOffGivesTwoGiftsBetweenItsPagesAndEndsTheTutorial) {
  status().money = 1000;
  Opening* plug = open(10);
  plug->retain();
  // One close for each of the four pages; the closing talk starts only after the last.
  for (int i = 0; i < 4; ++i) closeHelp();
  EXPECT_EQ(HelpProbe::shown, (Names{"TU30", "TU31", "TU33", "TU32"}));
  // The two gifts together add 22000 to the 1000 set at the start.
  EXPECT_EQ(status().money, 23000);
  EXPECT_EQ(TalkProbe::played, Names{"チュートリアル9-4"});
  endTalk();
  frame();
  frame();
  EXPECT_EQ(plug->getParent(), nullptr);
  plug->release();
  EXPECT_EQ(savedPosition(), Opening::kTutorialDone);
  // The gifts must be on disk too, not just the finished position.
  game::GameStatus reread;
  reread.loadAll();
  EXPECT_EQ(reread.money, 23000);
  EXPECT_EQ(visibleButtons().size(), 14u);
}

TEST_F(OpeningTest, TheCameraLessonWaitsForAPanThatGoesFarEnough) {
  Opening* plug = open(3);
  game::CameraManager* camera = game::CameraManager::getReference();
  endTalk();  // チュートリアル3-1
  ASSERT_TRUE(plug->getFingerImage()->isVisible());
  // Taken once the talk is over, as the starting point both pans below are measured from.
  const engine::Vec3 from = camera->getLookPos();
  camera->setLookPos(from.x + 4.0f, from.y, from.z);
  run(0.5f);
  EXPECT_TRUE(plug->getFingerImage()->isVisible());  // still shown how
  // This step adds only 2 to the earlier 4. The lesson therefore counts the way from its start,
  // not the last move, and its limit lies between 4 and 6.
  camera->setLookPos(from.x + 6.0f, from.y, from.z);
  frame();
  EXPECT_FALSE(plug->getFingerImage()->isVisible());
  run(2.5f);
  EXPECT_EQ(TalkProbe::played.back(), "チュートリアル3-2");
}

}  // namespace
