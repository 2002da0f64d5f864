#include "game/event/plugEventControlImp.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/dlg/dlgBase.h"
#include "game/event/EventFixture.h"
#include "game/event/uiTalkEventImp.h"
#include "gc/SceneBase.h"

namespace {

using stationtest::StoryData;
using Names = std::vector<std::string>;

/// Stands in for the day-result dialog: it remembers how it was made and closes when told.
class dlgResultProbe : public game::dlgBase {
 public:
  static dlgResultProbe* last;
  explicit dlgResultProbe(va_list args) {
    creator = va_arg(args, void*);
    x = static_cast<float>(va_arg(args, double));
    y = static_cast<float>(va_arg(args, double));
    last = this;
    if (engine::Node* ui = uiNode()) ui->addChild(this);
  }
  ~dlgResultProbe() override {
    if (last == this) last = nullptr;
  }
  void* creator = nullptr;
  float x = 0, y = 0;
};
dlgResultProbe* dlgResultProbe::last = nullptr;

/// The day result as a player who taps straight through it sees it: gone at once.
class dlgResultTappedThrough : public game::dlgBase {
 public:
  explicit dlgResultTappedThrough(va_list /*args*/) { close(); }
};

class EventControlTest : public stationtest::StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    // One station of type "T" at noon; every event the tests name has a one-line talk.
    game::STATION station;
    station.stationTypeID = "T";
    status().stationList = {station};
    status().nowstation = 0;
    status().time = 12 * 60.0f;
    data->charas = {{"A", "A", "img/chara_girl01.png", 400, 240}};
    result.emplace(stationtest::ScopedArgEntry<game::dlgBase>::make<dlgResultTappedThrough>(
        "game::dlgBase", "dlgResult"));
  }
  void TearDown() override {
    result.reset();
    clock.reset();
    StoryTest::TearDown();
  }

  void talk(const std::string& name) { data->talks.push_back({name, {{"A", "L", 40, name}}}); }
  void guests(std::initializer_list<int> perStation) {
    status().stationList.resize(perStation.size(), status().stationList.front());
    size_t i = 0;
    for (int n : perStation) status().stationList[i++].lastDayGuest = n;
  }

  /// The scheduler, as the station scene makes it.
  game::plugEventControlImp* start() {
    for (const auto* list : {&data->guestEvents, &data->stationEvents})
      for (const game::EVENT_GUEST& e : *list) talk(e.eventID);
    for (int i = 1; i <= 3; ++i) talk("リザルト" + std::to_string(i));
    clock = std::make_unique<stationtest::ClockListener>();
    auto* plugin = dynamic_cast<game::plugEventControlImp*>(
        zul::NewArgClass<game::plugBase>("plugEventControl", static_cast<engine::Scene*>(scene)));
    EXPECT_NE(plugin, nullptr);
    if (plugin) scene->addChild(plugin);
    return plugin;
  }
  static Names queued(const game::plugEventControlImp* plugin) {
    Names names;
    for (const game::EVENT_GUEST& e : plugin->getQueue()) names.push_back(e.eventID);
    return names;
  }
  /// The talks on the screen, oldest first.
  Names talking() const {
    Names names;
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* panel = dynamic_cast<game::uiTalkEventImp*>(child))
        names.push_back(panel->getScene().name);
    return names;
  }
  /// Taps through every talk on the screen until it has gone.
  void endTalks() {
    for (int i = 0; i < 600 && !talking().empty(); ++i) {
      tap();
      frame();
    }
    ASSERT_TRUE(talking().empty());
    run(0.1f);  // what follows a talk
  }
  static void dayChange() {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(game::msgChangeDayCall());
  }
  static void eventCall(const std::string& kind, int value) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(
        game::msgEventCall(kind, value));
  }

  std::unique_ptr<stationtest::ClockListener> clock;
  std::optional<stationtest::ScopedArgEntry<game::dlgBase>> result;  // stands in for the day result
};

