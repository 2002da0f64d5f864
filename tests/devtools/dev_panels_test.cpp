/// @file The flag editor, the talk player and the station-type switcher over the running
/// station, and the switcher's preview that no save may keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/StationRun.h"
#include "devtools/uiBGDebugImp.h"
#include "devtools/uiNetSaveDebugImp.h"
#include "devtools/uiTalkDebugImp.h"
#include "engine/ui/ListView.h"
#include "game/event/uiTalkEventImp.h"
#include "game/obj/objBGBase.h"
#include "util/WidgetUtil.h"

namespace {

using game::uiBGDebugImp;
using game::uiNetSaveDebugImp;
using game::uiTalkDebugImp;

// The tests build a developer panel by its class name, put it under the UI node and work it by
// touch. For the station-type switcher, settle() gives the current station a known type and
// scenery, and choose() then picks a row as a user would. liveScenery() reads what stands in the
// world and recordOf() what the station's record holds, both as the same pairs, so a preview can
// be told from what is saved.
class DevPanelsTest : public devtest::StationRun {
 protected:
  template <class T>
  T* openPanel(const char* name) {
    // The factory knows only the base type. If the name yields another class, the cast at the end
    // returns null and the caller's assertion stops the test.
    game::uiBase* made = zul::NewArgClass<game::uiBase>(name, static_cast<void*>(nullptr), 0, 0);
    EXPECT_NE(made, nullptr) << name;
    if (!made) return nullptr;
    ui()->addChild(made);
    frames(2);
    return dynamic_cast<T*>(made);
  }
  // Returns the first button whose title begins with the prefix, so a caller must pass enough of
  // the title to tell rows apart.
  static engine::ui::Button* row(engine::ui::ListView* list, const std::string& prefix) {
    for (engine::ui::Widget* item : list->getItems())
      if (auto* b = dynamic_cast<engine::ui::Button*>(item);
          b && b->getTitleText().rfind(prefix, 0) == 0)
        return b;
    ADD_FAILURE() << "no row " << prefix;
    return nullptr;
  }
  /// Scrolls the list until the row is on the screen.
  static void reveal(engine::ui::ListView* list, engine::ui::Button* b) {
    // Aims to put the row at half the screen's height, then keeps the container between its two
    // ends. With a height of 1000, a container of 5000 and a row at 3000, y is -2500 and stays. A
    // row at 200 gives 300, which is cut to 0.
    const float y = kHeight / 2 - b->getPosition().y;
    list->setInnerContainerPosition(engine::Vec2(
        0, std::min(0.0f, std::max(kHeight - list->getInnerContainerSize().height, y))));
  }
  /// The live scenery, as (id, x) pairs.
  static std::vector<std::pair<std::string, float>> liveScenery() {
    // Scenery that is closed or has no parent can still be in the list, so it is filtered out.
    std::vector<std::pair<std::string, float>> out;
    game::objBGBase::List::instance().forEach([&](game::objBGBase& o) {
      if (!o.isClosed() && o.getParent())
        out.emplace_back(o.getSTATION_OBJ().item.id, o.getSTATION_OBJ().vPos.x);
    });
    return out;
  }
  // Keeps the record's order, and two results are equal only if the order matches too.
  static std::vector<std::pair<std::string, float>> recordOf(const game::STATION& s) {
    std::vector<std::pair<std::string, float>> out;
    for (const game::STATION_OBJ& o : s.objBG) out.emplace_back(o.item.id, o.vPos.x);
    return out;
  }
  // The type must draw some scenery, since the tests using it assert that the result is not empty.
  static constexpr const char* kFieldType = "田園の駅";
  /// The current station becomes one of that type with its figures and the scenery it draws.
  void settle(const std::string& typeId) {
    // The assertion leaves only this helper, not the test that called it.
    const game::SYS_STATIONTYPE* type = data().getSysStation(typeId);
    ASSERT_NE(type, nullptr);
    game::STATION& s = status().getNowStation();
    s.stationTypeID = typeId;
    for (int a = 0; a < game::ATTR_NUM; ++a)
      s.nowAttribute[a] = type->attribute[static_cast<size_t>(a)];
    // Comes after the type and the figures are set, so the update works on the new type and not on
    // the former one.
    status().dailyBGUpdate(s);
    frame();
  }
  void choose(const std::string& typeId) {
    auto* panel = openPanel<uiBGDebugImp>("uiBGDebug");
    ASSERT_NE(panel, nullptr);
    // The space ends the id, so an id that is the beginning of a longer one does not pick the
    // wrong row.
    engine::ui::Button* b = row(panel->getList(), typeId + " ");
    ASSERT_NE(b, nullptr);
    // The touch lands on the screen, so the row has to be scrolled into view and a frame run
    // before it is tapped.
    reveal(panel->getList(), b);
    frame();
    touch(b);
    frames(2);
    EXPECT_TRUE(panels<uiBGDebugImp>().empty());
  }
};

TEST_F(DevPanelsTest, FlagEditorAfterHalfMillionOnANewGame) {
  auto* panel = openPanel<uiNetSaveDebugImp>("uiNetSaveDebug");
  ASSERT_NE(panel, nullptr);
  // A missing button leaves the list shorter, so the comparison below fails for that as well as
  // for a wrong place.
  std::vector<float> xs;
  for (const char* title : {"戻る", "会社化", "コマチ登場済み", "５０万以降"})
    if (engine::ui::Button* b = button(panel, title)) xs.push_back(b->getPosition().x);
  EXPECT_EQ(xs, (std::vector<float>{0, 300, 600, 900}));
  touch(button(panel, "５０万以降"), Finger::SlideOff);
  EXPECT_EQ(status().getEventflag("100人達成"), 0);
  touch(button(panel, "５０万以降"));
  const std::vector<std::string>& company = uiNetSaveDebugImp::companyMilestones();
  // Stops before the last milestone. Writing i + 1 < size() also keeps an empty list from wrapping
  // around, as size() - 1 would.
  for (size_t i = 0; i + 1 < company.size(); ++i)
    EXPECT_EQ(status().getEventflag(company[i]), 1) << company[i];
  EXPECT_EQ(status().getEventflag("50万人達成"), 1);
  // The flags for 210,000 and 600,000 stay at 0 although the one for 500,000 is set, so the button
  // does not simply switch on every milestone.
  EXPECT_EQ(status().getEventflag("21万人達成"), 0);
  EXPECT_EQ(status().getEventflag("60万人達成"), 0);
  EXPECT_EQ(status().getSystemflag("エピローグ"), 1);
  EXPECT_EQ(status().getSystemflag("非上場"), 0);
  // Both flag files are written, and read back the same.
  const std::string dir = stationtest::writableDir();
  EXPECT_TRUE(std::filesystem::exists(dir + "hrut.evf"));
  EXPECT_TRUE(std::filesystem::exists(dir + "hrut.syf"));
  // The flag is cleared in memory first, so the 1 read after loading must have come from the file.
  status().setSystemflag("エピローグ", 0);
  status().loadSystemFlag();
  EXPECT_EQ(status().getSystemflag("エピローグ"), 1);
  EXPECT_EQ(panels<uiNetSaveDebugImp>().size(), 1u);
  touch(button(panel, "戻る"));
  EXPECT_TRUE(panels<uiNetSaveDebugImp>().empty());
}

TEST_F(DevPanelsTest, FlagEditorCompanyTwiceEnablesTheCompanyButton) {
  engine::Node* bar = util::findChildByName(station(), "MainBottomRight", true);
  ASSERT_NE(bar, nullptr);
  // Disabled beforehand, so that finding it enabled at the end is the editor's doing.
  util::setEnable(bar, "BT_COMPANY", false);
  auto* panel = openPanel<uiNetSaveDebugImp>("uiNetSaveDebug");
  ASSERT_NE(panel, nullptr);
  touch(button(panel, "会社化"));
  // After the second press the milestones are expected at 2 but "非上場" at 1: the former add up with
  // each press, the latter does not.
  touch(button(panel, "会社化"));
  for (const std::string& flag : uiNetSaveDebugImp::companyMilestones())
    EXPECT_EQ(status().getEventflag(flag), 2) << flag;
  EXPECT_EQ(status().getSystemflag("非上場"), 1);
  auto* company = dynamic_cast<engine::ui::Widget*>(util::findChildByName(bar, "BT_COMPANY", true));
  ASSERT_NE(company, nullptr);
  EXPECT_TRUE(company->isEnabled());
}

TEST_F(DevPanelsTest, TalkPlayerListsEveryTalkAndTappingOnePlaysItAndCloses) {
  auto* panel = openPanel<uiTalkDebugImp>("uiTalkDebug");
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> rows, talks;
  for (engine::ui::Widget* item : panel->getList()->getItems())
    rows.push_back(dynamic_cast<engine::ui::Button*>(item)->getTitleText());
  for (const game::TALK_SCE& scene : data().getTalkSceneList()) talks.push_back(scene.name);
  ASSERT_FALSE(talks.empty());
  EXPECT_EQ(rows, talks);
  // The third talk, so a player that started the first one whatever was tapped would fail.
  engine::ui::Button* b = row(panel->getList(), talks[2]);
  reveal(panel->getList(), b);
  frame();
  touch(b);
  EXPECT_TRUE(panels<uiTalkDebugImp>().empty());
  frames(2);
  auto* talk = only<game::uiTalkEventImp>();
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->getScene().name, talks[2]);
}

