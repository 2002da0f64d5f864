#include "game/ui/uiMainPanelImp.h"
#include "game/ui/uiStationSelectImp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/CompositeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/platform/LocalHttpServer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/dlg/dlgBase.h"
#include "game/dlg/dlgGuestStatusImp.h"
#include "game/dlg/dlgMoneyStatusImp.h"
#include "game/dlg/dlgCompanyImp.h"
#include "game/dlg/dlgGachaItemImp.h"
#include "game/dlg/dlgInformationImp.h"
#include "game/dlg/dlgSystemMenuImp.h"
#include "game/dlg/dlgTrophyListImp.h"
#include "game/dlg/dlgYesNoImp.h"
#include "game/plug/plugBase.h"
#include "game/ui/UiFixture.h"
#include "platform/ApiMessage.h"
#include "platform/BaseUrl.h"
#include "zul/MessageSender.h"

namespace {

using engine::Vec2;
using stationtest::Made;
using Code = engine::EventTouch::Code;

/// Toggles the camera drag flag on the camera-mode message, as the play mode does.
class CameraModeListener : public game::GameMessage {
 public:
  // Holds the test's own state by reference, so it must be declared inside the test that uses it
  // and not outlive the fixture.
  explicit CameraModeListener(game::GameStatus& status) : m_status(status) {
    registMessage<CameraModeListener, game::msgCamChange>();
  }
  void message(game::msgCamChange&) {
    ++heard;
    m_status.cameraDrag = m_status.cameraDrag ? 0 : 1;
  }
  int heard = 0;

 private:
  game::GameStatus& m_status;
};

/// A plug-in that remembers the scene it was made with.
class plugTestImp : public game::plugBase {
 public:
  explicit plugTestImp(void* with) : scene(with) {}
  void* scene;
};

class MainPanelTest : public stationtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Emptied before a HUD is opened; the value it had was already saved when the fixture was
    // constructed.
    BASE_URL = "";  // no server unless a test starts one
  }
  void TearDown() override {
    BASE_URL = m_savedBaseUrl;
    UiTest::TearDown();
  }

  // The scene goes through a variadic call, hence the explicit cast to a void pointer. The frame
  // at the end steps the HUD once, so that callers find the bars filled in.
  game::uiMainPanelImp* open() {
    auto* hud = dynamic_cast<game::uiMainPanelImp*>(
        zul::NewArgClass<game::uiBase>("uiMainPanel", static_cast<void*>(scene)));
    EXPECT_NE(hud, nullptr);
    if (!hud) return nullptr;
    manager->getUINode()->addChild(hud);
    frame();
    return hud;
  }

  /// Every name a button of the HUD asks for, standing in for the later dialogs and panels.
  void standIns() {
    using stationtest::NameStandIn;
    // The reader must match the arguments the HUD passes for that name, as variadic arguments
    // carry no types: these names get a point, the next group a caller pointer and then a point.
    for (const char* name : {"dlgStationDetail", "dlgGuestStatus", "dlgMoneyStatus",
                             "dlgInformation", "dlgTrophyList", "dlgCompany"})
      dialogs.push_back(std::make_unique<NameStandIn<game::dlgBase>>(
          name, stationtest::readPoint, made));
    for (const char* name : {"dlgHelp", "dlgGachaItem", "dlgSystemMenu"})
      dialogs.push_back(std::make_unique<NameStandIn<game::dlgBase>>(
          name, stationtest::readCallerPoint, made));
    dialogs.push_back(std::make_unique<NameStandIn<game::dlgBase>>(
        "dlgSNSShare", stationtest::readText, made));
    plugs.push_back(std::make_unique<NameStandIn<game::plugBase>>(
        "plugAdTimeSkip", stationtest::readNothing, made));
    panels.push_back(std::make_unique<NameStandIn<game::uiBase>>(
        "uiStationSelect", stationtest::readNothing, made));
  }

  /// Where a button is on the screen (the point its dialog grows out of).
  static Vec2 worldOf(engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }

  std::vector<Made> made;
  std::vector<std::unique_ptr<stationtest::NameStandIn<game::dlgBase>>> dialogs;
  std::vector<std::unique_ptr<stationtest::NameStandIn<game::plugBase>>> plugs;
  std::vector<std::unique_ptr<stationtest::NameStandIn<game::uiBase>>> panels;

 private:
  // Member initialisers run before SetUp, so this catches the address before it is emptied.
  std::string m_savedBaseUrl = BASE_URL;
};

void expectAt(engine::Node* node, Vec2 want) {
  EXPECT_NEAR(node->getPositionX(), want.x, 0.01f) << node->getName();
  EXPECT_NEAR(node->getPositionY(), want.y, 0.01f) << node->getName();
}

// A missing text comes back as a message with its name, so a failed comparison tells which one was
// not found.
std::string textOf(engine::Node* parent, const std::string& name) {
  auto* text = dynamic_cast<engine::ui::Text*>(util::findChildByName(parent, name, true));
  return text ? text->getString() : "(no text " + name + ")";
}