TEST_F(EventControlTest, GuestMilestonesPlayTheFirstUnplayedOneAtOnceWhateverTheHour) {
  // Milestones are measured against every station's guests of the day together.
  data->guestEvents = {StoryData::guest("100人", 100, 5, 6), StoryData::guest("300人", 300),
                       StoryData::guest("500人", 500)};
  guests({200, 150});
  start();
  run(0.1f);
  EXPECT_EQ(talking(), Names{"100人"});
  EXPECT_EQ(clock->log, Names{"stop"});
  EXPECT_EQ(audio->music, Names{"music sound/bgm/100人.mp3 loop"});
  for (const game::STATION& station : status().stationList) EXPECT_EQ(station.lastDayGuest, 0);
  EXPECT_NE(status().getEventflag("100人"), 0);

  endTalks();
  EXPECT_EQ(clock->log, (Names{"stop", "start"}));
  EXPECT_EQ(audio->music.back(), "stop");
  EXPECT_EQ(status().eventPending, 0);

  // The next check takes the next milestone in file order, not the largest one reached.
  guests({600});
  game::plugEventControlImp* next = start();
  frame();
  EXPECT_EQ(queued(next), Names{"300人"});
}

TEST_F(EventControlTest, AStationEventWaitsForItsHours) {
  struct Case {
    int start, end;
    float hour;
    bool plays;
  } cases[] = {{7, 12, 6.99f, false}, {7, 12, 7, true}, {7, 12, 11.99f, true}, {7, 12, 12, false}};
  for (const Case& c : cases) {
    data->stationEvents = {StoryData::station("T", "駅", 1, c.start, c.end)};
    status().setEventflag("駅", 0);
    status().time = c.hour * 60.0f;
    game::plugEventControlImp* plugin = start();
    run(1.1f);
    EXPECT_EQ(talking().size(), c.plays ? 1u : 0u) << c.hour;
    EXPECT_EQ(status().eventPending, c.plays ? 0 : 1) << c.hour;
    endTalks();
    plugin->removeFromParent();
  }

  // Still waiting across the hours and the days, queued again by the next day's check, and
  // played once, every copy taken off the queue, when its hours come.
  status().time = 6 * 60.0f;
  game::plugEventControlImp* plugin = start();
  run(3.0f);
  EXPECT_TRUE(talking().empty());
  dayChange();
  run(0.1f);
  endTalks();  // the day's result
  EXPECT_EQ(queued(plugin), (Names{"駅", "駅"}));
  status().time = 7 * 60.0f;
  run(1.1f);
  EXPECT_EQ(talking(), Names{"駅"});
  EXPECT_TRUE(queued(plugin).empty());
  EXPECT_EQ(status().eventPending, 0);
}

TEST_F(EventControlTest, AReloadOfTheTablesLeavesQueuedAndPlayingEventsWhole) {
  // The tables are made anew (a language change reloads them) while one event waits for its
  // hours and, later, while it plays; the address sanitizer sees any read of the old records.
  const auto reload = [this] {
    std::vector<game::EVENT_GUEST>().swap(data->stationEvents);
    data->stationEvents = {StoryData::station("T", "駅", 1, 7, 12),
                           StoryData::station("T", "他", 1, 20, 22)};
  };
  data->stationEvents = {StoryData::station("T", "駅", 1, 7, 12)};
  status().time = 6 * 60.0f;
  game::plugEventControlImp* plugin = start();
  run(1.1f);
  EXPECT_EQ(queued(plugin), Names{"駅"});
  reload();
  status().time = 7 * 60.0f;
  run(1.1f);
  EXPECT_EQ(talking(), Names{"駅"});
  EXPECT_EQ(audio->music.back(), "music sound/bgm/駅.mp3 loop");
  reload();
  endTalks();
  EXPECT_TRUE(queued(plugin).empty());
  EXPECT_EQ(status().eventPending, 0);
}

