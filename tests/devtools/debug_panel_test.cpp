/// @file The debug panel over the running station: its rows, what its buttons change, which
/// touches count, the tools it opens and the rewarded-video statuses it shows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "support/StationRun.h"
#include "devtools/dlgDebugStatusImp.h"
#include "devtools/plugDebugModeImp.h"
#include "devtools/uiBGDebugImp.h"
#include "devtools/uiDebugPanelImp.h"
#include "support/TextFit.h"
#include "devtools/uiNetSaveDebugImp.h"
#include "devtools/uiTalkDebugImp.h"
#include "engine/ui/Text.h"
#include "game/data/ObjectDataLoad.h"
#include "game/dlg/dlgYesNoImp.h"
#include "game/obj/objTrainImp.h"
#include "gc/SceneManager.h"
#include "gc/SystemMessage.h"
#include "util/WidgetUtil.h"

namespace {

using game::uiDebugPanelImp;

// SetUp opens the panel before each test, and a test then works through press(), which finds a
// button on that panel by its label and touches it. What a press did is read back from the game
// status, from the nodes under the station or from the lists of live panels. A test whose press
// closes the panel has to call open() again before the next press.
class DebugPanelTest : public devtest::StationRun {
 protected:
  void SetUp() override {
    StationRun::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check
    // open() would run on a station that never came up.
    if (HasFatalFailure()) return;
    open();
  }
  uiDebugPanelImp* open() {
    // The opener only reports success, so the panel itself is looked up among the live ones after
    // two frames.
    EXPECT_TRUE(game::devtools::openDebugPanel());
    frames(2);
    panel = only<uiDebugPanelImp>();
    return panel;
  }
  void press(const std::string& label, Finger how = Finger::Tap) {
    touch(button(panel, label), how);
  }