TEST_F(MainPanelTest, TheBarsHangAtTheirCornersWithTheFiguresOfThePlayerState) {
  // The figures cover two commas, none (999) and the smallest number that needs one (1,000).
  status->money = 1234567;
  status->cost = 999;
  status->getNowStation().guestAdd = 1000;
  data->message = [](const std::string& id) { return id == "UIMP001" ? "編集" : id; };
  game::uiMainPanelImp* hud = open();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->getName(), "uiMainPanel");
  // Three bars are children of the HUD, but the bottom left one hangs in the UI node beside it.
  // Removing or hiding the HUD therefore leaves that bar in place, which several tests below rely
  // on or clean up after.
  const struct {
    engine::Node* bar;
    const char* name;
    engine::Node* parent;
    Vec2 at;
  } bars[] = {{hud->getTopLeftBar(), "UITopLeftBar", hud, {0, kHeight}},
              {hud->getTopRightBar(), "UITopRightBar", hud, {kWidth, kHeight}},
              {hud->getBottomRightBar(), "MainBottomRight", hud, {kWidth, 0}},
              {hud->getBottomLeftBar(), "MainBottomLeft", manager->getUINode(), {0, 0}}};
  for (const auto& b : bars) {
    ASSERT_NE(b.bar, nullptr) << b.name;
    EXPECT_EQ(b.bar->getName(), b.name);
    EXPECT_EQ(b.bar->getParent(), b.parent) << b.name;
    EXPECT_EQ(b.bar->getPosition(), b.at) << b.name;
  }
  engine::Node* topLeft = hud->getTopLeftBar();
  EXPECT_EQ(textOf(topLeft, "TX_NAME"), "はじまり駅");
  EXPECT_EQ(textOf(topLeft, "TX_GOLD"), "1,234,567");
  EXPECT_EQ(textOf(topLeft, "TX_PEOPLE"), "1,000");
  EXPECT_EQ(textOf(topLeft, "TX_COST"), "999");
  // Both start fully transparent. The cost button also refuses touches, since transparency by
  // itself does not stop them.
  EXPECT_EQ(named(topLeft, "BT_COST")->getOpacity(), 0);
  EXPECT_EQ(named(topLeft, "BT_GOLD_F")->getOpacity(), 0);
  EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(named(topLeft, "BT_COST"))->isTouchEnabled());
  // Shown at once: nothing counts up at the start.
  run(0.5f);
  EXPECT_EQ(textOf(topLeft, "TX_GOLD"), "1,234,567");
  // Captions are the player's language.
  EXPECT_EQ(textOf(hud->getBottomRightBar(), "TX_EDIT"), "編集");
}

TEST_F(MainPanelTest, FiguresShowACommaBeforeEveryThreeDigits) {
  // 999 and 1000 lie on either side of the first comma, the minus sign must not count as a digit,
  // and the 18-digit figure does not fit in 32 bits.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
      {999999999999999999LL, "999,999,999,999,999,999"}};
  for (const auto& c : cases) {
    // Set before opening, because the HUD shows its first figures without counting up to them.
    status->money = c.first;
    game::uiMainPanelImp* hud = open();
    EXPECT_EQ(textOf(hud->getTopLeftBar(), "TX_GOLD"), c.second);
    // This bar is not a child of the HUD, so it has to be removed separately or one would pile up
    // for each case.
    hud->getBottomLeftBar()->removeFromParent();
    hud->removeFromParent();
  }
}

TEST_F(MainPanelTest, CountersStepAThirtiethOfTheWayAndNeverOvershoot) {
  // A step is the remaining distance divided by thirty, rounded toward zero, plus one more in the
  // same direction. From 0 to 3000: 100 + 1 gives 101, then 2899 / 30 = 96, plus 1, gives 198.
  // Downward from 500 to 100: 400 / 30 = 13, plus 1, gives 486.
  const struct {
    std::int64_t from, to;
    std::vector<std::int64_t> first, last;
    int frames;
  } cases[] = {{0, 3000, {101, 198, 292, 383}, {2997, 2998, 2999, 3000}, 153},
               {500, 100, {486, 473, 460}, {102, 101, 100}, 94},
               {7, 7, {7}, {7}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    std::vector<std::int64_t> seen;
    std::int64_t shown = c.from;
    // Runs at least once, so that a counter already at its goal is seen to stay there; the cap of
    // 400 ends the loop if the goal is never reached.
    for (int i = 0; i < 400 && (seen.empty() || shown != c.to); ++i)
      seen.push_back(shown = game::uiMainPanelImp::stepToward(shown, c.to));
    // The case with nothing to count lists 0 frames but is still stepped once, hence the minimum
    // of 1.
    EXPECT_EQ(static_cast<int>(seen.size()), std::max(1, c.frames));
    EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), seen.begin()));
    // Compared from the back, so the tail needs no index. Within thirty of the goal the division
    // gives 0 and the step is exactly one, which is why the counter cannot pass it.
    EXPECT_TRUE(std::equal(c.last.rbegin(), c.last.rend(), seen.rbegin()));
  }
  // Guests count in 32 bits, the same way.
  EXPECT_EQ(game::uiMainPanelImp::stepToward(std::int32_t{0}, std::int32_t{3000}), 101);
  // The distance of -1 divides to 0, and the extra one down lands on the goal.
  EXPECT_EQ(game::uiMainPanelImp::stepToward(std::int32_t{-5}, std::int32_t{-6}), -6);

  // Through the HUD: the gold text reaches 3,000 on the 153rd frame.
  status->money = 0;
  // Opened at 0 first; with 3000 already set the HUD would show it at once and nothing would
  // count.
  game::uiMainPanelImp* hud = open();
  status->money = 3000;
  for (int i = 1; i <= 152; ++i) frame();
  EXPECT_EQ(textOf(hud->getTopLeftBar(), "TX_GOLD"), "2,999");
  frame();
  EXPECT_EQ(textOf(hud->getTopLeftBar(), "TX_GOLD"), "3,000");
  // A gap under thirty closes by one a frame, so two guests take two frames.
  status->getNowStation().guestAdd = 2;
  frame();
  frame();
  EXPECT_EQ(textOf(hud->getTopLeftBar(), "TX_PEOPLE"), "2");
}

