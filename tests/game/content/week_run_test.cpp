/// @file A first week of the shipped game, headless: a small station with the first day's
/// purchases runs seven days on a fast clock with every generator that moves the figures seeded,
/// each day's result tapped through and each morning's gold spent on the next facilities, and
/// the saves of the last day hold what the week made and bought.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "StationRun.h"
#include "game/content/WeekFigures.h"
#include "game/obj/objPutBase.h"

namespace {

class WeekRunTest : public stationtest::StationRunTest {
 protected:
  /// A day of two real minutes at a half-second step: 240 steps a day. The guest plan does not
  /// depend on the day's length, but a short day brings fewer trains and so fewer passengers who
  /// get off: the pinned figures are those of this clock. The step hardly moves them (a
  /// quarter-second step gives the same days within two guests) and halves the run's time.
  static constexpr int kDayMinutes = 2;
  static constexpr float kDt = 0.5f;

  /// Something a player buys, and where it goes on the small station.
  struct Piece {
    const char* id;
    float x;
    float z;
  };
  /// After the first day's gate and bench, in order, each as soon as a morning's gold allows: the
  /// kiosk, a lamp over each half of the doors (a lamp reaches 5 along the platform; the doors
  /// stand at 11.5 to 28.5), the toilet and a second bench.
  static constexpr Piece kShopping[] = {{"小さな売店", 21.0f, -5.0f}, {"街灯L1_1", 13.0f, -4.0f},
                                        {"街灯L1_1", 26.0f, -4.0f},  {"簡易トイレ", 31.0f, -5.0f},
                                        {"木のベンチ", 9.0f, -5.0f}};

  /// Puts a piece down and pays for it at the small station's price, as the shop does.
  void place(const Piece& p) {
    game::DataManager* data = game::DataManager::getReference();
    game::GameManager* manager = game::GameManager::getReference();
    ASSERT_NE(manager, nullptr);
    const game::OBJ_ITEM* item = data->getObjItem(p.id);
    ASSERT_NE(item, nullptr) << p.id;
    game::STATION_OBJ record;
    record.item = *item;
    record.cost = item->cost;
    ASSERT_NE(game::NewObjClass(item->program,
                                game::objRecordArgs{&record, manager->get3DNode(),
                                                    engine::Vec3(p.x, 0.0f, p.z), {}}),
              nullptr)
        << item->id;
    status().money -= status().getItemPrice(*item);
    status().cost -= item->cost;
    furnished.insert(p.id);
  }
  /// The paths, the lamps' reach and the guest plan after a purchase; then the spawner and the
  /// dispatch start again with the station as it now stands.
  static void restation() {
    game::GameManager* manager = game::GameManager::getReference();
    ASSERT_TRUE(manager->updatePass());
    dynamic_cast<game::GameManagerImplement*>(manager)->finishPassUpdate();
    ASSERT_TRUE(manager->savePass());
    status().nowStationUpdate();
    game::DataManager::getReference()->gameSave();
    send(game::msgStationMode());
  }
  void furnish() {
    placeFirstPurchases();
    furnished.insert({"無人かいさつ1x1", "木のベンチ"});
    restation();
  }
  /// A morning's shopping: the next pieces of the list while the gold lasts.
  void shop() {
    bool any = false;
    while (nextBuy < std::size(kShopping)) {
      const Piece& piece = kShopping[nextBuy];
      const game::OBJ_ITEM* item = game::DataManager::getReference()->getObjItem(piece.id);
      ASSERT_NE(item, nullptr) << piece.id;
      const std::int64_t price = status().getItemPrice(*item);
      if (price > status().money) break;
      place(piece);
      bought.push_back({status().day, piece.id});
      ++nextBuy;
      spent += price;
      any = true;
    }
    if (any) restation();
  }