TEST_F(DevPanelsTest, RowLabelsReadHouseWorkPlayTravelAndTheSpacing) {
  // Four different figures, so a label that swapped two of them would show. They are set in
  // another order than the label prints them.
  game::SYS_STATIONTYPE t;
  t.id = "住宅駅";
  t.supportSize = "SM";
  t.supportTerrain = "P";
  t.attribute[game::ATTR_WORK] = 1;
  t.attribute[game::ATTR_HOUSE] = 2;
  t.attribute[game::ATTR_TRAVEL] = 3;
  t.attribute[game::ATTR_PLAY] = 4;
  t.range = 12.5f;
  EXPECT_EQ(uiBGDebugImp::rowLabel(t), "住宅駅 SM P 家2 仕1 遊4 旅3 間隔12.5 +0");
  // A whole spacing is printed without decimals, and the number after the plus sign is the count
  // of items.
  t.range = 10.0f;
  t.items = {"a", "b"};
  EXPECT_EQ(uiBGDebugImp::rowLabel(t), "住宅駅 SM P 家2 仕1 遊4 旅3 間隔10 +2");
  auto* panel = openPanel<uiBGDebugImp>("uiBGDebug");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getList()->getItems().size(), data().getSysStation().size());
}

TEST_F(DevPanelsTest, EmptyLandClearsTheSceneryAndTheOwnTypeDrawsItAnew) {
  settle(kFieldType);
  // A full copy, because the station in the status could be changed by the previews that follow.
  const game::STATION stored = status().getNowStation();
  const auto before = liveScenery();
  ASSERT_FALSE(before.empty());
  choose("何もない土地");
  EXPECT_TRUE(liveScenery().empty());
  choose(kFieldType);
  const auto own = liveScenery();
  EXPECT_FALSE(own.empty());
  EXPECT_NE(own, before);
  // The station itself keeps its type and scenery.
  EXPECT_EQ(status().getNowStation().stationTypeID, stored.stationTypeID);
  EXPECT_EQ(recordOf(status().getNowStation()), recordOf(stored));
}

TEST_F(DevPanelsTest, APreviewNeverReachesASave) {
  settle(kFieldType);
  // The preview uses the station's own type, so a leak into the save would show only in the
  // scenery pairs, never in the type.
  choose(kFieldType);
  const auto preview = liveScenery();
  ASSERT_FALSE(preview.empty());
  // A day change saves the station; so does the change to another one.
  send(game::msgTimeSet(24.0f));
  send(game::msgTimeStart());
  frames(3);
  // Taken after the day change, which may itself redraw the scenery. It must differ from the
  // preview, or the last comparison could not tell them apart.
  const auto expected = recordOf(status().getNowStation());
  ASSERT_FALSE(expected.empty());
  ASSERT_NE(expected, preview);
  status().addStation("次の駅", 0, 0, true);
  status().changeStation(1, true);
  status().changeStation(0, true);
  // Loading replaces the stations in memory with what the changes wrote, so the comparison is
  // against the save itself.
  ASSERT_TRUE(status().loadAll());
  EXPECT_EQ(recordOf(status().stationList.front()), expected);
}

}  // namespace