TEST_F(MainPanelTest, AChangedFigurePulsesItsIconOncePerChange) {
  game::uiMainPanelImp* hud = open();
  // The factor is relative to the icon's own scale, and the seconds are one half of the pulse: up
  // in that time, back down in the same again.
  const struct {
    const char* icon;
    float factor, seconds;
    void (*change)(game::GameStatus&);
  } cases[] = {{"SP_GOLD", 1.3f, 0.2f, [](game::GameStatus& s) { s.money += 50; }},
               {"SP_PEOPLE", 1.2f, 0.1f, [](game::GameStatus& s) { s.getNowStation().guestAdd += 50; }},
               {"SP_COST", 1.3f, 0.2f, [](game::GameStatus& s) { s.cost += 50; }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    engine::Node* icon = named(hud->getTopLeftBar(), c.icon);
    const float rest = icon->getScale();
    c.change(*status);
    // A frame of no length lets the HUD notice the change and start the pulse without moving it
    // on, so the next two frames hit the peak and the end exactly.
    frame(0.0f);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 1u);
    frame(c.seconds);
    EXPECT_NEAR(icon->getScale(), rest * c.factor, 0.01f);
    frame(c.seconds);
    EXPECT_NEAR(icon->getScale(), rest, 0.01f);
    // Fifty takes 39 steps to count up: 11 steps of two, then 28 of one. The pulse must belong to
    // the change, not to those steps.
    run(1.0f);  // the counter settles; no pulse runs on after it
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(MainPanelTest, TheDialTurnsWithTheDayAndATapOnTheClockShowsTheDayInstead) {
  status->day = 12;
  game::uiMainPanelImp* hud = open();
  engine::Node* dial = named(hud->getTopRightBar(), "SP_CLOCK_VIEW");
  // The dial makes one turn a day with noon upright: minutes / 4 - 180. So 0 gives -180, 720 gives
  // 0 and 1080 gives 90.
  for (const auto& c : {std::pair<float, float>{0.0f, -180.0f}, {720.0f, 0.0f}, {1080.0f, 90.0f}}) {
    status->time = c.first;
    frame();
    EXPECT_NEAR(dial->getRotation(), c.second, 0.01f) << c.first;
  }
  auto* time = dynamic_cast<engine::ui::Text*>(named(hud->getTopRightBar(), "TX_TIME"));
  ASSERT_NE(time, nullptr);
  // 545.7 minutes is 9 hours and 5.7 minutes; the fraction is dropped, not rounded up to 09:06.
  status->time = 545.7f;
  frame();
  EXPECT_EQ(time->getString(), "09:05");

  // A touch that ends off the clock is no tap.
  touch(Code::Began, middleOf(named(hud->getTopRightBar(), "BT_CLOCK_TOP")));
  touch(Code::Ended, Vec2(900.0f, 500.0f));
  frame();
  EXPECT_FALSE(hud->isDayView());

  tapNamed(hud->getTopRightBar(), "BT_CLOCK_TOP");
  frame();
  EXPECT_EQ(time->getString(), "Day\n12");
  // The two-line day text is set at half the size of the clock time, and the next tap must restore
  // the larger size along with the time.
  EXPECT_EQ(time->getFontSize(), 30.0f);
  tapNamed(hud->getTopRightBar(), "BT_CLOCK_TOP");
  frame();
  EXPECT_EQ(time->getString(), "09:05");
  EXPECT_EQ(time->getFontSize(), 60.0f);
}

TEST_F(MainPanelTest, TheEventAndTimeSkipButtonsFollowTheStateAndTheHour) {
  game::uiMainPanelImp* hud = open();
  engine::Node* event = named(hud->getTopRightBar(), "BT_EVENT");
  EXPECT_FALSE(event->isVisible());
  status->eventPending = 1;
  frame();
  EXPECT_TRUE(event->isVisible());
  status->eventPending = 0;
  frame();
  EXPECT_FALSE(event->isVisible());

  engine::Node* skip = named(hud->getTopRightBar(), "BT_TIME5");
  EXPECT_FALSE(skip->isVisible());
  // Taken while the button is still hidden, before its slide moves it.
  const Vec2 home = skip->getPosition();
  // The last tenth of a minute before 05:00. The button is out here and gone at exactly 300.
  status->time = 299.9f;  // 04:59
  frame(0.0f);
  EXPECT_TRUE(skip->isVisible());
  // The zero-length frame shows the start of the slide, 200 to the right of home; after 1.05 s it
  // has arrived.
  EXPECT_NEAR(skip->getPositionX(), home.x + 200.0f, 0.5f);
  run(1.05f);
  EXPECT_NEAR(skip->getPositionX(), home.x, 0.5f);
  status->time = 300.0f;
  frame();
  EXPECT_FALSE(skip->isVisible());
}

TEST_F(MainPanelTest, TheWeatherSwapsTheDialPicture) {
  game::uiMainPanelImp* hud = open();
  auto* dial = dynamic_cast<engine::Sprite*>(named(hud->getTopRightBar(), "SP_CLOCK_VIEW"));
  ASSERT_NE(dial, nullptr);
  engine::TextureCache& textures = engine::TextureCache::instance();
  // Delivered directly to the receivers, so the picture can be checked without stepping a frame.
  auto send = [](int weather) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(
        game::msgChangeWeather(weather));
  };
  send(1);
  // Pointers can be compared because the cache gives the same texture for the same path.
  EXPECT_EQ(dial->getTexture(), textures.addImage("res/ui/ame.png"));
  // Weather 1 and 2 share one picture.
  send(2);
  EXPECT_EQ(dial->getTexture(), textures.addImage("res/ui/ame.png"));
  send(0);
  EXPECT_EQ(dial->getTexture(), textures.addImage("res/ui/hare.png"));
}

TEST_F(MainPanelTest, TheLanguageDecidesTheGuestNewsAndLogoButtons) {
  // Korean sits between the two others: guests can be tapped as in Japanese, but there is no news
  // button and the logo is the other one. Where the news button is missing, the trophy and event
  // buttons stand 130 further right.
  const struct {
    const char* language;
    bool peoplePushable, news;
    float shift;
    const char* logo;
  } cases[] = {{"ja", true, true, 0.0f, "img/2d/logo.png"},
               {"ko", true, false, 130.0f, "img/2d/logo_mark300.png"},
               {"en", false, false, 130.0f, "img/2d/logo_mark300.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    system->language = c.language;
    game::uiMainPanelImp* hud = open();
    auto* people = dynamic_cast<engine::ui::Widget*>(named(hud->getTopLeftBar(), "BT_PEOPLE"));
    EXPECT_EQ(people->isEnabled(), c.peoplePushable);
    // For English the button is disabled and yet must not be drawn greyed out.
    EXPECT_TRUE(people->isBright());
    EXPECT_EQ(named(hud->getTopRightBar(), "BT_INFO")->isVisible(), c.news);
    // A second copy of the layout, untouched by the HUD, gives the original positions to measure
    // the shift from.
    engine::Node* fresh = engine::ui::LayoutLoader::instance().load(
        game::uiMainPanelImp::kTopRightLayout);
    for (const char* name : {"BT_TROPHY", "BT_EVENT"})
      EXPECT_EQ(named(hud->getTopRightBar(), name)->getPositionX(),
                named(fresh, name)->getPositionX() + c.shift)
          << name;
    auto* logo = dynamic_cast<engine::ui::Button*>(named(hud->getBottomLeftBar(), "BT_LOGO"));
    EXPECT_EQ(logo->getStateRenderer(0)->getTexture(),
              engine::TextureCache::instance().addImage(c.logo));
    hud->getBottomLeftBar()->removeFromParent();
    hud->removeFromParent();
    frame();
  }
}

TEST_F(MainPanelTest, ModeSlidesMoveTheBarsAndGiveBackEveryTouchLockTheyTake) {
  status->time = 200.0f;  // the time-skip button is out
  game::uiMainPanelImp* hud = open();
  // Lets the time-skip button finish sliding in, so that its opacity and touch state are settled
  // before the modes change them.
  run(1.1f);
  auto send = [](auto msg) { call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg); };
  engine::Node* cost = named(hud->getTopLeftBar(), "BT_COST");
  auto* skip = dynamic_cast<engine::ui::Widget*>(named(hud->getTopRightBar(), "BT_TIME5"));

  send(game::msgEditMode());
  EXPECT_EQ(manager->getTouchLock(), 1);
  // The lock is still held at 0.85 s and given back by 0.95 s, shortly before the bars are checked
  // at rest at 1.05 s.
  run(0.85f);
  EXPECT_EQ(manager->getTouchLock(), 1);
  run(0.1f);
  EXPECT_EQ(manager->getTouchLock(), 0);
  run(0.1f);
  // Each bar leaves over its own edge: the top left one sideways, the top right one upward, both
  // bottom ones downward.
  expectAt(hud->getTopLeftBar(), Vec2(-770.0f, kHeight));
  expectAt(hud->getTopRightBar(), Vec2(kWidth, kHeight + 180.0f));
  expectAt(hud->getBottomLeftBar(), Vec2(0.0f, -170.0f));
  expectAt(hud->getBottomRightBar(), Vec2(kWidth, -170.0f));
  EXPECT_TRUE(cost->isVisible());
  EXPECT_EQ(cost->getOpacity(), 255);
  // The time-skip button stays in place and fades, so its touches must be switched off as well, or
  // an invisible button could be tapped.
  EXPECT_EQ(skip->getOpacity(), 0);
  EXPECT_FALSE(skip->isTouchEnabled());

  hud->setVisible(false);  // a hidden HUD hears the modes all the same
  send(game::msgStationMode());
  run(1.05f);
  expectAt(hud->getTopLeftBar(), Vec2(0.0f, kHeight));
  expectAt(hud->getTopRightBar(), Vec2(kWidth, kHeight));
  // After the way back the bottom bars rest at 20, not at the 0 they were opened at.
  expectAt(hud->getBottomLeftBar(), Vec2(0.0f, 20.0f));
  expectAt(hud->getBottomRightBar(), Vec2(kWidth, 20.0f));
  EXPECT_EQ(cost->getOpacity(), 0);
  EXPECT_EQ(skip->getOpacity(), 255);
  EXPECT_TRUE(skip->isTouchEnabled());

  // Two slides inside one wait: both locks come back when the later wait ends.
  send(game::msgEditMode());
  // The second slide starts while the first still holds its lock, so the count goes to 2.
  run(0.5f);
  send(game::msgStationMode());
  EXPECT_EQ(manager->getTouchLock(), 2);
  // That is 1.35 s after the first slide began but 0.85 s after the second. The first lock has not
  // come back on its own: the later wait gives back both.
  run(0.85f);
  EXPECT_EQ(manager->getTouchLock(), 2);
  run(0.1f);
  EXPECT_EQ(manager->getTouchLock(), 0);
  // The HUD's own count must agree with the manager's, so that it has no lock left to give back
  // later.
  EXPECT_EQ(hud->getHeldInputLocks(), 0);
}

TEST_F(MainPanelTest, ButtonsActOnlyOnACompletedTap) {
  // Without a listener that flips the drag flag, both taps below would find the same mode.
  CameraModeListener playMode(*status);
  game::uiMainPanelImp* hud = open();
  engine::Node* look = named(hud->getBottomRightBar(), "BT_LOOK");
  // Begun on the button, ended on another; begun and cancelled.
  touch(Code::Began, middleOf(look));
  touch(Code::Ended, middleOf(named(hud->getBottomRightBar(), "BT_GACHA")));
  touch(Code::Began, middleOf(look));
  touch(Code::Cancelled, middleOf(look));
  EXPECT_EQ(playMode.heard, 0);
  EXPECT_TRUE(audio->played.empty());

  const std::string popTexts[] = {"POP001", "POP000"};  // orbit after the first, pan after
  for (const std::string& pop : popTexts) {
    tap(middleOf(look));
    engine::Node* shown = nullptr;
    // The pop-up is looked for by the text it contains, among the direct children of the UI node.
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (util::findChildByName(child, "LA_MSG", true)) shown = child;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(textOf(shown, "LA_MSG"), data->getMessage(pop));
    // Removed so that the second round cannot find the first pop-up and pass or fail on its text.
    shown->removeFromParent();
  }
  EXPECT_EQ(playMode.heard, 2);
  EXPECT_EQ(audio->played, (std::vector<std::string>(2, "sound/se/push.mp3")));
}

TEST_F(MainPanelTest, EachButtonAsksForItsDialogOrPanelByName) {
  standIns();
  status->time = 200.0f;     // the time-skip button is out
  status->eventPending = 1;  // and the event button
  game::uiMainPanelImp* hud = open();
  // The time-skip button has to finish its slide first, or the tap would go to a place it is still
  // moving through.
  run(1.1f);
  const Vec2 centre(kWidth / 2, kHeight / 2);
  engine::Node* tl = hud->getTopLeftBar();
  engine::Node* tr = hud->getTopRightBar();
  engine::Node* br = hud->getBottomRightBar();
  engine::Node* bl = hud->getBottomLeftBar();
  // How the place of opening is checked: against the button's point on the screen, against the
  // screen centre, or not at all for names that are given no point.
  enum class Opens { AtButton, AtCentre, Nowhere };
  const struct {
    engine::Node* bar;
    const char* button;
    const char* name;
    Opens at;
    const void* pointer;
  } cases[] = {{tl, "BT_NAME", "dlgStationDetail", Opens::AtButton, nullptr},
               {tl, "BT_PEOPLE", "dlgGuestStatus", Opens::AtButton, nullptr},
               {tl, "BT_GOLD", "dlgMoneyStatus", Opens::AtButton, nullptr},
               {tr, "BT_INFO", "dlgInformation", Opens::AtButton, nullptr},
               {tr, "BT_TROPHY", "dlgTrophyList", Opens::AtButton, nullptr},
               {tr, "BT_EVENT", "dlgHelp", Opens::AtCentre, hud},
               {tr, "BT_TIME5", "plugAdTimeSkip", Opens::Nowhere, nullptr},
               {br, "BT_STATION_CHANGE", "uiStationSelect", Opens::Nowhere, nullptr},
               {br, "BT_GACHA", "dlgGachaItem", Opens::AtButton, hud},
               {br, "BT_COMPANY", "dlgHelp", Opens::AtButton, hud},
               {bl, "BT_LOGO", "dlgSystemMenu", Opens::AtButton, named(bl, "BT_LOGO")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Emptied for each button, so the size of 1 below also proves that one tap asks once.
    made.clear();
    engine::Node* button = named(c.bar, c.button);
    tap(middleOf(button));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].name, c.name);
    // Names read without a caller must show null here. The others get the HUD itself, apart from
    // the system menu, which gets the logo button.
    EXPECT_EQ(made[0].pointer, c.pointer);
    if (c.at == Opens::Nowhere) continue;
    const Vec2 at = c.at == Opens::AtCentre ? centre : worldOf(button);
    ASSERT_EQ(made[0].numbers.size(), 2u);
    EXPECT_FLOAT_EQ(made[0].numbers[0], at.x);
    EXPECT_FLOAT_EQ(made[0].numbers[1], at.y);
  }

  // The company, once founded.
  status->setSystemflag("非上場", 1);
  made.clear();
  tapNamed(br, "BT_COMPANY");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].name, "dlgCompany");
}

