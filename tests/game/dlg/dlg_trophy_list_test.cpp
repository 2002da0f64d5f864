/// @file The trophy list: its order, each row's terms, reward and state, and claims that pay
/// once, keep their look when the row is filled again and let one clapping sound play at a time.
#include "game/dlg/dlgTrophyListImp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particle/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/dlg/DialogFixture.h"

namespace {

using game::dlgTrophyListImp;

// The player state and the tests work on the same trophy vector, so a claim made in the dialog can
// be read back from the fixture's data. The texts are short fixed messages, so the rows can be
// compared word for word.
class DlgTrophyListTest : public stationtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    game::GameStatus::MasterData master;
    // The function hands out the vector's address and is called when needed, so trophies added
    // after SetUp are seen too.
    master.trophyList = [this] { return &data->trophies; };
    data->status.setMasterData(master);
    data->message = [](const std::string& id) {
      if (id == "TRD000") return std::string("[p] guests in a day");
      if (id == "TRD001") return std::string("Keep going");
      if (id == "UITM002") return std::string("Reward:");
      // An id without a text of its own comes back unchanged.
      return id;
    };
  }

  void add(const std::string& id, int state, const std::string& type, float goal, int gold,
           int cost, const std::string& desc = "TRD000") {
    game::TROPHY_DATA t;
    t.id = id;
    t.state = state;
    t.type = type;
    t.workVal = goal;
    t.getMoney = gold;
    t.getCost = cost;
    t.desc = desc;
    // Growing the vector can move its elements, so trophies are added before the list is opened
    // and anything points at them.
    data->trophies.push_back(t);
  }
  dlgTrophyListImp* openList() {
    auto* list = dynamic_cast<dlgTrophyListImp*>(
        zul::NewArgClass<game::dlgBase>("dlgTrophyList", 1800.0, 100.0));
    EXPECT_NE(list, nullptr);
    run(1.0f);
    return list;
  }
  static engine::Node* row(dlgTrophyListImp* list, int index) {
    engine::Node* cell = list->getTable()->cellAtIndex(index);
    // A row outside the shown cells gives null, and the index in the message says which one was
    // asked for.
    EXPECT_NE(cell, nullptr) << index;
    return cell;
  }
  static std::string text(engine::Node* parent, const char* name) {
    auto* t = dynamic_cast<engine::ui::Text*>(util::findChildByName(parent, name, true));
    // The marker keeps a missing text node apart from one that is there but empty.
    return t ? t->getString() : "<none>";
  }
  static int particles(engine::Node* dialog) {
    int n = 0;
    // Only direct children of the dialog are counted, which is where the claim effects are placed.
    for (engine::Node* child : dialog->getChildren())
      if (dynamic_cast<engine::ParticleSystem*>(child)) ++n;
    return n;
  }
};

