/// @file The debug status overlay over the running station: its three pages, the tap that turns
/// them, and the figures it prints.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>

#include "support/StationRun.h"
#include "devtools/dlgDebugStatusImp.h"
#include "game/obj/objArgs.h"
#include "game/obj/objBase.h"

namespace {

using game::dlgDebugStatusImp;

class DebugStatusTest : public devtest::StationRun {
 protected:
  void SetUp() override {
    StationRun::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(zul::NewArgClass<game::dlgBase>("dlgDebugStatus"), nullptr);
    frame();
    dialog = only<dlgDebugStatusImp>();
    ASSERT_NE(dialog, nullptr);
  }
  std::string shown() {
    frame();
    return dialog->getText()->getString();
  }
  /// A shipped facility placed as a saved record would put it, with its item changed by edit.
  void place(const std::string& id, const std::function<void(game::OBJ_ITEM&)>& edit) {
    const game::OBJ_ITEM* item = data().getObjItem(id);
    ASSERT_NE(item, nullptr) << id;
    auto record = std::make_unique<game::STATION_OBJ>();
    record->item = *item;
    edit(record->item);
    ASSERT_NE(game::NewObjClass(
                  record->item.program,
                  game::objRecordArgs{record.get(), game::GameManager::getReference()->get3DNode(),
                                      engine::Vec3(8, 0, -4), engine::Vec3()}),
              nullptr);
    records.push_back(std::move(record));
  }

  dlgDebugStatusImp* dialog = nullptr;
  std::vector<std::unique_ptr<game::STATION_OBJ>> records;
};

TEST_F(DebugStatusTest, ATapTurnsThePageAndThreeComeBackToTheFirst) {
  EXPECT_EQ(dialog->getText()->getAnchorPoint(), engine::Vec2(0.0f, 1.0f));
  EXPECT_EQ(dialog->getText()->getPosition(), engine::Vec2(0.0f, kHeight - 200.0f));
  const char* heads[] = {"駅固定情報\n", "リアルタイム属性値\n", "コスト情報\n", "駅固定情報\n"};
  for (const char* head : heads) {
    EXPECT_EQ(shown().rfind(head, 0), 0u) << head;
    touch(dialog->getText());
  }
  // A touch that slides off turns nothing.
  touch(dialog->getText(), Finger::SlideOff);
  EXPECT_EQ(dialog->getPage(), 1);
}

TEST_F(DebugStatusTest, TheStationPageShowsThePercentLineAndGuardsAnEndlessRatio) {
  game::STATION& s = status().getNowStation();
  s.degreePercent = 0.25f;
  s.nowAttribute[game::ATTR_HOUSE] = 3;
  s.maxAttribute[game::ATTR_HOUSE] = 10;
  s.maxAttribute[game::ATTR_WORK] = 0;
  const std::string page = shown();
  EXPECT_NE(page.find("\n今日の利用客 % 0.25\n"), std::string::npos) << page;
  // A type whose attribute100 is 0 has an endless ratio, or none at all against a 0.
  auto* type = const_cast<game::SYS_STATIONTYPE*>(status().getNowSysStationType());
  ASSERT_NE(type, nullptr);
  const float ratio = type->attributeRatio;
  type->attributeRatio = INFINITY;
  const std::string endless = shown();
  type->attributeRatio = ratio;
  EXPECT_NE(endless.find("住居 3/2147483647\n"), std::string::npos) << endless;
  EXPECT_NE(endless.find("仕事 0/0\n"), std::string::npos) << endless;
}

TEST_F(DebugStatusTest, TheFacilityPageCountsKindsAndTotals) {
  touch(dialog->getText());
  EXPECT_EQ(shown(),
            "リアルタイム属性値\n住居 0個 0\n仕事 0個 0\n遊び 0個 0\n旅行 0個 0\n"
            "合計金額     0\n合計ツルハシ 0\n");
  // A facility without an attribute kind shows in no kind line, yet in both totals.
  place("ジュースの自販機", [](game::OBJ_ITEM& item) {
    item.attribute = game::ATTR_NONE;
    item.cost = 7;
  });
  place("ジュースの自販機", [](game::OBJ_ITEM& item) {
    item.attribute = game::ATTR_PLAY;
    item.workVal3 = 40;
    item.cost = 2;
  });
  const long long price =
      status().getItemPrice(records[0]->item) + status().getItemPrice(records[1]->item);
  EXPECT_EQ(shown(),
            "リアルタイム属性値\n住居 0個 0\n仕事 0個 0\n遊び 1個 40\n旅行 0個 0\n"
            "合計金額     " +
                std::to_string(price) + "\n合計ツルハシ 9\n");
  touch(dialog->getText());
  EXPECT_EQ(shown(), "コスト情報\n最大コスト " + std::to_string(status().addMaxCost(0)) + "\n");
}

}  // namespace