  // Set by open() and handed to the button search by press(). It is not cleared when the panel
  // closes, so a test must refresh it or set it to null.
  uiDebugPanelImp* panel = nullptr;
};

TEST_F(DebugPanelTest, FortyButtonsStandInSevenRowsFromTheBottom) {
  ASSERT_NE(panel, nullptr);
  // Keyed by the exact y, so a button even slightly off its row would open a row of its own and
  // fail the comparison below.
  std::map<float, int> perRow;
  int count = 0;
  for (engine::Node* child : panel->getChildren()) {
    auto* b = dynamic_cast<engine::ui::Button*>(child);
    if (!b) continue;
    ++count;
    ++perRow[b->getPosition().y];
    // With the anchor at the lower left, the positions compared here are corners, not centres.
    EXPECT_EQ(b->getAnchorPoint(), engine::Vec2(0.0f, 0.0f)) << b->getTitleText();
    EXPECT_EQ(b->getTitleFontSize(), 30.0f) << b->getTitleText();
  }
  EXPECT_EQ(count, 40);
  // "エンディング", "デバッグ表示" and "FPS & Status" are wider than the button picture.
  EXPECT_EQ(stationtest::textOverflows(panel), std::vector<std::string>());
  // The rows stand 150 apart, and 6+6+6+5+6+6+5 gives the 40 counted above.
  EXPECT_EQ(perRow, (std::map<float, int>{
                        {0, 6}, {150, 6}, {300, 6}, {450, 5}, {600, 6}, {750, 6}, {900, 5}}));
  // Mostly the ends of rows. The last button of a row of six is at 1500, while the rows at 450 and
  // 900 hold five and end at 1200.
  const struct {
    const char* label;
    float x, y;
  } spots[] = {{"戻る", 0, 0},         {"FPS & Status", 1500, 0}, {"デバッグ表示", 0, 150},
               {"+遊び", 1500, 150},   {"★★★★", 1500, 300},       {"３０分", 1200, 450},
               {"100万人", 1500, 600}, {"24:00", 1500, 750},      {"フラグ", 1200, 900}};
  for (const auto& s : spots) {
    if (engine::ui::Button* b = button(panel, s.label)) {
      EXPECT_EQ(b->getPosition(), engine::Vec2(s.x, s.y)) << s.label;
    }
  }
}

TEST_F(DebugPanelTest, OnlyATouchEndedOnTheButtonCounts) {
  const std::int64_t money = status().money;
  // Neither touch may count. The exact sum after the later tap, money + 10000, also shows that
  // none of them was applied late.
  press("+お金", Finger::SlideOff);
  press("+お金", Finger::Hold);
  press("戻る", Finger::SlideOff);
  EXPECT_EQ(status().money, money);
  EXPECT_EQ(panels<uiDebugPanelImp>().size(), 1u);
  press("+お金");
  EXPECT_EQ(status().money, money + 10000);
  press("戻る");
  EXPECT_TRUE(panels<uiDebugPanelImp>().empty());
}

TEST_F(DebugPanelTest, FigureButtonsWriteTheCurrentStationAndThePlayer) {
  // A reference, so the checks below read the values as they are after the press, not as they were
  // when the table was built.
  game::STATION& s = status().getNowStation();
  const int maxattr = status().getNowSysStationType()->maxattr;
  // Both figures are kept because "+コスト" must raise one and leave the other alone.
  const std::int64_t cost = status().cost, gained = status().getCost;
  const struct {
    const char* label;
    std::function<bool()> done;
  } cases[] = {
      {"+仕事", [&] { return s.maxAttribute[game::ATTR_WORK] == maxattr; }},
      {"+住居", [&] { return s.maxAttribute[game::ATTR_HOUSE] == maxattr; }},
      {"+旅行", [&] { return s.maxAttribute[game::ATTR_TRAVEL] == maxattr; }},
      {"+遊び", [&] { return s.maxAttribute[game::ATTR_PLAY] == maxattr; }},
      {"3万人", [&] { return s.oneDayGuest == 30000 && s.oneDayTrainGuest == 30000; }},
      {"100万人", [&] { return s.oneDayGuest == 1000000 && s.oneDayTrainGuest == 1000000; }},
      {"エンディング", [&] { return status().getSystemflag("デバッグエンディング") == 1; }},
  };
  for (const auto& c : cases) {
    press(c.label);
    EXPECT_TRUE(c.done()) << c.label;
  }
  // Nothing caps the free cost capacity, not even the total.
  for (int i = 0; i < 3; ++i) press("+コスト");
  // Each press adds 1000, so three presses make 3000.
  EXPECT_EQ(status().cost, cost + 3000);
  EXPECT_EQ(status().getCost, gained);

  // Values other than zero go in first, or the zeros expected after the reset would prove nothing.
  s.exp = 77;
  for (int& a : s.nowAttribute) a = 5;
  press("リセット");
  EXPECT_EQ(s.exp, 0);
  for (int a : s.nowAttribute) EXPECT_EQ(a, 0);
}

TEST_F(DebugPanelTest, StarButtonsGrantEveryItemOfTheirRankAtEachPress) {
  const game::ObjectTable table = data().getObject();
  // Takes the counts by item id. Star 1 without orHigher takes rank 1 alone; star 4 with it takes
  // rank 4 and everything above.
  auto counts = [&](int star, bool orHigher) {
    std::map<std::string, int> c;
    for (const auto& entry : table)
      if (entry.second.star == star || (orHigher && entry.second.star > star))
        for (const game::OBJ_ITEM& item : entry.second.items)
          c[item.id] = status().itemTable[item.id].count;
    return c;
  };
  for (const auto& [label, star, orHigher] :
       {std::tuple{"★", 1, false}, std::tuple{"★★★★", 4, true}}) {
    const std::map<std::string, int> before = counts(star, orHigher);
    // An empty map would let the loop below pass without comparing a single item.
    ASSERT_FALSE(before.empty()) << label;
    // Two presses must give exactly two more of each item, which a button that merely set the
    // count to one would not do.
    press(label);
    press(label);
    for (const auto& [id, n] : counts(star, orHigher))
      EXPECT_EQ(n, before.at(id) + 2) << label << " " << id;
  }
}

TEST_F(DebugPanelTest, ClockButtonsSetTheHourAndTwentyFourRunsTheDayChange) {
  press("11:00");
  frame();
  // The clock counts minutes, so 11:00 is 660. The tolerance leaves room for the clock moving
  // during the frame.
  EXPECT_NEAR(status().time, 11 * 60, 1.0);
  press("0:00");
  frame();
  EXPECT_NEAR(status().time, 0, 1.0);
  // The end of the day: the day changes as soon as the clock moves on.
  const std::int64_t day = status().day;
  press("24:00");
  frame();
  // Exactly 24 * 60. The clock rests on the end of the day, and the day has not been counted yet;
  // the start message below sets it moving.
  EXPECT_EQ(status().time, 1440.0f);
  send(game::msgTimeStart());
  frames(3);
  EXPECT_EQ(status().day, day + 1);
  EXPECT_LT(status().time, 1.0f);
}

TEST_F(DebugPanelTest, FpsAndStatusTwiceReturnsToTheFirstState) {
  press("FPS & Status");
  frame();
  EXPECT_EQ(status().debugStatus, 1);
  EXPECT_TRUE(director().isDisplayStats());
  // Searched from the station down, while the next checks pin the exact place: directly under the
  // UI node, at z-order 1000.
  auto* shown = dynamic_cast<game::dlgDebugStatusImp*>(
      util::findChildByName(station(), game::dlgDebugStatusImp::kName, true));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getParent(), ui());
  EXPECT_EQ(shown->getLocalZOrder(), 1000);
  EXPECT_FALSE(shown->getText()->getString().empty());
  // The same panel takes the second press, so this button must leave it open, unlike the overlay
  // and tool buttons.
  press("FPS & Status");
  frame();
  EXPECT_EQ(status().debugStatus, 0);
  EXPECT_FALSE(director().isDisplayStats());
  EXPECT_EQ(util::findChildByName(station(), game::dlgDebugStatusImp::kName, true), nullptr);
}