TEST_F(EventControlTest, AnEventWhoseHoursNeverComeIsReportedAndNotQueued) {
  data->stationEvents = {StoryData::station("T", "夜", 1, 20, 20),
                         StoryData::station("T", "昼", 1, 0, 24)};
  testing::internal::CaptureStderr();
  game::plugEventControlImp* plugin = start();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("\"夜\" has the hours 20 to 20"), std::string::npos) << log;
  EXPECT_EQ(log.find("昼"), std::string::npos) << log;
  frame();
  EXPECT_EQ(queued(plugin), Names{"昼"});
  run(1.1f);
  endTalks();
  EXPECT_EQ(status().eventPending, 0);  // nothing left to keep the event button up
}

TEST_F(EventControlTest, EachCheckQueuesTheAutomaticKindsInOrder) {
  struct Case {
    const char* name;
    std::function<void(game::GameStatus&)> setUp;
    Names queue;
  };
  const Case cases[] = {
      {"plain day", [](game::GameStatus&) {}, {"100人", "駅", "二日目"}},
      {"epilogue instead of the milestone",
       [](game::GameStatus& s) { s.setSystemflag("エピローグ", 1); },
       {"後日談", "駅", "二日目"}},
      {"rain instead of the station's events",
       [](game::GameStatus& s) {
         s.weather = 1;
         s.setEventflag("雨", 1);  // one rainy day without a rain event so far
       },
       {"100人", "雨の日", "二日目"}},
      {"the first unplayed day count",
       [](game::GameStatus& s) { s.setEventflag("二日目", 1); },
       {"100人", "駅", "一週間"}},
      {"days since the express",
       [](game::GameStatus& s) { s.setSystemflag("コマチ", 3); },
       {"100人", "駅", "二日目", "特急到着"}},
      {"the express's second event",
       [](game::GameStatus& s) {
         s.setSystemflag("コマチ", 3);
         s.setEventflag("特急到着", 1);
       },
       {"100人", "駅", "二日目", "特急デビュー"}},
      {"the developer's ending, played before or not",
       [](game::GameStatus& s) {
         s.setSystemflag("デバッグエンディング", 1);
         s.setEventflag("50万人達成", 1);
       },
       {"100人", "駅", "二日目", "50万人達成"}},
  };
  for (const Case& c : cases) {
    data->guestEvents = {StoryData::guest("100人", 100), StoryData::guest("50万人達成", 500000)};
    data->stationEvents = {StoryData::station("T", "駅", 1),
                           StoryData::station("雨", "雨の日", 2),
                           StoryData::station("日数", "二日目", 2),
                           StoryData::station("日数", "一週間", 7),
                           StoryData::station("エピローグ", "後日談", 1),
                           StoryData::station("コマチ", "特急到着", 1),
                           StoryData::station("コマチ", "特急デビュー", 5)};
    game::GameStatus& s = status();
    s.weather = 0;
    s.day = 8;
    for (const auto& flag : Names{"雨", "二日目", "特急到着", "50万人達成"})
      s.setEventflag(flag, 0);
    for (const auto& flag : Names{"エピローグ", "コマチ", "デバッグエンディング"})
      s.setSystemflag(flag, 0);
    guests({150});
    c.setUp(s);
    game::plugEventControlImp* plugin = start();
    frame();
    EXPECT_EQ(queued(plugin), c.queue) << c.name;
    // Each one-shot switch is used up by the check.
    EXPECT_EQ(s.getSystemflag("エピローグ"), 0) << c.name;
    EXPECT_EQ(s.getSystemflag("デバッグエンディング"), 0) << c.name;
    const bool rain = c.name == std::string("rain instead of the station's events");
    EXPECT_EQ(s.getEventflag("雨"), rain ? 1 : 0) << c.name;  // only a new day counts rain
    plugin->removeFromParent();
    frame();
    endTalks();
  }
}

