/*
 * Calls the desktop's replacements for the Java methods the game expects and checks what comes
 * back or is left behind in files, statics and the main-thread queue. Each test builds its bridge
 * from the fixture's config, so changes to the config must come first. Calls enter either by
 * method name and signature or through the game's own classes, created by name. Addresses to open
 * land in a list instead of a browser, and simulated videos report through the main-thread queue,
 * which a test has to drain itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ScopedEnv.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/SettingsStore.h"
#include "gc/SystemMessage.h"
#include "host/DesktopBridge.h"
#include "host/DeviceId.h"
#include "host/SimulatedAdNetwork.h"
#include "platform/AdVideo.h"
#include "support/StationTest.h"
#include "support/ZulFixture.h"
#include "zul/ClassRegistry.h"
#include "zul/System.h"

namespace {

using engine::JavaBridge;
using engine::JavaValue;
constexpr const char* kCls = JavaBridge::kStaticCallClass;

// A file that can't be opened gives an empty list, the same as an empty file. Line ends are
// dropped, so a last line reads alike with or without one.
std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The sizes are compared first because the unsigned subtraction would wrap around when tail is
// longer than s.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class DesktopBridgeTest : public stationtest::ZulTest {
 protected:
  // Only fills the config; no bridge exists yet. The queue outlives each test, so work left by an
  // earlier one is dropped here. A show time of zero lets a simulated video end without a wait.
  void SetUp() override {
    ZulTest::SetUp();
    engine::MainThreadQueue::instance().clear();
    config.picturesDir = stationtest::writableDir() + "Pictures";
    config.openUrl = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    config.density = [] { return 2.0f; };
    config.adNetworks = {"DeskAd"};
    config.adShowTime = std::chrono::milliseconds(0);
  }
  // The app information and the density are statics and would carry over into later tests.
  void TearDown() override {
    engine::MainThreadQueue::instance().clear();
    zul::System::m_AppInfoMap.clear();
    zul::System::DENSITY = 1.0f;
    ZulTest::TearDown();
  }
  JavaBridge& bridge() { return JavaBridge::instance(); }
  // A method that isn't found yields "<missing>", which keeps it apart from one that ran and
  // returned an empty string.
  std::string callString(const char* method, const char* sig, std::vector<JavaValue> args = {}) {
    return bridge().callStaticStringMethod(kCls, method, sig, args).value_or("<missing>");
  }

  host::DesktopBridgeConfig config;
  std::vector<std::string> opened;
};

TEST_F(DesktopBridgeTest, TheGameGetsThisMachinesAppInformation) {
  const host::DesktopBridge desktop(config);
  zul::System::setRenderSize(1920.0f, 1080.0f);
  zul::System::setViewSize(1280.0f, 720.0f);
  // Creating the class by name is the whole call; its result is read from the statics below.
  zul::NewClass<zul::ClassBase>("OsGetAppInfo");
  zul::NewClass<zul::ClassBase>("GetDensity");
  auto& info = zul::System::m_AppInfoMap;
  EXPECT_TRUE(host::isUuidText(info["vadu_uuid"])) << info["vadu_uuid"];
  EXPECT_EQ(engine::SettingsStore::instance().getString("vadu_uuid"), info["vadu_uuid"]);
  EXPECT_GT(std::stoi(info["vadu_buildSDK"]), 19);  // never the old-platform path
  EXPECT_EQ(info["vadu_name"], "station");
  EXPECT_EQ(info["vadu_ver"], "1.0");
  for (const char* key : {"vadu_lang", "vadu_os", "vadu_hard"})
    EXPECT_FALSE(info[key].empty()) << key;
  // The width comes from the view size, 1280, not from the render size, 1920.
  EXPECT_EQ(info["vadu_scw"], "1280");
  EXPECT_EQ(zul::System::DENSITY, 2.0f);
}

TEST_F(DesktopBridgeTest, TheIdentifierIsMadeOnceAndKept) {
  const std::string file = stationtest::writableDir() + "desktop/uuid.txt";
  // The inner block destroys the first bridge, so the second can only return the same identifier
  // if it was kept outside the object.
  std::string first;
  {
    const host::DesktopBridge desktop(config);
    first = callString("GetUUID", "()Ljava/lang/String;");
    EXPECT_TRUE(host::isUuidText(first)) << first;
    EXPECT_EQ(callString("GetUUID", "()Ljava/lang/String;"), first);
  }
  EXPECT_EQ(linesOf(file), std::vector<std::string>{first});
  const host::DesktopBridge again(config);
  EXPECT_EQ(callString("GetUUID", "()Ljava/lang/String;"), first);
  // The temporary stream closes at the end of the statement, so the bad text is on disk before the
  // next call. The bridge is still alive and has already given out the first identifier, yet it
  // must notice the damaged file, make a new one and write it back.
  std::ofstream(file) << "not an identifier\n";
  const std::string remade = callString("GetUUID", "()Ljava/lang/String;");
  EXPECT_TRUE(host::isUuidText(remade));
  EXPECT_NE(remade, first);
  EXPECT_EQ(linesOf(file), std::vector<std::string>{remade});
}

TEST_F(DesktopBridgeTest, SavedPicturesGoToThePicturesFolder) {
  const host::DesktopBridge desktop(config);
  const std::string shot = stationtest::writableDir() + "shot.png";
  std::ofstream(shot, std::ios::binary) << "picture bytes";
  const std::string saved =
      callString("saveImage", "(Ljava/lang/String;)Ljava/lang/String;", {shot});
  EXPECT_EQ(std::filesystem::path(saved).parent_path(), config.picturesDir);
  EXPECT_EQ(linesOf(saved), std::vector<std::string>{"picture bytes"});
  // A source that doesn't exist gives an empty string, not an error or a path to nothing.
  EXPECT_EQ(callString("saveImage", "(Ljava/lang/String;)Ljava/lang/String;", {shot + ".gone"}),
            "");
}

TEST_F(DesktopBridgeTest, DayEndEventsAreAppendedToTheLog) {
  const host::DesktopBridge desktop(config);
  zul::NewArgClass<zul::ClassArgBase>("OsLogOneDayEnd", std::int64_t{1}, std::int64_t{2},
                                      std::int64_t{3}, 4);
  // A negative number and 1 << 40 = 1099511627776, which doesn't fit in 32 bits, show that the
  // arguments keep their sign and full width on the way to the log.
  zul::NewArgClass<zul::ClassArgBase>("OsLogOneDayEnd", std::int64_t{-5}, std::int64_t{1} << 40,
                                      std::int64_t{0}, 9);
  const auto lines = linesOf(stationtest::writableDir() + "desktop/events.log");
  ASSERT_EQ(lines.size(), 2u);
  // Only the part from the Z on is compared, as what stands before it changes from run to run.
  EXPECT_TRUE(endsWith(lines[0], "Z\tlogCustomEvent\t1\t2\t3\t4")) << lines[0];
  EXPECT_TRUE(endsWith(lines[1], "Z\tlogCustomEvent\t-5\t1099511627776\t0\t9")) << lines[1];
}

TEST_F(DesktopBridgeTest, OnlyWebAddressesAreOpened) {
  const host::DesktopBridge desktop(config);
  // The scheme is matched in either case, and the address is passed on exactly as given.
  const char* accepted[] = {"https://example.test/manual?a=1&b=2;c", "HTTP://example.test"};
  // Refused are other schemes, text with no scheme, an address with no host after the slashes, one
  // with a blank or line break inside, and the empty string.
  const char* refused[] = {"file:///etc/passwd",  "--help",           "-x https://example.test",
                           "javascript:alert(1)", "https://",         "https:///path",
                           "https://a b.test",    "https://a\n.test", "",
                           "ftp://x.test"};
  for (const char* url : accepted) {
    opened.clear();
    EXPECT_TRUE(desktop.openWebPage(url));
    EXPECT_EQ(opened, std::vector<std::string>{url});
  }
  opened.clear();
  for (const char* url : refused) {
    EXPECT_FALSE(desktop.openWebPage(url)) << url;
    // The same addresses through the method the game calls. It returns nothing, so the refusal
    // shows only in the list staying empty.
    bridge().callStaticVoidMethod(kCls, "openBrowser", "(Ljava/lang/String;)V", {std::string(url)});
  }
  EXPECT_TRUE(opened.empty());
  zul::NewClass<zul::ClassBase>("OpenRevue");
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(DesktopBridgeTest, SharingOpensTheNetworksSharePageWithTheTextEncoded) {
  const host::DesktopBridge desktop(config);
  const std::string shot = stationtest::writableDir() + "shot.png";
  std::ofstream(shot) << "png";
  zul::NewArgClass<zul::ClassArgBase>("OsTweet", "駅 & #1", shot.c_str());
  zul::NewArgClass<zul::ClassArgBase>("OsFacebook", "駅 & #1", shot.c_str());
  ASSERT_EQ(opened.size(), 2u);
  // Each UTF-8 byte of 駅 is escaped on its own, e9 a7 85, and so are the blank, & and #. Left as
  // they are, & would start a new parameter and # would cut off the rest of the query.
  EXPECT_EQ(opened[0], "https://twitter.com/intent/tweet?text=%e9%a7%85%20%26%20%231");
  EXPECT_EQ(opened[1].rfind("https://www.facebook.com/sharer/sharer.php?u=https%3a%2f%2f", 0), 0u)
      << opened[1];
  EXPECT_TRUE(endsWith(opened[1], "&quote=%e9%a7%85%20%26%20%231")) << opened[1];
  EXPECT_EQ(host::DesktopBridge::shareUrl("elsewhere", "x"), "");
}

// Collects ad status messages in the order they arrive. It registers in its constructor, so it has
// to exist before the video starts.
struct AdStatusProbe : gc::SystemMessage {
  AdStatusProbe() { registMessage<AdStatusProbe, gc::sysAdStatus>(); }
  void message(const gc::sysAdStatus& msg) { seen.emplace_back(msg.status, msg.flag); }
  std::vector<std::pair<std::string, bool>> seen;
};

TEST_F(DesktopBridgeTest, ASimulatedVideoEndsWithAnAdEndOnTheMainThread) {
  const host::DesktopBridge desktop(config);
  AdStatusProbe probe;
  // Answers the request for the list of networks on the spot, with one name per CRLF-ended line.
  // Of the two, DeskAd is the one this bridge was configured with, and it is the one chosen.
  platform::IsAdVideoOpen::setFormPost(
      [](const std::string&, const zul::OneHandle&, platform::IsAdVideoOpen::Completion done) {
        done(200, "Missing\r\nDeskAd\r\n");
      });
  zul::NewArgClass<zul::ClassArgBase>("IsAdVideoOpen");
  platform::IsAdVideoOpen::setFormPost(nullptr);
  EXPECT_EQ(platform::AdVideoOpen::m_gUseVideoAD, "DeskAd");
  zul::NewArgClass<zul::ClassArgBase>("AdVideoOpen", "TimeSkip5");
  // The order matters: the video has to finish first so that its end is in the queue, and only
  // then does drain() deliver it on this thread.
  desktop.adNetwork("DeskAd")->waitUntilIdle();
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(probe.seen, (std::vector<std::pair<std::string, bool>>{{"ReadyCompleted", false},
                                                                   {"AdEnd", false}}));
  EXPECT_EQ(gc::sysAdStatus::m_gTag, "TimeSkip5");
  // Both are statics, so they are put back for the tests that follow.
  platform::AdVideoOpen::m_gUseVideoAD = "UnityInterstitialOpen";
  gc::sysAdStatus::m_gTag.clear();
}

TEST_F(DesktopBridgeTest, AVideoShowingIsNotReadyAndEndsSilentlyWhenTheNetworkGoes) {
  // Long enough that the video is surely still showing when the bridge is destroyed.
  config.adShowTime = std::chrono::hours(1);
  auto desktop = std::make_unique<host::DesktopBridge>(config);
  EXPECT_EQ(bridge().callStaticBooleanMethod(kCls, "IsDeskAd", "()Z"), true);
  EXPECT_TRUE(bridge().callStaticVoidMethod(kCls, "DeskAd", "()V"));
  EXPECT_EQ(bridge().callStaticBooleanMethod(kCls, "IsDeskAd", "()Z"), false);
  desktop.reset();  // does not wait the hour
  // Destroying the bridge takes its methods out of the shared JavaBridge, and the video cut short
  // leaves no message in the queue.
  EXPECT_FALSE(bridge().hasStaticMethod(kCls, "IsDeskAd", "()Z"));
  EXPECT_FALSE(bridge().hasStaticMethod(kCls, "GetUUID", "()Ljava/lang/String;"));
  EXPECT_TRUE(engine::MainThreadQueue::instance().empty());
}

TEST(DesktopBridgeDeathTest, QuittingFromAnotherThreadLetsTheSaveFinish) {
  // The child is a fresh run of this test alone (earlier tests may have left threads behind,
  // which a plain fork would not carry over); the parent tells it where the file is.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* given = std::getenv("STATION_TEST_QUIT_SAVE");
  const std::string save = given ? given : stationtest::writableDir() + "save.dat";
  hosttest::ScopedEnv env;
  env.set("STATION_TEST_QUIT_SAVE", save.c_str());
  // requestExit() on the other thread must return without ending the process, or the file would
  // stop at "first half,". The flush is needed because std::exit does not destroy local objects
  // such as out. drain() then ends the process with code 0; getting past it reaches abort() and
  // fails the test.
  EXPECT_EXIT(
      {
        engine::MainThreadQueue::instance().clear();
        const host::DesktopBridge desktop(host::DesktopBridgeConfig{});
        std::ofstream out(save);
        out << "first half,";
        std::thread([&desktop] { desktop.requestExit(); }).join();
        out << "second half" << std::flush;
        engine::MainThreadQueue::instance().drain();  // the frame boundary
        std::abort();
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(linesOf(save), std::vector<std::string>{"first half,second half"});
}

}  // namespace
