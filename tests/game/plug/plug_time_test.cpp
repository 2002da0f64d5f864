/*
 * Drives the plugTime clock by hand and checks what it does to the shared game minute, to the
 * lights and to its listeners. A test makes the clock at a chosen minute, which it reads from
 * status, then moves it with broadcast messages or with onExecute in seconds. Results come back by
 * three routes: status->time, the calls a CallLog receiver collects, and the lights the fixture
 * created. With a day of 1800 seconds for 1440 minutes, 1.25 seconds make one game minute, and
 * most numbers below follow from that.
 */
#include "game/plug/plugTimeImp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/ui/Text.h"
#include "game/StationObjectFixture.h"
#include "game/dlg/uiDialogBase.h"
#include "gc/GcLight.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"

namespace {

using engine::Color3B;
using engine::Vec3;
using Log = std::vector<std::string>;

/// Writes down the clock's broadcasts, with the minute each receiver saw.
class CallLog : public game::GameMessage {
 public:
  // Holds the status by reference, so note() reads the minute at the moment a call is delivered,
  // not the one at construction. The log hears calls only from here on, so a test has to create it
  // before the step it wants to observe.
  explicit CallLog(game::GameStatus& status) : m_status(status) {
    registMessage<CallLog, game::msgChangeDayCall>();
    registMessage<CallLog, game::msgNightCall>();
    registMessage<CallLog, game::msgMorningCall>();
  }
  void message(game::msgChangeDayCall&) { note("day"); }
  void message(game::msgNightCall&) { note("night"); }
  void message(game::msgMorningCall&) { note("morning"); }

  Log calls;
  std::vector<float> minutes;

 private:
  void note(const char* what) {
    calls.push_back(what);
    minutes.push_back(m_status.time);
  }
  game::GameStatus& m_status;
};

/// A dialog of another kind under the speed notice's name.
class NotANotice : public game::dlgBase {
 public:
  // Takes a va_list because the registry entry made with EntryArgClass builds its dialogs from
  // variadic arguments. It derives from dlgBase and not from uiDialogBase, which is what makes a
  // downcast to the notice's type wrong.
  explicit NotANotice(va_list) {}
};

class PlugTimeTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    // The starting colours are unequal per channel and match no row of the light table, so
    // ambient() and the colour checks can pass only after the clock has written its own values.
    lights->createAmbient(scene, Color3B(1, 2, 3));
    lights->createDirection(scene, Vec3(0, -1, 0), Color3B(4, 5, 6));
  }

  /// A clock made at the minute; held here, stepped by hand.
  game::plugTimeImp* makeClock(float minute) {
    // The minute has to be in place before the clock is made, because the tests expect it to carry
    // on from the saved time.
    status->time = minute;
    // The registry hands back a plugBase, and the static_cast is unchecked: it relies on
    // "plugTime" being registered for plugTimeImp. The RefPtr member keeps the clock alive for the
    // rest of the test, or until the next makeClock.
    clock = static_cast<game::plugTimeImp*>(
        zul::NewArgClass<game::plugBase>("plugTime", static_cast<engine::Scene*>(scene)));
    return clock.get();
  }
  template <class Msg>
  static void send(const Msg& msg) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }
  /// Sets the hour and takes one step without advancing.
  void setHour(float hour) {
    // The message alone changes the time; the zero-length step after it lets the clock send its
    // night or morning call and set the lights for that hour.
    send(game::msgTimeSet(hour));
    clock->onExecute(0.0f);
  }

  Color3B sun() const { return lights->getDirectionLight(1)->getColor(); }
  Vec3 sunDirection() const { return lights->getDirectionLight(1)->getDirection(); }
  int ambient() const {
    const Color3B c = lights->getAmbientLight(1)->getColor();
    // The table's ambient colours are greys, so one channel can stand for the colour once the
    // three are known to be equal.
    EXPECT_TRUE(c.r == c.g && c.g == c.b);
    return c.r;
  }

  engine::RefPtr<game::plugTimeImp> clock;
};

TEST_F(PlugTimeTest, MadeByNameItRunsADayInHalfAnHourFromTheSavedMinute) {
  game::plugTimeImp* t = makeClock(720.0f);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getDayLength(), 1800.0f);
  EXPECT_EQ(t->getTimeSpeed(), 1.0f);
  EXPECT_FLOAT_EQ(t->getDayFraction(), 0.5f);
  t->onExecute(1.25f);
  EXPECT_NEAR(status->time, 721.0f, 1e-3f);
  // With the step above this makes 60 steps of one minute, from 720 to 780. The tolerance is wider
  // than before because float error adds up over the steps.
  for (int i = 0; i < 59; ++i) t->onExecute(1.25f);  // to the hour
  EXPECT_NEAR(status->time, 780.0f, 1e-2f);
}