TEST_F(MainPanelTest, TheStatusTrophyAndMenuButtonsOpenTheirDialogs) {
  status->setSystemflag("非上場", 1);  // the company is listed
  game::uiMainPanelImp* hud = open();
  run(1.1f);
  const struct {
    engine::Node* bar;
    const char* button;
    bool (*opened)(engine::Node*);
  } cases[] = {
      {hud->getTopLeftBar(), "BT_PEOPLE",
       [](engine::Node* n) { return dynamic_cast<game::dlgGuestStatusImp*>(n) != nullptr; }},
      {hud->getTopLeftBar(), "BT_GOLD",
       [](engine::Node* n) { return dynamic_cast<game::dlgMoneyStatusImp*>(n) != nullptr; }},
      {hud->getTopRightBar(), "BT_TROPHY",
       [](engine::Node* n) { return dynamic_cast<game::dlgTrophyListImp*>(n) != nullptr; }},
      {hud->getBottomLeftBar(), "BT_LOGO",
       [](engine::Node* n) { return dynamic_cast<game::dlgSystemMenuImp*>(n) != nullptr; }},
      {hud->getTopRightBar(), "BT_INFO",
       [](engine::Node* n) { return dynamic_cast<game::dlgInformationImp*>(n) != nullptr; }},
      {hud->getBottomRightBar(), "BT_GACHA",
       [](engine::Node* n) { return dynamic_cast<game::dlgGachaItemImp*>(n) != nullptr; }},
      {hud->getBottomRightBar(), "BT_COMPANY",
       [](engine::Node* n) { return dynamic_cast<game::dlgCompanyImp*>(n) != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    tapNamed(c.bar, c.button);
    frame();
    game::dlgBase* dialog = nullptr;
    // Other nodes share this parent, such as the bottom left bar, so all children are tested and
    // the match is kept.
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (c.opened(child)) dialog = dynamic_cast<game::dlgBase*>(child);
    ASSERT_NE(dialog, nullptr);
    run(1.0f);  // flown in; then closed by its own button
    // The company's notice that the ranking rests is answered first.
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* box = dynamic_cast<game::dlgOkImp*>(child)) tapNamed(box->getLayout(), "BT_OK");
    run(1.0f);
    // Each dialog is closed and given time to leave, so that it does not cover the next button to
    // be tapped.
    tapNamed(dialog->getLayout(), "BT_X");
    run(1.0f);
  }
}

TEST_F(MainPanelTest, TheEventAndCompanyButtonsExplainThemselvesInAHelpBox) {
  // Turns an id into a text that names it, so the box shows which message was asked for.
  data->message = [](const std::string& id) { return "text of " + id; };
  status->eventPending = 1;
  game::uiMainPanelImp* hud = open();
  const struct {
    engine::Node* bar;
    const char* button;
    const char* text;
  } cases[] = {{hud->getTopRightBar(), "BT_EVENT", "text of HELP000"},
               {hud->getBottomRightBar(), "BT_COMPANY", "text of SYS014"}};
  for (const auto& c : cases) {
    tapNamed(c.bar, c.button);
    engine::Node* box = nullptr;
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (dynamic_cast<game::dlgBase*>(child)) box = child;
    ASSERT_NE(box, nullptr) << c.button;
    EXPECT_EQ(textOf(box, "TX_MSG"), c.text);
    // Taken out at once, so the search of the next round finds its own box.
    box->removeFromParent();
  }
}

TEST_F(MainPanelTest, ButtonsWhoseDialogsDoNotExistDoNothing) {
  // Each object takes a name out of the registry while it lives, so the HUD gets null when it asks
  // for it. They must stay alive until the taps are done.
  std::vector<std::unique_ptr<stationtest::NameCleared<game::dlgBase>>> gone;
  for (const char* name : {"dlgStationDetail", "dlgGuestStatus", "dlgMoneyStatus", "dlgGachaItem",
                           "dlgHelp"})
    gone.push_back(std::make_unique<stationtest::NameCleared<game::dlgBase>>(name));
  stationtest::NameCleared<game::uiBase> noList("uiStationSelect");
  stationtest::NameCleared<game::plugBase> noEdit("plugEditMode");
  // A plain node under the play mode's name is enough for the edit button to find. It must stay in
  // the scene when no edit mode can be made, or the game would be left with neither.
  auto* play = engine::Node::create();
  play->setName("plugPlayMode");
  scene->addChild(play);
  game::uiMainPanelImp* hud = open();
  // Counted after opening, since the HUD adds its bottom left bar to this node itself.
  const size_t children = manager->getUINode()->getChildrenCount();
  for (const char* name : {"BT_NAME", "BT_GOLD", "BT_PEOPLE"}) tapNamed(hud->getTopLeftBar(), name);
  for (const char* name : {"BT_STATION_CHANGE", "BT_GACHA", "BT_COMPANY", "BT_EDIT"})
    tapNamed(hud->getBottomRightBar(), name);
  frame();
  EXPECT_EQ(manager->getUINode()->getChildrenCount(), children);
  EXPECT_TRUE(hud->isVisible());
  EXPECT_EQ(play->getParent(), scene);
}

TEST_F(MainPanelTest, TheStationButtonPutsTheStationListInTheUiNode) {
  game::uiMainPanelImp* hud = open();
  tapNamed(hud->getBottomRightBar(), "BT_STATION_CHANGE");
  engine::Node* list = manager->getUINode()->getChildByName("uiStationSelect");
  ASSERT_NE(list, nullptr);
  EXPECT_NE(dynamic_cast<game::uiStationSelectImp*>(list), nullptr);
}

TEST_F(MainPanelTest, TheEditButtonReplacesThePlayModeWithTheEditMode) {
  game::uiMainPanelImp* hud = open();
  auto* play = engine::Node::create();
  play->setName("plugPlayMode");
  scene->addChild(play);
  // The edit button takes this node out of the scene; the reference keeps it alive so its parent
  // can be checked.
  engine::RefPtr<engine::Node> keep(play);

  plugTestImp* edit = nullptr;
  // A factory entry that makes the test plug-in and passes the pointer out, so the test can see
  // which scene it was made with.
  class MakesPlug : public zul::ClassArgEntryBase<game::plugBase> {
   public:
    explicit MakesPlug(plugTestImp*& out) : m_out(out) {}
    game::plugBase* getClass(int anchor, ...) override {
      va_list args;
      va_start(args, anchor);
      // Read as a void pointer, the type the scene must be passed as; a variadic call would not
      // convert it.
      m_out = new plugTestImp(va_arg(args, void*));
      va_end(args);
      return m_out;
    }
    plugTestImp*& m_out;
  } entry(edit);
  // A reference into the registry, so assigning to it changes which entry the name leads to.
  auto& slot = zul::ClassArgEntryMap<game::plugBase>::instance().byName("plugEditMode");
  auto* before = slot;
  slot = &entry;
  tapNamed(hud->getBottomRightBar(), "BT_EDIT");
  // Put back straight after the tap and before the assertions: the entry is a local object, and a
  // test that stopped early would leave the registry pointing at it.
  slot = before;
  EXPECT_EQ(play->getParent(), nullptr);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->getParent(), scene);
  // The scene must arrive both ways, as the parent and as the constructor argument.
  EXPECT_EQ(edit->scene, scene);
}