TEST_F(EventControlTest, ARainyNewDayWithoutARainEventBringsTheNextOneNearer) {
  data->stationEvents = {StoryData::station("雨", "雨の日", 2)};
  status().weather = 1;
  start();
  run(0.1f);
  EXPECT_EQ(status().getEventflag("雨"), 0);
  dayChange();
  run(0.1f);
  endTalks();  // the day's result
  run(0.1f);
  EXPECT_EQ(status().getEventflag("雨"), 1);
  run(1.1f);
  EXPECT_EQ(talking(), Names{"雨の日"});
}

TEST_F(EventControlTest, AskedForEventsQueueAndPlayEvenWhenAutoPlayHidesTheChecksOnes) {
  data->guestEvents = {StoryData::guest("100人", 100)};
  data->stationEvents = {StoryData::station("会社コマンド", "会社", 1),
                         StoryData::station("駅の改築", "改築", 2),
                         StoryData::station("初車両基地", "基地", 1)};
  guests({500});
  status().autoPlay = 1;
  status().autoPlayEvent = 0;
  game::plugEventControlImp* plugin = start();
  run(0.1f);
  EXPECT_TRUE(queued(plugin).empty());
  EXPECT_TRUE(talking().empty());

  eventCall("駅の改築", 1);  // its event needs 2
  eventCall("会社コマンド", 1);
  EXPECT_EQ(queued(plugin), Names{"会社"});
  run(1.1f);
  EXPECT_EQ(talking(), Names{"会社"});

  // Asked for while a talk plays: it waits its turn.
  eventCall("初車両基地", 1);
  run(2.0f);
  EXPECT_EQ(talking(), Names{"会社"});
  endTalks();
  run(1.1f);
  EXPECT_EQ(talking(), Names{"基地"});
}

TEST_F(EventControlTest, AfterATalkTheClockRunsTheCallIsMadeAndTheNextEventWaits) {
  data->stationEvents = {StoryData::station("T", "一", 1, 0, 24, "Call_GetListing"),
                         StoryData::station("T", "二", 1, 0, 24, "no such call")};
  start();
  run(1.1f);
  EXPECT_EQ(talking(), Names{"一"});
  EXPECT_EQ(status().eventPending, 1);
  endTalks();
  EXPECT_EQ(clock->log, (Names{"stop", "start"}));
  EXPECT_EQ(status().getSystemflag("新上場"), 1);
  // The play counts are on disk: a fresh state reads them back.
  {
    game::GameStatus reread;
    reread.loadEventFlag();
    EXPECT_EQ(reread.getEventflag("一"), 1);
    EXPECT_EQ(reread.getEventflag("T"), 1);
  }
  run(1.1f);
  EXPECT_EQ(talking(), Names{"二"});
  EXPECT_EQ(status().eventPending, 0);
  endTalks();  // a call name nobody registered just ends the event
  EXPECT_EQ(clock->log, (Names{"stop", "start", "stop", "start"}));
  EXPECT_EQ(audio->music,
            (Names{"music sound/bgm/一.mp3 loop", "stop", "music sound/bgm/二.mp3 loop", "stop"}));
}

TEST_F(EventControlTest, TheDayResultPlaysItsTalkThenTheDialogWithTheClockHeld) {
  auto entry = stationtest::ScopedArgEntry<game::dlgBase>::make<dlgResultProbe>("game::dlgBase",
                                                                                "dlgResult");
  game::plugEventControlImp* plugin = start();
  run(0.1f);
  for (int day : {4, 5, 6}) {
    status().day = day;
    dayChange();
    run(0.1f);
    EXPECT_EQ(talking(), Names{"リザルト" + std::to_string(day % 3 + 1)});
    EXPECT_FALSE(data->autoSave);
    EXPECT_EQ(clock->log, Names{"stop"});
    endTalks();
    ASSERT_NE(dlgResultProbe::last, nullptr);
    EXPECT_EQ(dlgResultProbe::last->creator, static_cast<void*>(plugin));
    EXPECT_EQ(dlgResultProbe::last->x, kWidth / 2);
    EXPECT_EQ(dlgResultProbe::last->y, kHeight / 2);
    run(1.0f);
    EXPECT_EQ(clock->log, Names{"stop"});  // held until the dialog has gone
    dlgResultProbe::last->close();
    run(0.1f);
    EXPECT_TRUE(data->autoSave);
    EXPECT_EQ(clock->log, (Names{"stop", "start"}));
    clock->log.clear();
  }
}