TEST_F(PlugTimeTest, MidnightSetsExactlyZeroOnceHoweverFarTheClockWent) {
  game::plugTimeImp* t = makeClock(1439.5f);
  CallLog heard(*status);
  // Half a second is 0.4 minutes. The night call comes from this being the clock's first step at a
  // night hour, so it is cleared before midnight is tested.
  t->onExecute(0.5f);  // to 1439.9: not yet
  EXPECT_EQ(heard.calls, Log{"night"});
  heard.calls.clear();
  heard.minutes.clear();
  // Ten seconds are eight minutes, which would reach 1447.9; the overshoot is dropped and the new
  // day starts at exactly 0.
  t->onExecute(10.0f);
  ASSERT_EQ(heard.calls, (Log{"day"}));
  EXPECT_EQ(heard.minutes[0], 0.0f);  // receivers see the new day's minute
  EXPECT_EQ(status->time, 0.0f);
  EXPECT_EQ(t->getDayFraction(), 0.0f);

  // Exactly 24:00 is the old day's end, not a change; the next advance rolls over.
  heard.calls.clear();
  setHour(24.0f);
  EXPECT_EQ(status->time, 1440.0f);
  EXPECT_TRUE(heard.calls.empty());
  // Adds 0.008 minutes, just enough to pass 1440. Night was already announced, so the day call
  // stands alone.
  t->onExecute(0.01f);
  EXPECT_EQ(heard.calls, (Log{"day"}));
  EXPECT_EQ(status->time, 0.0f);
}

TEST_F(PlugTimeTest, TimeAwayCountsOnlyWhileTheClockRunsAndGivesAtMostOneDayChange) {
  game::plugTimeImp* t = makeClock(600.0f);
  CallLog heard(*status);
  t->onExecute(0.0f);

  send(game::msgTimeStop());
  send(game::msgTimeStop());
  // Time away that arrives during a stop is discarded, not saved up: the minute is still 600 here,
  // and after the restart only the later 150 seconds count.
  send(game::msgTimeAddDelta(600.0f));
  t->onExecute(1.0f);
  EXPECT_FLOAT_EQ(status->time, 600.0f);
  send(game::msgTimeStart());  // one start resumes, however many stops came before
  EXPECT_EQ(t->getTimeSpeed(), 1.0f);

  send(game::msgTimeAddDelta(150.0f));  // 150 s is two game hours
  t->onExecute(0.0f);
  EXPECT_NEAR(status->time, 720.0f, 1e-2f);
  EXPECT_TRUE(heard.calls.empty());

  // Three days away: one day change, and the clock starts the new day at 00:00.
  send(game::msgTimeAddDelta(3.0f * 1800.0f));
  // 5400 seconds are 4320 game minutes, three full days on top of 12:00. The second step would
  // show a day change left over from the first.
  t->onExecute(0.0f);
  t->onExecute(0.0f);
  // Counts the day calls alone, since landing at 00:00 from noon also takes the clock from day
  // into night.
  EXPECT_EQ(std::count(heard.calls.begin(), heard.calls.end(), "day"), 1);
  EXPECT_EQ(status->time, 0.0f);
}

TEST_F(PlugTimeTest, NightComesJustAfterFiveAndMorningAtSix) {
  // The minute set, and the call the step after it sends.
  struct Step {
    float hour;
    const char* call;
  };
  // The order of the rows matters, because a call is expected only when the clock crosses between
  // day and night. 23:00, 02:00 and 05:59 stay silent since night was announced at 17.01, and
  // 05:00 is silent after 18:00 for the same reason. 17:00 itself still counts as day, while 06:00
  // already counts as morning.
  const Step steps[] = {{16.0f, nullptr}, {17.0f, nullptr}, {17.01f, "night"}, {23.0f, nullptr},
                        {2.0f, nullptr},  {5.99f, nullptr}, {6.0f, "morning"}, {12.0f, nullptr},
                        {18.0f, "night"}, {5.0f, nullptr},  {7.0f, "morning"}};
  game::plugTimeImp* t = makeClock(720.0f);
  CallLog heard(*status);
  t->onExecute(0.0f);
  EXPECT_TRUE(heard.calls.empty());  // opened by day: no call
  for (const Step& s : steps) {
    SCOPED_TRACE(s.hour);
    heard.calls.clear();
    setHour(s.hour);
    EXPECT_EQ(heard.calls, s.call ? Log{s.call} : Log{});
  }
  EXPECT_NEAR(t->getDayFraction(), 7.0f / 24.0f, 1e-6f);
  // Sent without a step: the fraction must follow the message at once, 5 / 24 = 0.2083333.
  send(game::msgTimeSet(5.0f));
  EXPECT_NEAR(t->getDayFraction(), 0.2083333f, 1e-6f);
}

TEST_F(PlugTimeTest, AStationOpenedAtNightSendsTheNightCallOnItsFirstFrame) {
  // 21:40 and 01:40, one on each side of midnight, so both halves of the night range are covered.
  for (float minute : {1300.0f, 100.0f}) {
    SCOPED_TRACE(minute);
    game::plugTimeImp* t = makeClock(minute);
    CallLog heard(*status);
    t->onExecute(0.0f);
    EXPECT_EQ(heard.calls, Log{"night"});
    t->onExecute(0.0f);
    EXPECT_EQ(heard.calls, Log{"night"});
  }
}