TEST_F(MainPanelTest, TheTrophyButtonStopsItsJumpAndGoesHomeBeforeOpeningTheList) {
  standIns();
  game::uiMainPanelImp* hud = open();
  engine::Node* trophy = named(hud->getTopRightBar(), "BT_TROPHY");
  const Vec2 home = trophy->getPosition();
  // An endless jump started by the test, so the button is certain to be away from home when it is
  // tapped.
  trophy->runAction(engine::RepeatForever::create(
      engine::JumpBy::create(1.0f, Vec2(0.0f, 0.0f), 15.0f, 1)));
  // A quarter into a jump of height 15 the button is 15 * 4 * 0.25 * 0.75 = 11.25 up, clearly
  // above the limit of 5 checked next.
  run(0.25f);
  ASSERT_GT(trophy->getPositionY(), home.y + 5.0f);
  // Taps land on where the button is drawn, in the middle of its jump.
  tap(middleOf(trophy));
  EXPECT_EQ(trophy->getNumberOfRunningActions(), 0u);
  // Stopping the action alone would leave the button hanging where the jump was cut off, so its
  // place has to be restored as well.
  EXPECT_EQ(trophy->getPosition(), home);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].name, "dlgTrophyList");
}

TEST_F(MainPanelTest, TheLogoEndsTheAutoPlayInsteadOfOpeningTheMenu) {
  standIns();
  game::uiMainPanelImp* hud = open();
  // The logo can still be tapped, because its bar is not a child of the hidden HUD.
  hud->setVisible(false);
  status->autoPlay = 1;
  tapNamed(hud->getBottomLeftBar(), "BT_LOGO");
  EXPECT_TRUE(hud->isVisible());
  EXPECT_EQ(status->autoPlay, 0);
  // The first tap is used up by ending the auto play; the menu needs a second one.
  EXPECT_TRUE(made.empty());
  tapNamed(hud->getBottomLeftBar(), "BT_LOGO");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].name, "dlgSystemMenu");
}