TEST_F(DlgTrophyListTest, WaitingRewardsComeFirstThenOpenThenTakenEachShownByItsState) {
  add("taken", 2, "日数", 5, 100, 0);
  add("open-far", 0, "1駅", 3000, 0, 0);
  add("open-near", 0, "1駅", 2.5f, 0, 0);
  // The kind is compared before the goal: "1駅" begins with byte 0x31 and "日数" with 0xE6, so this
  // trophy with goal 1 still comes after the one with goal 3000.
  add("open-days", 0, "日数", 1, 0, 0, "TRD001");
  add("waiting", 1, "全駅", 1500, 500, 200);
  dlgTrophyListImp* list = openList();

  std::vector<std::string> order;
  // The list keeps an order of its own, and the trophies were added in a different one, so the
  // sequence checked here has to come from its sorting.
  for (const game::TROPHY_DATA& t : list->getTrophies()) order.push_back(t.id);
  // Within a state by kind (byte order), then by goal.
  EXPECT_EQ(order, (std::vector<std::string>{"waiting", "open-near", "open-far", "open-days",
                                             "taken"}));
  EXPECT_EQ(list->getTrophies().back().state, dlgTrophyListImp::kTaken);

  struct Shown {
    const char* terms;
    const char* reward;
    bool icon, button;
    engine::Color3B back;
  };
  const engine::Color3B white(255, 255, 255), grey(150, 150, 150);
  // The goal replaces "[p]" without needless decimals, 1500 but 2.5, and a text without the mark
  // shows no number. A reward of zero is left out, so 100 gold and no capacity shows only the
  // gold, and no reward at all leaves the bare heading. Only rows still open are grey.
  const Shown rows[] = {
      {"1500 guests in a day", "Reward: \xF0\x9F\x92\xB0x500 \xE2\x9B\x8Fx200", false, true,
       white},
      {"2.5 guests in a day", "Reward:", false, false, grey},
      {"3000 guests in a day", "Reward:", false, false, grey},
      {"Keep going", "Reward:", false, false, grey},
      {"5 guests in a day", "Reward: \xF0\x9F\x92\xB0x100", true, false, white},
  };
  // The rows are read by index below, so all five must be shown first.
  ASSERT_EQ(list->getTable()->getShownCellCount(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    engine::Node* r = row(list, i);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(text(r, "TX_TERMS"), rows[i].terms);
    EXPECT_EQ(text(r, "TX_REWARD"), rows[i].reward);
    EXPECT_EQ(util::isVisible(r, "IM_ICON"), rows[i].icon);
    EXPECT_EQ(util::isVisible(r, "BT_GET"), rows[i].button);
    EXPECT_EQ(util::findChildByName(r, "Image_3", true)->getColor(), rows[i].back);
  }
}

TEST_F(DlgTrophyListTest, AClaimPaysOnceKeepsItsLookAndLetsOneClapPlayAtATime) {
  add("gold", 1, "a", 1, 500, 0);
  add("pickaxe", 1, "b", 1, 0, 300);
  // All three share state and goal and differ in kind, a to c, so the sorted rows match the order
  // of adding. The loops below rely on this when they use one index for both the row and the data.
  add("nothing", 1, "c", 1, 0, 0);
  data->status.money = 1000;
  // The starting capacity is whatever the status begins with, so only the difference is checked.
  const auto capacity = data->status.getCost;
  dlgTrophyListImp* list = openList();

  struct Claim {
    int row;
    int money;
    int capacityAdded;
    int effects;
  };
  int played = 0;
  // The figures are running totals. The first claim takes the money from 1000 to 1500, the second
  // adds 300 capacity and leaves the money alone, and the third pays nothing. It is still marked
  // as taken and still claps, but adds no effect, so that count stays at 2.
  for (const Claim& c : {Claim{0, 1500, 0, 1}, Claim{1, 1500, 300, 2}, Claim{2, 1500, 300, 2}}) {
    SCOPED_TRACE(c.row);
    engine::Node* r = row(list, c.row);
    tapNamed(r, "BT_GET");
    frame();
    EXPECT_EQ(data->status.money, c.money);
    EXPECT_EQ(data->status.getCost - capacity, c.capacityAdded);
    EXPECT_EQ(data->trophies[static_cast<std::size_t>(c.row)].state, 2);
    EXPECT_TRUE(util::isVisible(r, "IM_ICON"));
    EXPECT_FALSE(util::isVisible(r, "BT_GET"));
    EXPECT_EQ(particles(list), c.effects);
    EXPECT_EQ(audio->count(dlgTrophyListImp::kClapSound), ++played);
  }
  // Each clap stopped the one before it: only the last still plays.
  std::vector<unsigned int> claps;  // the counter hands out ids 1, 2, ... in order
  // Ids begin at 1 and indexes at 0, so the sound at index 0 has id 1.
  for (std::size_t i = 0; i < audio->played.size(); ++i)
    if (audio->played[i] == dlgTrophyListImp::kClapSound) claps.push_back(i + 1);
  ASSERT_EQ(claps.size(), 3u);
  for (std::size_t i = 0; i < claps.size(); ++i)
    EXPECT_EQ(audio->playing.count(claps[i]), i + 1 == claps.size() ? 1u : 0u) << i;

  // Filled again, the claimed rows stay where they are with the taken look.
  list->getTable()->reloadData();
  frame();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list->getTrophies()[static_cast<std::size_t>(i)].id, data->trophies[i].id);
    EXPECT_TRUE(util::isVisible(row(list, i), "IM_ICON")) << i;
    EXPECT_FALSE(util::isVisible(row(list, i), "BT_GET")) << i;
  }
  // A claim the player state refuses changes nothing.
  EXPECT_EQ(data->status.getTrophyReward("gold"), nullptr);
  EXPECT_EQ(data->status.money, 1500);
}

TEST_F(DlgTrophyListTest, AnEmptyListShowsNoRowAndStillCloses) {
  dlgTrophyListImp* list = openList();
  EXPECT_EQ(list->getTable()->getShownCellCount(), 0u);
  // The handle can be asked after the dialog is destroyed, when the plain pointer may no longer be
  // used.
  zul::OneHandle alive = list->handle();
  tapNamed(list->getLayout(), "BT_X");
  run(1.0f);
  EXPECT_FALSE(alive.isAlive());
}

}  // namespace