TEST_F(DebugPanelTest, DebugDisplayAddsTheOverlayAndASecondPanelTakesItAway) {
  press("デバッグ表示");
  EXPECT_TRUE(panels<uiDebugPanelImp>().empty());
  EXPECT_NE(dynamic_cast<game::plugDebugModeImp*>(station()->getChildByName("plugDebugMode")),
            nullptr);
  frames(2);
  // The first press closed the panel, so the second one needs a new panel, which has to notice the
  // overlay already standing and remove it.
  open();
  press("デバッグ表示");
  frame();
  EXPECT_EQ(station()->getChildByName("plugDebugMode"), nullptr);
}

TEST_F(DebugPanelTest, ToolButtonsOpenTheirPanelAndClose) {
  const struct {
    const char* label;
    std::function<size_t()> opened;
  } cases[] = {{"イベント再生", [] { return panels<game::uiTalkDebugImp>().size(); }},
               {"背景設定", [] { return panels<game::uiBGDebugImp>().size(); }},
               {"フラグ", [] { return panels<game::uiNetSaveDebugImp>().size(); }}};
  for (const auto& c : cases) {
    // The first round uses the panel from SetUp. Later rounds open a new one, because the pointer
    // is set to null after each tool has closed the panel. Tools opened earlier are left standing,
    // which does no harm as each check counts its own type only.
    if (!panel) open();
    press(c.label);
    EXPECT_EQ(c.opened(), 1u) << c.label;
    EXPECT_TRUE(panels<uiDebugPanelImp>().empty()) << c.label;
    panel = nullptr;
    frame();
  }
}

TEST_F(DebugPanelTest, TrainRunsTheOrdinaryTrainInTheThreeDNode) {
  engine::Node* world = game::GameManager::getReference()->get3DNode();
  auto trains = [&] {
    int n = 0;
    for (engine::Node* child : world->getChildren())
      n += dynamic_cast<game::objTrainImp*>(child) != nullptr;
    return n;
  };
  // Compared as a difference, so trains already in the node do not disturb the result.
  const int before = trains();
  press("電車");
  EXPECT_EQ(trains(), before + 1);
  EXPECT_EQ(world->getCameraMask(), 2);
  EXPECT_TRUE(panels<uiDebugPanelImp>().empty());
}

TEST_F(DebugPanelTest, RecordingTextsOverlapAndEachFadesOverThreeSeconds) {
  // Collects only the texts that are direct children of the panel, and the checks below expect the
  // older one first.
  auto texts = [&] {
    std::vector<engine::ui::Text*> found;
    for (engine::Node* child : panel->getChildren())
      if (auto* t = dynamic_cast<engine::ui::Text*>(child)) found.push_back(t);
    return found;
  };
  press("録画開始");
  frames(60);
  press("録画停止");
  frames(30);
  std::vector<engine::ui::Text*> shown = texts();
  // The first text is now at least 90 frames old and the second at least 30, so the first must be
  // fainter but still visible.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->getString(), "キャプチャーを開始しました。");
  EXPECT_EQ(shown[1]->getString(), "キャプチャーを停止しました。");
  EXPECT_LT(shown[0]->getOpacity(), shown[1]->getOpacity());
  EXPECT_GT(shown[0]->getOpacity(), 0);
  // This brings the second text to at least 190 frames and the first to 250; at 60 frames a
  // second, three seconds are 180.
  frames(160);
  EXPECT_EQ(shown[0]->getOpacity(), 0);
  EXPECT_EQ(shown[1]->getOpacity(), 0);
  EXPECT_EQ(texts().size(), 2u);  // they stay, unseen, until the panel goes
}

TEST_F(DebugPanelTest, EveryAdStatusShowsInAnOkBoxWhileThePanelLives) {
  auto boxes = [] { return panels<game::dlgOkImp>(); };
  // The status message is sent straight to its listeners, so no video has to be played.
  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysAdStatus("AdEnd", false));
  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysAdStatus("AdShow", true));
  ASSERT_EQ(boxes().size(), 2u);
  // A box without the text node gives an empty string, so the comparison fails instead of the test
  // crashing on a null pointer.
  auto message = [](game::dlgOkImp* box) {
    auto* text =
        dynamic_cast<engine::ui::Text*>(util::findChildByName(box->getLayout(), "TX_MSG", true));
    return text ? text->getString() : std::string();
  };
  // The flag is printed as a digit after the name: false as 0, true as 1.
  EXPECT_EQ(message(boxes()[0]), "AdEnd 0");
  EXPECT_EQ(message(boxes()[1]), "AdShow 1");
  for (game::dlgOkImp* box : boxes()) box->removeFromParent();  // their masks take every touch
  press("戻る");
  frames(2);
  // Sent again once the panel is gone: no box may appear, so the listening has to end with the
  // panel.
  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysAdStatus("AdEnd", false));
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