TEST_F(MainPanelTest, ThePhotoHidesTheHudAndAFailedCaptureBringsItBackAlone) {
  standIns();
  game::uiMainPanelImp* hud = open();
  const std::string old = stationtest::writableDir() + "screenshot.jpg";
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // tap.
  std::ofstream(old) << "an earlier photo";
  tapNamed(hud->getBottomRightBar(), "BT_CAMERA");
  EXPECT_FALSE(hud->isVisible());
  EXPECT_TRUE(hud->getBottomLeftBar()->isVisible());
  // The old file is deleted before the capture, so a failed one cannot pass off the earlier photo
  // as new.
  EXPECT_FALSE(std::ifstream(old).good());
  // The test draws nothing, so the capture fails.
  for (int i = 0; i < 5 && !hud->isVisible(); ++i) frame();
  EXPECT_TRUE(hud->isVisible());
  // No share dialog either: there is no photo to share.
  EXPECT_TRUE(made.empty());
}

TEST(NewsVersion, TheLeadingNumberOfTheFileIsTheVersion) {
  // Leading white space is skipped, a sign is accepted and reading stops at the first other
  // character. Text without a leading number gives 0, a number too large stops at the 32-bit
  // maximum, and leading zeros do not change the base, so 0012x is 12.
  const std::pair<const char*, int> cases[] = {
      {"12", 12},  {"  7\n", 7}, {"+3 news", 3},          {"-4", -4},         {"abc", 0},
      {"", 0},     {" \t", 0},   {"99999999999", 2147483647}, {"0012x", 12}};
  for (const auto& c : cases)
    EXPECT_EQ(game::uiMainPanelImp::parseNewsVersion(c.first), c.second) << c.first;
}