  struct Day {
    int weather;
    std::int64_t money;
    int guests;
    int exp;
    bool operator==(const Day& o) const {
      return weather == o.weather && money == o.money && guests == o.guests && exp == o.exp;
    }
    friend void PrintTo(const Day& d, std::ostream* os) {
      *os << "{" << d.weather << ", " << d.money << ", " << d.guests << ", " << d.exp << "}";
    }
  };
  /// Runs to the end of the seventh day change and until its result has been answered.
  std::vector<Day> week() {
    std::vector<Day> days;
    const std::int64_t first = status().day;
    std::int64_t seen = first;
    // Seven days and room for the results and talks; a clock held for good ends the loop.
    bool morning = false;
    for (int step = 0; step < 7 * 2000 && days.size() < 7; ++step) {
      if (settle()) continue;
      // The day's result answered: the morning's shopping, before the clock runs on.
      if (morning && resultDays.count(seen) > 0) {
        shop();
        morning = false;
      }
      frames(1, kDt);
      if (step % 50 == 0 && !sawTrain) sawTrain = trainStanding();
      if (status().day != seen) {
        morning = true;
        seen = status().day;
        const game::STATION& station = status().getNowStation();
        days.push_back({status().weather, status().money, station.lastDayGuest, station.exp});
      }
    }
    spentInWeek = spent;
    // The last result answered, then the last morning's shopping; the week stops there, so that
    // nothing is earned after the last save.
    for (int step = 0; step < 400; ++step) {
      if (settle()) continue;
      if (resultDays.count(seen) > 0) {
        shop();
        break;
      }
      frames(1, kDt);
    }
    return days;
  }

  static bool trainStanding() {
    for (engine::Node* child : game::GameManager::getReference()->get3DNode()->getChildren())
      if (dynamic_cast<game::objTrainImp*>(child)) return true;
    return false;
  }

  std::int64_t spent = 0;            // gold paid for the week's shopping
  std::int64_t spentInWeek = 0;      // of that, paid before the seventh day change
  std::vector<std::pair<std::int64_t, std::string>> bought;  // day and piece, in order
  std::multiset<std::string> furnished;  // every piece placed
  std::size_t nextBuy = 0;           // the next piece of the shopping list
  bool sawTrain = false;
};

TEST_F(WeekRunTest, ASeededWeekEarnsTheSameAndItsSaveLoads) {
  // Weather, gold, guests and experience at the end of each day change.
  const std::vector<Day> pinned = {
      {0, 576, 26, 26},    {0, 640, 64, 90},   {0, 798, 158, 248}, {0, 952, 154, 402},
      {0, 1095, 143, 545}, {0, 653, 214, 759}, {0, 800, 191, 950},
  };
  // The morning (the day counter) each piece of the list was bought on.
  const std::vector<std::pair<std::int64_t, std::string>> purchases = {
      {5, "小さな売店"}, {6, "街灯L1_1"}, {6, "街灯L1_1"}, {7, "簡易トイレ"}, {7, "木のベンチ"}};
  testing::internal::CaptureStderr();
  launch();
  seedAll(stationtest::kWeekSeed);
  furnish();
  send(game::msgTimeSpeed(kDayMinutes));
  const std::int64_t start = status().money;
  const std::int64_t firstDay = status().day;
  const std::vector<Day> days = week();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("station error"), std::string::npos) << log;
  ASSERT_EQ(days.size(), 7u);
  for (std::size_t i = 0; i < days.size(); ++i)
    EXPECT_EQ(days[i], pinned[i]) << "day " << i + 1;
  EXPECT_EQ(resultDays.size(), 7u);
  EXPECT_TRUE(sawTrain);
  // The week's gold, what was spent on the list included, paid for the kiosk and the lamps and
  // then the rest of the list.
  EXPECT_EQ(days.back().money + spentInWeek - start, stationtest::kWeekIncome);
  EXPECT_EQ(bought, purchases);
  EXPECT_EQ(nextBuy, std::size(kShopping));
  const Day last = {status().weather, status().money, status().getNowStation().lastDayGuest,
                    status().getNowStation().exp};

  // The next start reads the week back from the saves, the last morning's purchases included.
  quit();
  launch();
  EXPECT_EQ(status().day, firstDay + 7);
  const Day loaded = {status().weather, status().money, status().getNowStation().lastDayGuest,
                      status().getNowStation().exp};
  // The day's guests are not saved; gold, experience and weather are, as the week left them.
  EXPECT_EQ(loaded.money, last.money);
  EXPECT_EQ(loaded.exp, last.exp);
  EXPECT_EQ(loaded.weather, last.weather);
  EXPECT_EQ(loaded.exp, pinned.back().exp);
  EXPECT_EQ(loaded.weather, pinned.back().weather);
  // The station comes back furnished: the gate, both benches, the kiosk, the toilet, the lamps.
  std::multiset<std::string> placed;
  game::objPutBase::List::instance().forEach(
      [&](game::objPutBase& f) { placed.insert(f.getSTATION_OBJ().item.id); });
  EXPECT_EQ(placed, furnished);
}

}  // namespace
