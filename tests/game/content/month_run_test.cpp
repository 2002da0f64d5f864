/// @file A month of the shipped game on auto-play, headless: a new player's tutorial is played by
/// touches to its end, auto-play is switched on from the system menu with the daily result and
/// the events, and thirty days run on a fast clock. Every day's save set must load, and the last
/// one is pinned by its hash, whether the path worker takes no time or lags behind the frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "StationRun.h"
#include "core/FileObject.h"
#include "core/PrefsFile.h"
#include "game/content/WeekFigures.h"
#include "game/dlg/dlgSystemMenuImp.h"
#include "support/TutorialScript.h"
#include "zul/PassData.h"

namespace {

/// The hash of the save set the seeded month leaves. Anything that changes the shipped data or
/// what a day does moves it: the failure prints the new one.
constexpr const char* kMonthSaveSetHash = "12fda5d3ee57d350";

#ifdef NDEBUG
constexpr bool kOptimised = true;
#else
constexpr bool kOptimised = false;
#endif

class MonthRunTest : public stationtest::StationRunTest {
 protected:
  /// Two real minutes a day at the quarter-second step: 480 steps a day. The trains still run
  /// all day (checked below); what they bring is the plan's curve between two departures.
  static constexpr int kDayMinutes = 2;
  static constexpr int kDays = 30;

  struct Day {
    std::int64_t day = 0;
    int trains = 0;                       // station trains that came after 05:00
    float lastTrain = -1.0f;              // the clock minute the last of them came
    std::vector<std::string> unloadable;  // files of the day's save set that did not load
  };

  std::atomic<int> lateRenewals{0};
  std::atomic<int> frameCount{0};

  void SetUp() override {
    StationRunTest::SetUp();
    game::StationSceneStart::setTutorialSkip(false);
  }

  engine::Node* findOnUi(const char* name) { return util::findChildByName(uiNode(), name, true); }

  /// Auto-play with the daily result and the events, switched on as a player does: the logo
  /// opens the system menu, both boxes ticked, then the auto-play button.
  void autoPlayOn() {
    engine::Node* logo = findOnUi("BT_LOGO");
    ASSERT_NE(logo, nullptr);
    tapMiddle(logo);
    frames(8, kDt);
    game::dlgSystemMenuImp* menu = nullptr;
    for (engine::Node* child : uiNode()->getChildren())
      if (auto* found = dynamic_cast<game::dlgSystemMenuImp*>(child)) menu = found;
    ASSERT_NE(menu, nullptr);
    for (const char* box : {"CH_DAILY", "CH_EVENT"})
      if (!util::isCheckSelected(menu->getLayout(), box))
        tapMiddle(util::findChildByName(menu->getLayout(), box, true));
    tapMiddle(util::findChildByName(menu->getLayout(), "BT_AUTOPLAY", true));
    frames(8, kDt);
    ASSERT_EQ(status().autoPlay, 1);
    ASSERT_EQ(status().autoPlayDaily, 1);
    ASSERT_EQ(status().autoPlayEvent, 1);
  }