class NewsTest : public MainPanelTest {
 protected:
  // The server must be running and its address set before a HUD is opened, since opening one sends
  // the request.
  void SetUp() override {
    MainPanelTest::SetUp();
    server.server().Get("/train/android/info_version.txt",
                        [this](const httplib::Request&, httplib::Response& res) {
                          // Status and body are read when the request arrives, so a test can
                          // change them after SetUp as long as it does so before opening the HUD.
                          res.status = status_;
                          res.set_content(body, "text/plain");
                        });
    server.start();
    BASE_URL = server.url("/");
    // Joined after the start-up of the base library, which empties every receiver list.
    completions = std::make_unique<Completions>();
  }
  /// Counts the completed requests.
  class Completions : public gc::ApiMessage {
   public:
    Completions() {
      registMessage<Completions, gc::msgApiSuccess>();
      registMessage<Completions, gc::msgApiError>();
    }
    void message(gc::msgApiSuccess&) { ++count; }
    void message(gc::msgApiError&) { ++count; }
    int count = 0;
  };

  // The badge is the bounce itself, so it counts as shown while an action runs on the news button.
  bool badge(game::uiMainPanelImp* hud) {
    return named(hud->getTopRightBar(), "BT_INFO")->getNumberOfRunningActions() != 0;
  }
  /// The HUD once its news answer has come (or failed).
  game::uiMainPanelImp* openAnswered() {
    // Compared with the count before opening, so the answer to an earlier HUD in the same test is
    // not taken for this one.
    const int before = completions->count;
    game::uiMainPanelImp* hud = open();
    EXPECT_TRUE(stationtest::drainUntil([&] { return completions->count > before; }));
    frame();
    return hud;
  }
  void TearDown() override {
    // Stopped before the base class restores the address.
    server.stop();
    MainPanelTest::TearDown();
  }