TEST_F(PlugTimeTest, TheLightsFollowTheTableOfTheWeatherEvenWhileStopped) {
  struct Case {
    float hour;
    int weather;
    Color3B sun;
    int ambient;
  };
  // The rows run in order and the weather 2 row depends on the one before it: rain is still set
  // from 17:00, so noon gives the same 150 and 40 as the rainy noon row.
  const Case cases[] = {
      {12.0f, 0, {255, 255, 255}, 50}, {12.0f, 1, {150, 150, 150}, 40},
      {9.0f, 0, {230, 230, 230}, 45},  {0.0f, 0, {0, 0, 0}, 30},
      {16.0f, 0, {227, 174, 134}, 34},  // in float, values half-way between keys round down
      {17.0f, 1, {130, 100, 70}, 30},  {12.0f, 2, {150, 150, 150}, 40},  // 2 keeps the rain
      {20.0f, 0, {0, 0, 0}, 30},
  };
  game::plugTimeImp* t = makeClock(720.0f);
  send(game::msgTimeStop());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + " weather " + std::to_string(c.weather));
    send(game::msgChangeWeather(c.weather));
    setHour(c.hour);
    EXPECT_EQ(sun(), c.sun);
    EXPECT_EQ(ambient(), c.ambient);
  }
  EXPECT_EQ(t->getTimeSpeed(), 0.0f);

  // The sun turns once a day about the x axis, tilted towards -x.
  const struct {
    float hour;
    Vec3 direction;
  } turns[] = {{12.0f, Vec3(-0.5f, -1.0f, 0.0f)},
               {0.0f, Vec3(-0.5f, 1.0f, 0.0f)},
               {6.0f, Vec3(-0.5f, 0.0f, -1.0f)}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.hour);
    setHour(turn.hour);
    // The clock's vector is compared at unit length. Noon's (-0.5, -1, 0) has length 1.118, giving
    // about (-0.447, -0.894, 0).
    const Vec3 want = turn.direction.normalized();
    const Vec3 got = sunDirection();
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
  }
}

TEST_F(PlugTimeTest, TheDayLengthIsSetInMinutesAndSaidInABoxAndOneBelowAMinuteIsIgnored) {
  engine::FileUtils::instance().setAssetRoots({stationtest::writableDir(),
                                               stationtest::sourceDir() + "/assets",
                                               std::string(STATION_BINARY_DIR) + "/assets"});
  // Looks through the direct children of the UI node afresh at each call, so the size of the
  // result is the number of boxes open at that moment.
  auto boxes = [&] {
    std::vector<game::uiDialogBase*> found;
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* box = dynamic_cast<game::uiDialogBase*>(child)) found.push_back(box);
    return found;
  };
  game::plugTimeImp* t = makeClock(0.0f);
  // 30 minutes equal the length the clock starts with, so it is the box, not the length, that
  // shows the message was handled.
  send(game::msgTimeSpeed(30));
  EXPECT_EQ(t->getDayLength(), 1800.0f);
  std::vector<game::uiDialogBase*> shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  auto* msg =
      dynamic_cast<engine::ui::Text*>(util::findChildByName(shown[0]->getLayout(), "TX_MSG", true));
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->getString(), "一日の長さが1800秒になりました。");
  EXPECT_EQ(shown[0]->getOpenPosition(), engine::Vec2(480.0f, 320.0f));  // the screen centre

  send(game::msgTimeSpeed(1));
  EXPECT_EQ(t->getDayLength(), 60.0f);
  for (int bad : {0, -5}) {
    send(game::msgTimeSpeed(bad));
    EXPECT_EQ(t->getDayLength(), 60.0f);
  }
  EXPECT_EQ(boxes().size(), 2u);  // none for the ignored ones
  // Half of the 60-second day, so the clock goes from 00:00 to 720 and the new length is seen to
  // drive the advance.
  t->onExecute(30.0f);
  EXPECT_NEAR(status->time, 720.0f, 1e-2f);
}

TEST_F(PlugTimeTest, ASpeedNoticeOfAnotherKindIsLeftAlone) {
  // A reference into the registry itself, so that assigning to it later puts the original entry
  // back. The registry is a singleton that outlives this test, and without the restore later speed
  // notices would be built as NotANotice.
  auto& slot =
      zul::ClassArgEntryMap<game::dlgBase>::instance().byName(game::plugTimeImp::kSpeedDialog);
  auto* const saved = slot;
  zul::EntryArgClass<game::dlgBase, NotANotice>("game::dlgBase", game::plugTimeImp::kSpeedDialog);
  game::plugTimeImp* t = makeClock(0.0f);
  send(game::msgTimeSpeed(30));  // the sanitizer stops a wrong downcast here
  slot = saved;
  EXPECT_EQ(t->getDayLength(), 1800.0f);
}

}  // namespace
