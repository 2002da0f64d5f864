/*
 * Creates platform commands by their registered names and checks which static Java methods they
 * call, with which arguments, and what they do with the answers. A recorder stands in for the Java
 * side: a method exists there once an answer has been set for it, and is otherwise treated as
 * missing. Results end up in the application info map, the settings store, the density value or
 * the album hooks. These are shared by the whole process, so the tests set and reset them around
 * each case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JavaBridgeRecorder.h"
#include "engine/platform/SettingsStore.h"
#include "platform/PlatformCall.h"
#include "support/ZulFixture.h"
#include "zul/System.h"

namespace {

using engine::JavaValue;
// Java method descriptors hold the parameter types in brackets followed by the return type. This
// one takes nothing and returns a string.
constexpr const char* kString = "()Ljava/lang/String;";
constexpr const char* kSave = "(Ljava/lang/String;)Ljava/lang/String;";

// The render and view sizes differ on purpose, so a test can tell which of them a command used:
// the info map reports the view, the album text is placed by the render size.
class PlatformCallTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    zul::System::m_AppInfoMap.clear();
    zul::System::setRenderSize(1920.0f, 1080.0f);
    zul::System::setViewSize(1280.0f, 720.0f);
  }
  void TearDown() override {
    // The hooks set by a test refer to its local variables and must not remain installed once the
    // test is over.
    platform::setAlbumSaveHooks({});
    zul::System::m_AppInfoMap.clear();
    ZulTest::TearDown();
  }
  // Creating the class runs the command. The null result is expected, since there is no object to
  // hand out.
  static void getAppInfo() { EXPECT_EQ(zul::NewClass<zul::ClassBase>("OsGetAppInfo"), nullptr); }
  // Looking up a missing key adds it with an empty value, so an absent entry and an empty one read
  // the same here.
  static const std::string& info(const char* key) { return zul::System::m_AppInfoMap[key]; }

  engine::JavaBridgeRecorder rec;
};

TEST_F(PlatformCallTest, AppInfoAsksForTheIdentifierOnlyUntilOneIsStored) {
  rec.answer("GetUUID", kString, std::string("uuid-first"));
  rec.answer("GetBuildSDK", kString, std::string("34"));
  // The platform answers with one comma-separated list of key=value pairs. Values may contain
  // spaces, and the last pair has a key that must not reach the map.
  rec.answer(
      "GetAppInfo", kString,
      std::string(
          "vadu_name=station,vadu_lang=ja,vadu_os=Linux 6.1,vadu_hard=pc,vadu_ver=1.0,extra=x"));
  getAppInfo();
  EXPECT_EQ(rec.calledMethods(),
            (std::vector<std::string>{"GetUUID", "GetBuildSDK", "GetAppInfo"}));
  EXPECT_EQ(engine::SettingsStore::instance().getString("vadu_uuid"), "uuid-first");
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"vadu_uuid", "uuid-first"}, {"vadu_name", "station"}, {"vadu_lang", "ja"},
      {"vadu_os", "Linux 6.1"},    {"vadu_hard", "pc"},      {"vadu_ver", "1.0"},
      {"vadu_scw", "1280"},        {"vadu_sch", "720"},      {"vadu_buildSDK", "34"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(info(key), value) << key;
  // The lookups above may add expected keys but no others, so an equal size proves that "extra"
  // was left out.
  EXPECT_EQ(zul::System::m_AppInfoMap.size(), expected.size());

  // The next run keeps the stored identifier and does not ask again.
  rec.answer("GetUUID", kString, std::string("uuid-second"));
  rec.clearCalls();
  // Neither this map entry nor the new platform answer may win. The value comes from the settings
  // store, which still holds "uuid-first".
  zul::System::m_AppInfoMap["vadu_uuid"] = "stale";
  getAppInfo();
  EXPECT_EQ(rec.calledMethods(), (std::vector<std::string>{"GetBuildSDK", "GetAppInfo"}));
  EXPECT_EQ(info("vadu_uuid"), "uuid-first");
}

// Without an answer for a method or a key, the entries read as empty strings and the others are
// still filled in.
TEST_F(PlatformCallTest, AppInfoLeavesWhatThePlatformDoesNotReportEmpty) {
  rec.answer("GetAppInfo", kString, std::string("vadu_name=station,vadu_ver=2.1"));
  // Fractions are cut off and not rounded: 1080.9 gives "1080" and 607.5 gives "607".
  zul::System::setViewSize(1080.9f, 607.5f);
  getAppInfo();
  for (const char* key : {"vadu_uuid", "vadu_lang", "vadu_os", "vadu_hard", "vadu_buildSDK"})
    EXPECT_EQ(info(key), "") << key;
  EXPECT_EQ(info("vadu_name"), "station");
  EXPECT_EQ(info("vadu_ver"), "2.1");
  EXPECT_EQ(info("vadu_scw"), "1080");
  EXPECT_EQ(info("vadu_sch"), "607");
  // An identifier that could not be had is stored empty, so the next run asks again.
  rec.answer("GetUUID", kString, std::string("late-uuid"));
  getAppInfo();
  EXPECT_EQ(info("vadu_uuid"), "late-uuid");
}

TEST_F(PlatformCallTest, DensityIsStoredOnlyWhenThePlatformReportsOne) {
  zul::System::DENSITY = 1.0f;
  EXPECT_EQ(zul::NewClass<zul::ClassBase>("GetDensity"), nullptr);
  // With no such method on the Java side the previous density stays, so it is not overwritten by
  // zero.
  EXPECT_EQ(zul::System::DENSITY, 1.0f);
  rec.answer("GetDensity", "()F", 2.625f);
  EXPECT_EQ(zul::NewClass<zul::ClassBase>("GetDensity"), nullptr);
  EXPECT_EQ(zul::System::DENSITY, 2.625f);
  // The density is static and is not reset by the fixture, so the test puts it back itself.
  zul::System::DENSITY = 1.0f;
}

// Each command is created twice, first without its Java method and then with it. The second run
// must give exactly one call.
TEST_F(PlatformCallTest, CallsPassTheirArgumentsInOrderAndAreSkippedWhenMissing) {
  struct Case {
    const char* name;
    void (*create)();
    const char* method;
    const char* signature;
    std::vector<JavaValue> args;
  };
  const Case cases[] = {
      {"OpenRevue",
       [] { EXPECT_EQ(zul::NewClass<zul::ClassBase>("OpenRevue"), nullptr); },
       "openBrowser",
       "(Ljava/lang/String;)V",
       {platform::storePageUrl()}},
      {"OpenBrowser",
       [] {
         EXPECT_EQ(zul::NewArgClass<zul::ClassArgBase>("OpenBrowser",
                                                       "https://example.test/manual?a=1&b=2"),
                   nullptr);
       },
       "openBrowser",
       "(Ljava/lang/String;)V",
       {std::string("https://example.test/manual?a=1&b=2")}},
      {"OsLogOneDayEnd",
       [] {
         EXPECT_EQ(zul::NewArgClass<zul::ClassArgBase>("OsLogOneDayEnd", std::int64_t{1},
                                                       std::int64_t{2}, std::int64_t{3} << 40, 4),
                   nullptr);
       },
       "logCustomEvent",
       "(JJJI)V",
       {std::int64_t{1}, std::int64_t{2}, std::int64_t{3} << 40, std::int32_t{4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.create();  // the method is missing: skipped, nothing else happens
    // This recorder receives the calls made from here on, and it starts empty for each case.
    engine::JavaBridgeRecorder present;
    present.answer(c.method, c.signature, std::monostate{});
    c.create();
    const auto calls = present.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, "zul/StaticCall");
    EXPECT_EQ(calls[0].args, c.args);
  }
  // The first case compares the address with itself, which would also hold if it were empty.
  EXPECT_FALSE(platform::storePageUrl().empty());
}

TEST_F(PlatformCallTest, AlbumSaveShowsTheOutcomeAsAFadingText) {
  std::vector<std::string> asked;
  std::vector<platform::PopText> shown;
  // The first hook turns a message identifier into text and the second shows that text. The
  // command is thus checked without real message data or a scene.
  platform::setAlbumSaveHooks({[&](const std::string& id) {
                                 asked.push_back(id);
                                 return id == "SYS008" ? std::string("保存しました")
                                                       : std::string("保存できません");
                               },
                               [&](const platform::PopText& pop) { shown.push_back(pop); }});
  // An empty location means that saving failed. It leads to the same message as a platform without
  // the method, so two of the three cases expect SYS009.
  struct Case {
    std::optional<std::string> location;  // nullopt: the platform has no saveImage
    const char* messageId;
    const char* text;
  };
  const Case cases[] = {{std::string("/home/u/Pictures/a.png"), "SYS008", "保存しました"},
                        {std::string(""), "SYS009", "保存できません"},
                        {std::nullopt, "SYS009", "保存できません"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messageId);
    asked.clear();
    shown.clear();
    engine::JavaBridgeRecorder album;
    if (c.location) album.answer("saveImage", kSave, *c.location);
    EXPECT_EQ(zul::NewArgClass<zul::ClassArgBase>("OsAlbumSave", "/tmp/shot.png"), nullptr);
    // With no saveImage set there is no call to inspect, but the message checks below still apply.
    if (c.location) {
      ASSERT_EQ(album.calls().size(), 1u);
      EXPECT_EQ(album.calls()[0].args, std::vector<JavaValue>{std::string("/tmp/shot.png")});
    }
    EXPECT_EQ(asked, std::vector<std::string>{c.messageId});
    ASSERT_EQ(shown.size(), 1u);
    const platform::PopText& pop = shown[0];
    EXPECT_EQ(pop.text, c.text);
    EXPECT_EQ(pop.fontSize, 40.0f);
    EXPECT_EQ((std::vector<int>{pop.r, pop.g, pop.b, pop.a}),
              (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(pop.anchorX, 0.5f);
    EXPECT_EQ(pop.anchorY, 0.5f);
    EXPECT_EQ(pop.x, 960.0f);
    // The text is centred across the 1920 by 1080 render size and sits 65 below the middle, at 960
    // and 475. Using the view size would give 640 and 295.
    EXPECT_EQ(pop.y, 540.0f - 65.0f);
    EXPECT_EQ(pop.fadeSeconds, 3.0f);
  }
}

// With no hooks installed there is nothing to show, but the picture must still be saved.
TEST_F(PlatformCallTest, AlbumSaveWithoutHooksStillSaves) {
  rec.answer("saveImage", kSave, std::string("/saved.png"));
  EXPECT_EQ(zul::NewArgClass<zul::ClassArgBase>("OsAlbumSave", "shot.png"), nullptr);
  EXPECT_EQ(rec.calledMethods(), std::vector<std::string>{"saveImage"});
}

}  // namespace