  stationtest::LocalHttpServer server;
  int status_ = 200;
  std::string body = " 12\n";
  std::unique_ptr<Completions> completions;
};

TEST_F(NewsTest, AnUnreadVersionBouncesTheNewsButtonUntilItIsTapped) {
  game::uiMainPanelImp* hud = openAnswered();
  EXPECT_EQ(hud->getNewsVersion(), 12);
  EXPECT_TRUE(badge(hud));

  standIns();
  tapNamed(hud->getTopRightBar(), "BT_INFO");
  EXPECT_FALSE(badge(hud));
  // The bounce may be cut off at any stage, so the tap must also bring the scale back to normal.
  EXPECT_EQ(named(hud->getTopRightBar(), "BT_INFO")->getScaleX(), 1.0f);
  EXPECT_EQ(status->getSystemflag("InfoVer"), 12);
  // A fresh state that loads from storage proves the version was written out, not just set in
  // memory.
  game::GameStatus saved;
  saved.loadSystemFlag();
  EXPECT_EQ(saved.getSystemflag("InfoVer"), 12);

  // Read: the next HUD shows no badge.
  hud->removeFromParent();
  hud = openAnswered();
  EXPECT_EQ(hud->getNewsVersion(), 12);
  EXPECT_FALSE(badge(hud));
}

TEST_F(NewsTest, AFailedAnswerLeavesTheHudAsItIs) {
  status_ = 404;
  // A version read earlier, which differs from the 0 the HUD holds when no answer was usable.
  status->setSystemflag("InfoVer", 3);
  game::uiMainPanelImp* hud = openAnswered();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(hud->getNewsVersion(), 0);
  EXPECT_FALSE(badge(hud));
  standIns();
  tapNamed(hud->getTopRightBar(), "BT_INFO");
  // The tap must not replace the stored 3 with that 0, or news already read would count as unread
  // again.
  EXPECT_EQ(status->getSystemflag("InfoVer"), 3);
}

TEST_F(NewsTest, AnAnswerForAHudThatIsGoneIsDropped) {
  game::uiMainPanelImp* hud = open();
  // Removed while the request may still be under way, which is the case under test.
  hud->removeFromParent();
  frame();  // the HUD is destroyed
  // Shows that the answer did come, so the test cannot pass just because nothing arrived.
  EXPECT_TRUE(stationtest::drainUntil([&] { return completions->count > 0; }));
  // Gives any callback still queued for the main thread a chance to run after the HUD is gone.
  for (int i = 0; i < 5; ++i) {
    engine::MainThreadQueue::instance().drain();
    frame();
  }
  SUCCEED();  // the sanitizers catch a call into the freed HUD
}

}  // namespace
