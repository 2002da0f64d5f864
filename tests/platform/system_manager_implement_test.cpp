/*
 * Drives the system manager through start-up, language choice, form posts, server checks, time
 * away and play status. A local server plays the game API, and the manager reaches it through the
 * replaced base address, while both clocks are fixed by the test. Posts are answered in the order
 * they were sent, so a last harmless post shows that everything before it is done. A run is ended
 * by destroying the managers while the settings stay, which lets one test look at several
 * launches.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/LocalHttpServer.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/TransitionKind.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "gc/CacheManager.h"
#include "gc/CallRegistry.h"
#include "gc/SceneFixture.h"
#include "gc/SceneManager.h"
#include "gc/SystemMessage.h"
#include "host/ScopedEnv.h"
#include "platform/BaseUrl.h"
#include "platform/SystemManagerImplement.h"
#include "support/StationTest.h"
#include "zul/ClassRegistry.h"
#include "zul/CoreInit.h"
#include "zul/MessageSender.h"
#include "zul/System.h"
#include "zul/TaskManager.h"
#include "zul/TimeManager.h"

namespace {

using gc::SystemManagerImplement;
using stationtest::drainUntil;
using stationtest::LocalHttpServer;
using Strings = std::vector<std::string>;

constexpr double kDeviceNow = 1700000000.0;  // the device's wall clock in every test

/// The game API server: answers the time and version checks as told, echoes everything else,
/// and notes each request as "path body".
class FakeServer {
 public:
  // The defaults also apply to a checked path that has no answer set: status 200 with an empty
  // body.
  struct Answer {
    int status = 200;
    std::string body;
  };

  FakeServer() {
    // Builds one handler per path. The path is kept as a pointer, which is fine for the string
    // literals passed below.
    auto answer = [this](const char* path) {
      return [this, path](const httplib::Request& req, httplib::Response& res) {
        const Answer a = note(req, path);
        res.status = a.status;
        res.set_content(a.body, "text/plain");
      };
    };
    local.server().Post("/cgi-bin/time.rb", answer("/cgi-bin/time.rb"));
    local.server().Post("/cgi-bin/train_version.rb", answer("/cgi-bin/train_version.rb"));
    local.server().Post(R"(/status/(\d+))",
                        [this](const httplib::Request& req, httplib::Response& res) {
                          note(req, req.path);
                          res.status = std::stoi(req.matches[1]);
                          res.set_content("page-" + std::string(req.matches[1]), "text/plain");
                        });
    // Matches any path and is therefore registered last: the server tries its routes in the order
    // they were added, and this one would hide the others.
    local.server().Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      note(req, req.path);
      res.set_content(req.body, "text/plain");
    });
    local.start();
  }

  // The lock is needed because the server's handlers read the answers on other threads while the
  // test changes them.
  void answer(const std::string& path, int status, std::string body) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[path] = {status, std::move(body)};
  }
  // Returns a copy, so the caller can go through the list while the server keeps adding to it.
  Strings heard() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_heard;
  }
  int count(const std::string& path) {
    int n = 0;
    // The space after the path is part of the comparison. A search for "/cgi-bin/time.rb"
    // therefore does not count a longer path or one with "?os=ios" behind it.
    for (const std::string& line : heard()) n += line.compare(0, path.size() + 1, path + " ") == 0;
    return n;
  }
  std::string url(const std::string& path) const { return local.url(path); }

 private:
  Answer note(const httplib::Request& req, const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The query is written back into the noted line, since the path of a request does not include
    // it. A version check is noted as "/cgi-bin/train_version.rb?os=ios " and its body.
    if (req.get_param_value("os") == "ios")
      m_heard.push_back(path + "?os=ios " + req.body);
    else
      m_heard.push_back(path + " " + req.body);
    // Noting the request and reading its answer happen under one lock. An unknown path gets a
    // default entry, which the echo and status routes ignore.
    return m_answers[path];
  }

  std::mutex m_mutex;
  std::map<std::string, Answer> m_answers;
  Strings m_heard;
  // Declared last and so destroyed first, before the mutex and the containers that its handlers
  // use.
  LocalHttpServer local;
};

/// Hears the time away on the system channel.
struct TimeGoesProbe : gc::SystemMessage {
  // Registered from construction on, so a probe made later in a test misses earlier reports.
  TimeGoesProbe() { registMessage<TimeGoesProbe, gc::sysTimeGoes>(); }
  void message(const gc::sysTimeGoes& msg) { seconds.push_back(msg.seconds); }
  std::vector<double> seconds;
};

// The server is a member, so its address is known before a test creates the manager. Creation is
// left to the tests, because many of them prepare settings or entries first.
class SystemManagerTest : public stationtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    engine::MainThreadQueue::instance().clear();
    zul::System::m_AppInfoMap.clear();
    // The base address is a global, so it is saved here and put back at the end. Every check the
    // manager sends goes to the local server in between.
    m_savedBaseUrl = BASE_URL;
    BASE_URL = server.url("/");
    SystemManagerImplement::setPlatformLanguageSource([this] { return platformLanguage; });
  }
  void TearDown() override {
    SceneTest::TearDown();
    // The source refers to this fixture and must be removed before the fixture is gone.
    SystemManagerImplement::setPlatformLanguageSource(nullptr);
    engine::FileUtils::instance().setSearchPaths({});
    BASE_URL = m_savedBaseUrl;
    engine::setLogLevel(engine::LogLevel::Info);
  }

  /// Creates the manager by its name, as the launch step does, with the test's clocks.
  SystemManagerImplement& create() {
    // The return value is not used, because the manager is found through its static reference. The
    // clocks are set after this line, so they do not yet apply during construction.
    zul::NewClass<zul::ManagerImp>("gc::SystemManager");
    auto* made = dynamic_cast<SystemManagerImplement*>(gc::SystemManager::getReference());
    EXPECT_NE(made, nullptr);
    made->setWallClock([] { return kDeviceNow; });
    made->setAwayClock([this] { return awayClock; });
    return *made;
  }
  /// Ends the run the way a killed process does: the managers go, the settings stay.
  void endRun() {
    // The base library is started again at once, so the next manager can be created in the same
    // test.
    zul::DestroyAllSingletons();
    zul::CoreInit();
  }
  static void frames(int n, float dt) {
    // Advances the scheduler alone, without drawing. Ten frames of 1.0 stand for ten seconds of
    // play.
    for (int i = 0; i < n; ++i) engine::Director::instance().getScheduler().update(dt);
  }
  static bool storedStartComplete() {
    // The default is true, so a false result proves that false was really stored and not merely
    // that the key is absent.
    return engine::SettingsStore::instance().getBool("bStartComplete", true);
  }
  /// Waits until every post sent so far has been answered: the client sends one request after
  /// another and hands the completions over in the same order.
  void settle(SystemManagerImplement& manager) {
    // Set by the completion of this one post. Since completions keep the order of sending, those
    // of earlier posts have run by then.
    bool done = false;
    zul::OneHandlePre owner;
    manager.sendPost(server.url("/settle"), {}, owner, [&](int, std::string) { done = true; });
    ASSERT_TRUE(drainUntil([&] { return done; }));
  }
  void passTimeCheck(SystemManagerImplement& manager) {
    // The server reports exactly the device's time, so the difference is zero and the check
    // passes.
    server.answer("/cgi-bin/time.rb", 200, std::to_string(kDeviceNow));
    manager.sendtTimeCheck();
    settle(manager);
    ASSERT_TRUE(manager.isTimeCheckClear());
  }
  static void background() {
    call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysBackground());
  }
  static void foreground() {
    call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysForeground());
  }

  FakeServer server;
  std::string platformLanguage = "ja";
  double awayClock = 5000.0;

 private:
  std::string m_savedBaseUrl;
};

// ----------------------------------------------------------------------------------------------
// Start-up

TEST_F(SystemManagerTest, StartCompleteIsStoredAfterMoreThanTenSecondsOfFrames) {
  // The manager reads the flag of the previous run, keeps it for isStartComplete and then stores
  // false for the current run. That is why the two values differ right after creation.
  SystemManagerImplement& manager = create();
  EXPECT_TRUE(manager.isStartComplete());  // first run: nothing stored
  EXPECT_FALSE(storedStartComplete());
  frames(10, 1.0f);  // exactly 10 seconds is not more than 10
  EXPECT_FALSE(storedStartComplete());
  // The eleventh second takes the sum past the limit and the flag is stored as true.
  frames(1, 1.0f);
  EXPECT_TRUE(storedStartComplete());
  frames(1, 1.0f);
  EXPECT_EQ(manager.currentAction(), nullptr);  // the start-up action has ended

  endRun();
  EXPECT_TRUE(create().isStartComplete());
}

TEST_F(SystemManagerTest, ARunEndedDuringStartUpIsKnownToTheNextRun) {
  // Five seconds are not enough to store the flag as true, so the false written at creation is
  // what the next run finds.
  create();
  frames(5, 1.0f);
  endRun();
  SystemManagerImplement& next = create();
  EXPECT_FALSE(next.isStartComplete());
  EXPECT_FALSE(storedStartComplete());
}

// Replaces registry entries for the length of a test, noting each creation instead of making
// anything.
template <class Base>
class RecordingEntry : public zul::ClassEntryBase<Base> {
 public:
  RecordingEntry(std::string name, Strings& log) : m_name(std::move(name)), m_log(log) {
    // The lookup returns the registry's own slot, so the current entry can be saved and then
    // overwritten. An entry must be alive for as long as its pointer stands there.
    m_saved = zul::ClassEntryMap<Base>::instance().byName(m_name);
    zul::ClassEntryMap<Base>::instance().byName(m_name) = this;
  }
  ~RecordingEntry() override { zul::ClassEntryMap<Base>::instance().byName(m_name) = m_saved; }
  Base* getClass() override {
    // The flag is noted beside the name, which shows for each creation whether the reset had
    // already happened.
    m_log.push_back(m_name + " " + engine::SettingsStore::instance().getString("bStartComplete"));
    // Nothing is made, so the manager under test has to get through its construction without these
    // objects.
    return nullptr;
  }
  int getClassId() override { return -1; }
  std::shared_ptr<Base> getClassAutoPtr() override { return nullptr; }

 private:
  std::string m_name;
  Strings& m_log;
  zul::ClassEntryBase<Base>* m_saved = nullptr;
};

TEST_F(SystemManagerTest, CreatesTheBaseManagersInOrderAfterResettingTheStartUpFlag) {
  // The log is declared outside the block, because the entries refer to it and are removed before
  // it is compared.
  Strings log;
  {
    RecordingEntry<zul::ClassBase> appInfo("OsGetAppInfo", log);
    RecordingEntry<zul::ManagerImp> cache("gc::CacheManager", log);
    RecordingEntry<zul::ManagerImp> scene("gc::SceneManager", log);
    RecordingEntry<zul::ManagerImp> task("TaskManagerImplement", log);
    RecordingEntry<zul::ManagerImp> time("TimeManagerImplement", log);
    create();
  }
  // The application info comes first and the managers follow. "false" in the very first entry
  // shows that the flag is reset before any of them.
  EXPECT_EQ(log, (Strings{"OsGetAppInfo false", "gc::CacheManager false", "gc::SceneManager false",
                          "TaskManagerImplement false", "TimeManagerImplement false"}));
}

TEST_F(SystemManagerTest, ConstructionStartsTheBaseServices) {
  SystemManagerImplement& manager = create();
  EXPECT_NE(gc::CacheManager::getReference(), nullptr);
  EXPECT_NE(gc::SceneManager::getReference(), nullptr);
  EXPECT_NE(zul::TaskManager::getReference(), nullptr);
  EXPECT_NE(zul::TimeManager::getReference(), nullptr);
  // Counting does not add the key, unlike reading it with brackets. The entry is there even if the
  // platform reported no value.
  EXPECT_EQ(zul::System::m_AppInfoMap.count("vadu_buildSDK"), 1u);  // the app information was read
  // The manager does its work per frame through this scheduled call. Without it, neither the
  // start-up rule nor the time-away report would run.
  EXPECT_TRUE(engine::Director::instance().getScheduler().isScheduled(
      &manager, "gc::SystemManager::execute"));
  EXPECT_EQ(engine::HttpClient::instance().cookieFile(),
            stationtest::writableDir() + "cookies.txt");
}

// ----------------------------------------------------------------------------------------------
// Language

TEST_F(SystemManagerTest, TheStoredLanguageWinsOverThePlatformsAndSetsTheSearchPaths) {
  const struct {
    std::string platform;
    std::string stored;
    std::string code;
    bool japan;
  } cases[] = {
      {"ja", "", "ja", true},    {"en", "", "en", false},       {"en", "ja", "ja", true},
      {"ja", "de", "de", false}, {"ja_JP", "", "ja_JP", false}, {"ja", "JA", "JA", false},
  };
  for (const auto& c : cases) {
    platformLanguage = c.platform;
    // Written before the manager is created, because the language is settled during its
    // construction.
    engine::SettingsStore::instance().setString("languageCode", c.stored);
    SystemManagerImplement& manager = create();
    EXPECT_EQ(manager.getLanguageCode(), c.code) << c.platform << "/" << c.stored;
    // The comparison is exact: "ja_JP" and "JA" are kept as they are and do not count as Japanese.
    EXPECT_EQ(manager.isJapanCode(), c.japan) << c.code;
    // The country folders come before the common one, so a file for the language is found first.
    // For "en" the list is "country/en/", "country/en/res/" and "res/".
    EXPECT_EQ(engine::FileUtils::instance().searchPaths(),
              (Strings{"country/" + c.code + "/", "country/" + c.code + "/res/", "res/"}));
    endRun();
  }
}

// LANGUAGE goes before LC_ALL and LC_ALL before LANG. The first entry is cut down to its language
// part, so "fr:en" gives "fr" and "pt_BR@euro" gives "pt". With "C" or nothing set, the result is
// "en".
TEST_F(SystemManagerTest, WithoutAPlatformLanguageTheApplicationsLanguageDecides) {
  SystemManagerImplement::setPlatformLanguageSource(nullptr);
  const struct {
    const char* language;
    const char* all;
    const char* lang;
    std::string code;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, "pt_BR@euro", "de_DE.UTF-8", "pt"},
      {"fr:en", "pt_BR@euro", "de_DE.UTF-8", "fr"},
      {nullptr, nullptr, "C", "en"},
      {nullptr, nullptr, nullptr, "en"},
  };
  for (const auto& c : cases) {
    hosttest::ScopedEnv env;
    env.set("LANGUAGE", c.language);
    env.set("LC_ALL", c.all);
    // Cleared so that a value from the machine running the tests cannot decide the language.
    env.set("LC_MESSAGES", nullptr);
    env.set("LANG", c.lang);
    EXPECT_EQ(create().getLanguageCode(), c.code) << (c.lang ? c.lang : "no LANG");
    // The settings outlive the run, so the changing results also show that a language found this
    // way is not stored as the player's choice.
    endRun();
  }
}

/// Stands in for a game scene under its registered name while it lives.
template <class SceneClass>
class SceneStandIn {
 public:
  explicit SceneStandIn(std::string name) : m_name(std::move(name)) {
    m_saved = gc::CallEntryMap<gc::SceneBase>::instance().byName(m_name);
    gc::EntryCall<gc::SceneBase, SceneClass>("gc::SceneBase", m_name.c_str());
  }
  // Puts the saved entry back, so later tests get the scene that was registered before.
  ~SceneStandIn() { gc::CallEntryMap<gc::SceneBase>::instance().byName(m_name) = m_saved; }

 private:
  std::string m_name;
  gc::CallEntryBase<gc::SceneBase>* m_saved = nullptr;
};

// Two separate types, so that a cast can tell which of the scenes was made.
struct StartStandIn : gc::SceneBase {};
struct RestStandIn : gc::SceneBase {};

TEST_F(SystemManagerTest, ALanguageChangeIsStoredAndRestartsThroughTheRestSceneEveryTime) {
  SceneStandIn<StartStandIn> start("game::StartScene");
  SceneStandIn<RestStandIn> rest("game::StationSceneRest");
  SystemManagerImplement& manager = create();
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  ASSERT_NE(scenes, nullptr);
  // A scene has to be running before the language changes, since the restart is shown as a
  // transition away from it.
  scenes->startScene("game::StartScene");
  frame();

  engine::Scene* before = scenes->nowScene();
  // "en" comes twice to show that setting the same code again is not skipped. "all" shows that the
  // code is not checked against a list of languages.
  for (const char* code : {"en", "en", "all"}) {
    manager.setLanguageCode(code);
    EXPECT_EQ(manager.getLanguageCode(), code);
    EXPECT_EQ(engine::SettingsStore::instance().getString("languageCode"), code);
    EXPECT_EQ(engine::FileUtils::instance().searchPaths(),
              (Strings{std::string("country/") + code + "/",
                       std::string("country/") + code + "/res/", "res/"}));

    // The scene manager already names the new scene here, while the director shows the transition
    // only after the next frame.
    engine::Scene* restarted = scenes->nowScene();
    EXPECT_NE(dynamic_cast<RestStandIn*>(restarted), nullptr) << code;
    EXPECT_NE(restarted, before) << code;  // a fresh rest scene, also for an unchanged code
    frame();
    auto* shown = dynamic_cast<engine::TransitionScene*>(director().getRunningScene());
    ASSERT_NE(shown, nullptr) << code;
    EXPECT_EQ(shown->getKind(), engine::TransitionKind::JumpZoom);
    EXPECT_EQ(shown->getDuration(), 1.0f);
    EXPECT_EQ(shown->getInScene(), restarted);
    // The transition lasts one second, so this frame takes it to its end and the next one leaves
    // the rest scene in place before the following round.
    frame(1.0f);
    frame();
    before = restarted;
  }
}

// ----------------------------------------------------------------------------------------------
// Form posts

TEST_F(SystemManagerTest, FormPostsSendTheirBodyAndHandBackEveryStatusWhileTheOwnerLives) {
  SystemManagerImplement& manager = create();
  zul::OneHandlePre owner;
  Strings answers;
  auto note = [&](int status, std::string body) {
    answers.push_back(std::to_string(status) + " " + body);
  };

  manager.sendPost(server.url("/echo"), {"a=1", "b=2"}, owner, note);
  manager.sendPost(server.url("/echo"), {}, owner, note);
  manager.sendPost(server.url("/status/404"), {"x=1"}, owner, note);
  // Sent without owner or callback. It must still reach the server, which the list of requests
  // below confirms.
  manager.sendPost(server.url("/quiet"), {"q=1"});
  {
    zul::OneHandlePre gone;
    // The owner is gone before the answer comes. The post is still sent and heard, but its answer
    // is dropped.
    manager.sendPost(server.url("/echo"), {"late=1"}, gone, note);
  }
  settle(manager);
  EXPECT_EQ(answers, (Strings{"200 a=1&b=2&", "200 ", "404 page-404"}));
  // The order matches the order of sending, with the post from settle at the end. A request
  // without parameters leaves just a space after its path.
  EXPECT_EQ(server.heard(), (Strings{"/echo a=1&b=2&", "/echo ", "/status/404 x=1&", "/quiet q=1&",
                                     "/echo late=1&", "/settle "}));
  EXPECT_EQ(owner.shareCount(), 1);  // no request keeps the owner's handle after its answer

  // The server is destroyed when the lambda returns, so its former port refuses the connection.
  const int refused = [] {
    LocalHttpServer gone;
    gone.start();
    return gone.port();
  }();
  answers.clear();
  manager.sendPost("http://127.0.0.1:" + std::to_string(refused) + "/x", {}, owner, note);
  ASSERT_TRUE(drainUntil([&] { return !answers.empty(); }));
  // No answer from the server is reported as status -1 with an empty body, so the callback still
  // runs.
  EXPECT_EQ(answers, (Strings{"-1 "}));
}

// The manager is created first because the named command sends through it. A single request to the
// server shows that the call got through.
TEST_F(SystemManagerTest, TheRewardedVideoBridgeAsksTheServerThroughTheManager) {
  SystemManagerImplement& manager = create();
  zul::NewArgClass<zul::ClassArgBase>("IsAdVideoOpen");
  settle(manager);
  EXPECT_EQ(server.count("/train/ad_selecter_android.rb"), 1);
}

// ----------------------------------------------------------------------------------------------
// Server checks

TEST_F(SystemManagerTest, TheTimeCheckPassesWithinHalfAnHourOfTheServerClock) {
  SystemManagerImplement& manager = create();
  const struct {
    int status;
    std::string body;
    bool clear;
  } cases[] = {
      {200, std::to_string(kDeviceNow - 1799.5), true},
      {200, std::to_string(kDeviceNow + 1799.5), true},
      {200, std::to_string(kDeviceNow - 1800), false},
      {200, std::to_string(kDeviceNow + 1800), false},
      {200, "  " + std::to_string(kDeviceNow) + "s\n", true},  // read as far as it is a number
      {200, "soon", false},
      {500, std::to_string(kDeviceNow), false},
  };
  for (const auto& c : cases) {
    // A result left from the case before would hide a check that changes nothing.
    server.answer("/cgi-bin/time.rb", 200, std::to_string(kDeviceNow));
    manager.sendtTimeCheck();
    settle(manager);
    ASSERT_TRUE(manager.isTimeCheckClear());

    server.answer("/cgi-bin/time.rb", c.status, c.body);
    manager.sendtTimeCheck();
    // The queue has not been drained since the send, so no answer can have been handled yet. The
    // false comes from the sending itself.
    EXPECT_FALSE(manager.isTimeCheckClear());  // forgotten as soon as a new check is sent
    settle(manager);
    EXPECT_EQ(manager.isTimeCheckClear(), c.clear) << c.status << " " << c.body;
  }
  // Each of the 7 cases sends two checks, one to start from a passed state and one under test.
  EXPECT_EQ(server.count("/cgi-bin/time.rb"), 14);
}

TEST_F(SystemManagerTest, TheNewestVersionIsKeptUntilACheckSucceeds) {
  SystemManagerImplement& manager = create();
  // Before any check has succeeded the newest version counts as 999, so every version below that
  // is told that there is a newer one.
  EXPECT_TRUE(manager.isNewVersion(998.9f));
  EXPECT_FALSE(manager.isNewVersion(999.0f));

  server.answer("/cgi-bin/train_version.rb", 200, "1.25");
  manager.sendtVersionCheck();
  settle(manager);
  // A version is outdated while it is lower than the newest: 1.2 lies below 1.25, but 1.25 itself
  // does not.
  EXPECT_TRUE(manager.isNewVersion(1.2f));
  EXPECT_FALSE(manager.isNewVersion(1.25f));

  server.answer("/cgi-bin/train_version.rb", 404, "7");
  manager.sendtVersionCheck();
  settle(manager);
  // Had the 7 from the failed answer been taken over, or the value gone back to 999, 1.25 would
  // now count as outdated.
  EXPECT_FALSE(manager.isNewVersion(1.25f));
  EXPECT_EQ(server.count("/cgi-bin/train_version.rb?os=ios"), 2);
}

// ----------------------------------------------------------------------------------------------
// Time away

TEST_F(SystemManagerTest, TimeAwayAfterAPassedCheckIsReportedAtTheNextFrameAndChecksAgain) {
  SystemManagerImplement& manager = create();
  // The start-up action needs more than ten seconds of frames to end. Eleven keep it out of the
  // way of the checks that follow.
  frames(11, 1.0f);  // start-up done
  // Time away is reported only if the last check had passed before the application left.
  passTimeCheck(manager);
  TimeGoesProbe probe;

  awayClock = 1000.0;
  background();
  awayClock = 1300.0;
  foreground();
  // Returning clears the old result, yet the report below still comes: it rests on the result as
  // it was at the return.
  EXPECT_FALSE(manager.isTimeCheckClear());  // a new check is on its way
  EXPECT_TRUE(probe.seconds.empty());
  frames(1, 0.016f);
  // 1300 less 1000 gives 300 seconds. The report waits for a frame, so it has not arrived directly
  // after the return.
  EXPECT_EQ(probe.seconds, (std::vector<double>{300.0}));
  frames(1, 0.016f);
  // The report is sent once; a further frame does not repeat it.
  EXPECT_EQ(probe.seconds.size(), 1u);

  // The start-up rule runs again after the report.
  engine::SettingsStore::instance().setBool("bStartComplete", false);
  frames(10, 1.0f);
  // Ten seconds alone would not be enough. The short frame that ran after the report tips the sum
  // over the limit.
  EXPECT_TRUE(storedStartComplete());

  settle(manager);
  EXPECT_TRUE(manager.isTimeCheckClear());
  // One check was sent to get the passed state and one by the return.
  EXPECT_EQ(server.count("/cgi-bin/time.rb"), 2);
}

TEST_F(SystemManagerTest, TimeAwayIsNotReportedWithoutAPassedCheckOrWhenNoTimePassed) {
  SystemManagerImplement& manager = create();
  TimeGoesProbe probe;

  // The check is still unanswered when the application comes back.
  server.answer("/cgi-bin/time.rb", 200, std::to_string(kDeviceNow));
  manager.sendtTimeCheck();
  // No drain has happened since the send, so the check counts as not passed when the application
  // leaves and returns.
  background();
  awayClock += 300;
  foreground();
  frames(2, 0.016f);
  settle(manager);
  ASSERT_TRUE(manager.isTimeCheckClear());  // both checks answered in time

  // A failed check.
  server.answer("/cgi-bin/time.rb", 503, "");
  // The 503 leaves the check failed. The 300 seconds that follow must then go unreported, just as
  // with an unanswered check.
  manager.sendtTimeCheck();
  settle(manager);
  background();
  awayClock += 300;
  foreground();
  frames(2, 0.016f);

  // A passed check, but no time went by.
  passTimeCheck(manager);
  background();
  // The away clock has not moved since the background message, so the difference is 0 and no
  // report is due.
  foreground();
  frames(2, 0.016f);

  EXPECT_TRUE(probe.seconds.empty());
  settle(manager);
  // Three checks are sent by the test itself and three by the returns to the foreground, whether
  // or not a report was possible.
  EXPECT_EQ(server.count("/cgi-bin/time.rb"), 6);  // every return sends a check
}

// ----------------------------------------------------------------------------------------------
// Play status

TEST_F(SystemManagerTest, PlayStatusCountsWhenAskedAndEncodesItsValues) {
  SystemManagerImplement& manager = create();
  auto& info = zul::System::m_AppInfoMap;
  // Replaces everything that construction read from the platform, so the expected values do not
  // depend on the machine.
  info = {{"vadu_uuid", "id&plnum=9"}, {"vadu_name", "Station Game"}, {"vadu_lang", "ja"},
          {"vadu_scw", "1920"},        {"vadu_sch", "1080"},          {"vadu_os", "Linux 6.1"},
          {"vadu_ver", "1.0"}};  // no "vadu_hard"
  engine::SettingsStore& settings = engine::SettingsStore::instance();

  const Strings rest = {"ap=Station%20Game", "lang=ja", "scw=1920", "sch=1080",
                        "os=Linux%206.1",    "hard=",   "ver=1.0"};
  auto expected = [&](int count, const std::string& ext) {
    // The identifier contains "&plnum=9", which would pass as a second parameter if it were not
    // encoded. It becomes "id%26plnum%3d9", with hexadecimal digits in lower case.
    Strings params = {"vaduid=id%26plnum%3d9", "plnum=" + std::to_string(count)};
    params.insert(params.end(), rest.begin(), rest.end());
    params.push_back("ext=" + ext);
    return params;
  };
  // Without counting, the number is reported as 0 and nothing is stored. The default of -1 in the
  // next check shows that the key is absent.
  EXPECT_EQ(manager.makePlayStatus(false, "a b"), expected(0, "a%20b"));
  EXPECT_EQ(settings.getInt("vadu_num", -1), -1);
  // Counting raises the stored number before it is sent, so the first counted call reports 1 and
  // the second 2.
  EXPECT_EQ(manager.makePlayStatus(true, ""), expected(1, ""));
  EXPECT_EQ(manager.makePlayStatus(true, "x"), expected(2, "x"));
  EXPECT_EQ(settings.getInt("vadu_num", -1), 2);

  hosttest::ScopedEnv env;
  env.set("STATION_PLAY_STATUS_HOST", nullptr);
  // With no host set there is no address at all, not one with an empty host part.
  EXPECT_EQ(SystemManagerImplement::playStatusUrl(), "");
  env.set("STATION_PLAY_STATUS_HOST", "stats.example.test:8443");
  // The value of the variable is put between the scheme and the script path as given, so a port
  // may be part of it.
  EXPECT_EQ(SystemManagerImplement::playStatusUrl(),
            "https://stats.example.test:8443/cgi-bin/play_test.rb");
}

}  // namespace