TEST_F(EventControlTest, ADayChangeCutsAPlayingEventShortAndTheResultStillComes) {
  data->stationEvents = {StoryData::station("T", "駅", 1, 0, 24, "Call_GetListing")};
  start();
  run(1.1f);
  EXPECT_EQ(talking(), Names{"駅"});
  dayChange();
  run(0.1f);
  // The event's end ran: clock on, music off, call made; then the result held the clock again.
  EXPECT_EQ(clock->log, (Names{"stop", "start", "stop"}));
  EXPECT_EQ(status().getSystemflag("新上場"), 1);
  EXPECT_EQ(talking(), (Names{"駅", "リザルト1"}));
  endTalks();
  run(0.1f);  // the result, tapped through at once
  EXPECT_TRUE(data->autoSave);
  EXPECT_EQ(clock->log.back(), "start");
}

TEST_F(EventControlTest, AutoPlayWithoutTheResultShowsNothingAndCreditsNoMoreGold) {
  status().autoPlay = 1;
  status().autoPlayDaily = 0;
  status().autoPlayEvent = 1;
  status().money = 1000;
  status().stationList.front().lastDayIncome = 500;  // already in the gold by the day change
  start();
  run(0.1f);
  dayChange();
  run(0.5f);
  EXPECT_TRUE(talking().empty());
  EXPECT_EQ(clock->log, Names{"start"});  // never stopped; the result's end only says run
  EXPECT_EQ(status().money, 1000);
  EXPECT_TRUE(data->autoSave);
}

TEST_F(EventControlTest, ASchedulerTakenAwayDuringTheResultTurnsTheAutoSaveBackOn) {
  game::plugEventControlImp* plugin = start();
  run(0.1f);
  dayChange();
  run(0.1f);
  EXPECT_FALSE(data->autoSave);
  plugin->removeFromParent();
  EXPECT_TRUE(data->autoSave);
}

TEST_F(EventControlTest, TheTrophyButtonBouncesAfterANewDayWhileARewardWaits) {
  auto* bar = engine::ui::Layout::create();
  bar->setName("UITopRightBar");
  auto* button = engine::ui::Button::create();
  button->setName("BT_TROPHY");
  button->setPosition(engine::Vec2(100, 50));
  bar->addChild(button);
  manager->getUINode()->addChild(bar);
  game::TROPHY_DATA trophy;
  trophy.id = "t";
  trophy.state = 1;
  data->trophies = {trophy};

  start();
  run(0.1f);
  EXPECT_EQ(button->getNumberOfRunningActions(), 0u);  // not on the first day of the scene
  dayChange();
  run(0.1f);
  endTalks();
  run(0.1f);
  EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
  run(3.0f);
  EXPECT_EQ(button->getNumberOfRunningActions(), 1u);  // for ever, from its own place
  EXPECT_NEAR(button->getPositionX(), 100.0f, 1e-3f);

  button->stopAllActions();
  data->trophies.front().state = 2;
  dayChange();
  run(0.1f);
  endTalks();
  run(0.1f);
  EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

TEST_F(EventControlTest, NothingRunsWhileTheSceneChanges) {
  data->guestEvents = {StoryData::guest("100人", 100)};
  guests({100});
  gc::SceneBase::g_SceneNowChange = true;
  game::plugEventControlImp* plugin = start();
  run(0.5f);
  EXPECT_TRUE(queued(plugin).empty());
  gc::SceneBase::g_SceneNowChange = false;
  run(0.1f);
  EXPECT_EQ(talking(), Names{"100人"});
}

}  // namespace