  /// The save files in the writable folder, by name: the scrambled key=value files and the
  /// path network's pairs.
  static std::vector<std::string> saveSet() {
    static const char* const kinds[] = {".sys", ".hru", ".ito", ".syf",
                                        ".evf", ".cpl", ".pap", ".pat"};
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(stationtest::writableDir())) {
      const std::string ext = entry.path().extension().string();
      if (std::find(std::begin(kinds), std::end(kinds), ext) != std::end(kinds))
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static bool isPathFile(const std::string& name) {
    const std::string ext = std::filesystem::path(name).extension().string();
    return ext == ".pap" || ext == ".pat";
  }
  static std::vector<std::uint8_t> bytes(const std::string& name) {
    core::FileObject file;
    int size = 0;
    const core::SharedBuffer data = file.loadRaw(name, size);
    if (!data || size <= 0) return {};
    return std::vector<std::uint8_t>(data.get(), data.get() + size);
  }

  /// What of the save set does not load: a key=value file that does not read, a path pair that
  /// does not make a network, a station without its files, or a player file of another day.
  static std::vector<std::string> unloadable() {
    std::vector<std::string> bad;
    const std::vector<std::string> names = saveSet();
    char station[16];
    std::snprintf(station, sizeof station, "st%03d", status().getNowStation().index);
    for (const std::string& must : {std::string("hrut.sys"), std::string(station) + ".hru",
                                    std::string(station) + ".pap", std::string(station) + ".pat"})
      if (std::find(names.begin(), names.end(), must) == names.end())
        bad.push_back(must + " missing");
    for (const std::string& name : names) {
      if (isPathFile(name)) continue;
      // An empty file is an empty table (no flags set yet); it reads as missing.
      core::PrefsFile file;
      if (!file.load(name) && std::filesystem::file_size(stationtest::writableDir() + name) > 0)
        bad.push_back(name);
      if (name == "hrut.sys" && file.getData("day", -1L) != static_cast<long>(status().day))
        bad.push_back(name + " holds another day");
    }
    for (const std::string& name : names) {
      if (std::filesystem::path(name).extension() != ".pap") continue;
      const std::string table = name.substr(0, name.size() - 4) + ".pat";
      const std::vector<std::uint8_t> points = bytes(name);
      const std::vector<std::uint8_t> routes = bytes(table);
      zul::PassData network;
      if (points.empty() || routes.empty() ||
          !network.load(points.data(), points.size(), routes.data(), routes.size()))
        bad.push_back(name + " with " + table);
    }
    return bad;
  }

  /// FNV-1a over the save set: each file's name, then for the key=value files their decoded
  /// entries in key order without the device clock (the scrambled bytes change with every
  /// save's fresh key), and for the path files their bytes as they are.
  static std::string saveSetHash() {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t n) {
      const auto* p = static_cast<const std::uint8_t*>(data);
      for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    auto mixText = [&mix](const std::string& s) { mix(s.data(), s.size() + 1); };
    for (const std::string& name : saveSet()) {
      mixText(name);
      if (isPathFile(name)) {
        const std::vector<std::uint8_t> raw = bytes(name);
        mix(raw.data(), raw.size());
        continue;
      }
      core::PrefsFile file;
      if (!file.load(name)) continue;
      const std::map<std::string, std::string> sorted(file.getMap().begin(), file.getMap().end());
      for (const auto& [key, value] : sorted)
        if (key != "ct_time") mixText(key + "=" + value);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
  }

  static bool trainAtStation() { return status().trainInStation != 0; }

  /// Thirty days to the end of the last day change and until its result has been answered;
  /// the save set is read back after every day change.
  std::vector<Day> month() {
    std::vector<Day> days;
    std::int64_t seen = status().day;
    Day today;
    today.day = seen;
    bool train = trainAtStation();
    for (int step = 0; step < kDays * 1200 && days.size() < static_cast<std::size_t>(kDays);
         ++step) {
      if (!settle()) frames(1, kDt);
      const bool now = trainAtStation();
      if (now && !train && status().time > 300.0f) {
        ++today.trains;
        today.lastTrain = status().time;
      }
      train = now;
      if (status().day != seen) {
        seen = status().day;
        today.unloadable = unloadable();
        days.push_back(today);
        today = Day();
        today.day = seen;
      }
    }
    for (int step = 0; step < 400; ++step)
      if (!settle()) frames(1, kDt);
    return days;
  }

  enum class Worker { JoinedAtOnce, Behind };

  void playMonth(Worker worker) {
    if (!kOptimised && std::getenv("STATION_MONTH_RUN") == nullptr)
      GTEST_SKIP() << "a month takes minutes in a debug build: scripts/month-run plays it in "
                      "Release (or set STATION_MONTH_RUN=1)";
    testing::internal::CaptureStderr();
    launch();
    auto* manager = dynamic_cast<game::GameManagerImplement*>(game::GameManager::getReference());
    ASSERT_NE(manager, nullptr);
    if (worker == Worker::JoinedAtOnce) {
      // A renewal started in a frame is finished by the next one, whoever runs the frames, as if
      // the worker took no time at all.
      engine::Director::instance().getScheduler().schedule(
          [manager](float) { manager->finishPassUpdate(); }, this, "join the path worker");
    } else {
      // The worker starts ten frames late, so the station update waits on it over several
      // frames; counted in frames, as a headless frame takes no time to speak of.
      engine::Director::instance().getScheduler().schedule([this](float) { ++frameCount; }, this,
                                                           "count the frames");
      manager->setPassWorkerHold([this](const std::atomic<bool>& cancel) {
        ++lateRenewals;
        const int start = frameCount.load();
        while (frameCount.load() < start + 10 && !cancel.load())
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
      });
    }
    seedAll(stationtest::kWeekSeed);
    // A new player's first start: the tutorial, with its purchases and its first day's end.
    ASSERT_TRUE(stationtest::playTutorial());
    // The tutorial's edits renewed the path network on the late worker, or it tested nothing.
    if (worker == Worker::Behind) {
      EXPECT_GT(lateRenewals.load(), 0);
    }
    autoPlayOn();
    if (HasFatalFailure()) return;
    send(game::msgTimeSpeed(kDayMinutes));
    const std::int64_t firstDay = status().day;
    const std::vector<Day> days = month();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("station error"), std::string::npos) << log;
    ASSERT_EQ(days.size(), static_cast<std::size_t>(kDays));
    for (const Day& d : days) {
      EXPECT_TRUE(d.unloadable.empty()) << "day " << d.day << ": " << d.unloadable.front();
      // The trains keep coming into the evening on a day this short: four a day where a
      // five-minute day has seven, each bringing the plan's riders since the last one. The
      // first day starts where the tutorial left the clock.
      EXPECT_GE(d.trains, d.day == days.front().day ? 2 : 3) << "day " << d.day;
      EXPECT_GT(d.lastTrain, 19.0f * 60.0f) << "day " << d.day;
    }
    for (std::int64_t d = firstDay; d < firstDay + kDays; ++d)
      EXPECT_TRUE(resultDays.count(d + 1)) << "no result answered on day " << d + 1;
    EXPECT_EQ(saveSetHash(), kMonthSaveSetHash);

    // The next start reads the month back.
    const std::int64_t money = status().money;
    quit();
    launch();
    EXPECT_EQ(status().day, firstDay + kDays);
    EXPECT_EQ(status().money, money);
  }
};

TEST_F(MonthRunTest, AMonthOnAutoPlayLeavesThePinnedSaveSet) { playMonth(Worker::JoinedAtOnce); }

TEST_F(MonthRunTest, TheMonthEndsTheSameWithThePathWorkerBehind) { playMonth(Worker::Behind); }

}  // namespace
