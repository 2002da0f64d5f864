/// @file The news window (its comment from a loopback server: shown, refused, empty, late) and
/// the screenshot share window (each button's platform call, the share text in the language of
/// the moment, and a second screenshot under the same file name).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "engine/platform/JavaBridgeRecorder.h"
#include "engine/platform/LocalHttpServer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ImageView.h"
#include "game/dlg/DialogFixture.h"
#include "game/dlg/dlgInformationImp.h"
#include "game/dlg/dlgSNSShareImp.h"
#include "gc/HttpImageView.h"
#include "platform/ApiMessage.h"
#include "platform/BaseUrl.h"

namespace {

// A loopback server stands behind BASE_URL, and its handler answers from the fixture's status and
// body. The request is served on the server's side while its answer is handled on the main thread,
// so a test drains messages until the answer has come through.
class DlgInformationTest : public stationtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The brackets mark a text that came from the message table, so "<UIIN001>" cannot be mistaken
    // for something the server sent.
    data->message = [](const std::string& id) { return "<" + id + ">"; };
    server.server().Get("/train/android/info_comment.txt",
                        [this](const httplib::Request&, httplib::Response& res) {
                          // Counted before the wait, so a test can tell that a request has arrived
                          // while its answer is still held back.
                          ++asked;
                          // A promise gives out its future once and a second get_future() throws,
                          // so a test can hold back one request at most.
                          if (held) gate.get_future().wait();
                          res.status = status;
                          res.set_content(body, "text/plain");
                        });
    server.start();
    BASE_URL = server.url("/");
  }
  void TearDown() override {
    // Stopped first, while the members that the handler reads still exist. BASE_URL is global and
    // is put back for the tests that follow.
    server.stop();
    BASE_URL = saved;
    DialogTest::TearDown();
  }
  game::dlgBase* openNews() {
    game::dlgBase* news = zul::NewArgClass<game::dlgBase>("dlgInformation", 100.0, 100.0);
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void; a caller may
    // still get null.
    EXPECT_NE(news, nullptr);
    return news;
  }
  std::string comment(game::dlgBase* news) {
    return util::getWidgetText(news->getLayout(), "TX_COMMENT");
  }

  /// Counts the requests whose answers have reached the main thread.
  class Completions : public gc::ApiMessage {
   public:
    // A success and an error count alike, so a wait ends whichever way the request turns out.
    Completions() {
      registMessage<Completions, gc::msgApiSuccess>();
      registMessage<Completions, gc::msgApiError>();
    }
    void message(gc::msgApiSuccess&) { ++count; }
    void message(gc::msgApiError&) { ++count; }
    int count = 0;
  };

  stationtest::LocalHttpServer server;
  std::atomic<bool> held{false};
  std::promise<void> gate;  // while held, the server answers once this is set
  // Neither status nor body is atomic: change them only when no request is under way. The case
  // loop does so by waiting for each answer before it sets the next.
  int status = 200;
  std::string body = "今日から新しい電車が走ります。";
  std::atomic<int> asked{0};
  // Initialised when the fixture is constructed, before SetUp points BASE_URL at the local server.
  std::string saved = BASE_URL;
};

TEST_F(DlgInformationTest, TheCommentComesFromTheServerAndOnlyAnAnswerOf200ShowsIt) {
  Completions completions;
  struct Case {
    int status;
    const char* body;
    const char* shown;
  };
  // An empty answer of 200 still replaces the window's own text, leaving the comment blank, while
  // 404 and 500 leave "<UIIN001>" standing and their bodies unseen.
  for (const Case& c :
       {Case{200, "今日から新しい電車が走ります。", "今日から新しい電車が走ります。"},
        Case{200, "", ""}, Case{404, "missing", "<UIIN001>"}, Case{500, "oops", "<UIIN001>"}}) {
    status = c.status;
    body = c.body;
    // The count runs on through the cases, so each waits for one more than it found: the first for
    // 1, the second for 2.
    const int before = completions.count;
    game::dlgBase* news = openNews();
    // However quickly the server answers, the answer is not handled until the main thread drains
    // its messages, so the window's own text is still there.
    EXPECT_EQ(comment(news), "<UIIN001>");
    ASSERT_TRUE(stationtest::drainUntil([&] { return completions.count > before; }));
    EXPECT_EQ(comment(news), c.shown) << c.status;
    // The banner sits in its panel from the panel's corner, showing its placeholder for now.
    engine::Node* panel = util::findChildByName(news, "PL_WORK", true);
    ASSERT_EQ(panel->getChildren().size(), 1u);
    auto* banner = dynamic_cast<gc::HttpImageView*>(panel->getChildren().front());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    manager->getUINode()->removeAllChildren();
  }
}

TEST_F(DlgInformationTest, WithoutAServerOrAfterClosingNothingChangesAndClosingWorks) {
  BASE_URL = "";
  game::dlgBase* news = openNews();
  run(0.6f);
  EXPECT_EQ(comment(news), "<UIIN001>");
  // No banner to come: its loading picture does not stay beside the comment.
  engine::Node* panel = util::findChildByName(news, "PL_WORK", true);
  ASSERT_EQ(panel->getChildren().size(), 1u);
  EXPECT_FALSE(panel->getChildren().front()->isVisible());
  // The handle can be asked after the window has gone, when the raw pointer must no longer be
  // used.
  zul::OneHandle alive = news->handle();
  tapNamed(news->getLayout(), "BT_X");
  run(0.6f);
  EXPECT_FALSE(alive.isAlive());

  // Closed before the answer: the late answer finds nothing to change.
  Completions completions;
  BASE_URL = server.url("/");
  // Set before the window opens, so that its request is the one held back.
  held = true;
  news = openNews();
  alive = news->handle();
  // Makes sure the request has reached the server before the window is removed; otherwise the late
  // answer would not be what is tested.
  ASSERT_TRUE(stationtest::drainUntil([&] { return asked > 0; }));
  manager->getUINode()->removeAllChildren();
  frame();
  ASSERT_FALSE(alive.isAlive());
  // Lets the server answer now that the window is gone. The wait below goes on until that answer
  // has reached the main thread.
  gate.set_value();
  EXPECT_TRUE(stationtest::drainUntil([&] { return completions.count > 0; }));
}

// JNI signatures: saving takes one string and returns one, while sharing takes two strings and
// returns nothing, which is why its recorded answer is a monostate.
constexpr const char* kSave = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kShare = "(Ljava/lang/String;Ljava/lang/String;)V";

class DlgShareTest : public stationtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    language = "ja";
    // Reads language at each call, so the prefix shows which language was set when the text was
    // looked up.
    data->message = [this](const std::string& id) { return language + ":" + id; };
    shot = stationtest::writableDir() + "screenshot.png";
    // Differs from the path of the screenshot, so the arguments of a share call reveal which of
    // the two was passed on.
    rec.answer("saveImage", kSave, std::string("/album/shot.png"));
    rec.answer("openTwitter", kShare, std::monostate{});
    rec.answer("openFacebook", kShare, std::monostate{});
  }
  void take(const char* picture) {
    // Both pictures go to the same path, and without overwrite_existing the copy would fail as
    // soon as a file is there.
    std::filesystem::copy_file(std::string(STATION_BINARY_DIR) + "/assets/" + picture, shot,
                               std::filesystem::copy_options::overwrite_existing);
  }
  game::dlgSNSShareImp* openShare() {
    auto* share = dynamic_cast<game::dlgSNSShareImp*>(
        zul::NewArgClass<game::dlgBase>("dlgSNSShare", shot.c_str()));
    EXPECT_NE(share, nullptr);
    run(0.6f);
    return share;
  }
  std::vector<std::string> methods() {
    std::vector<std::string> names;
    for (const auto& call : rec.calls()) names.push_back(call.method);
    return names;
  }

  std::string language;
  std::string shot;
  engine::JavaBridgeRecorder rec;
};

TEST_F(DlgShareTest, EachButtonMakesItsPlatformCallAndTheWindowStaysOpen) {
  take("res/ui/star.png");
  game::dlgSNSShareImp* share = openShare();
  zul::OneHandle alive = share->handle();
  tapNamed(share->getLayout(), "BT_TWITTER");
  language = "en";  // the text is looked up at each tap
  tapNamed(share->getLayout(), "BT_FB");
  tapNamed(share->getLayout(), "BT_SAVE");
  tapNamed(share->getLayout(), "BT_SAVE");
  // Four taps make six calls: each share button saves the picture first and then opens its
  // service, and each tap on save saves again. The share calls are therefore at 1 and 3.
  EXPECT_EQ(methods(), (std::vector<std::string>{"saveImage", "openTwitter", "saveImage",
                                                 "openFacebook", "saveImage", "saveImage"}));
  const auto calls = rec.calls();
  EXPECT_EQ(calls[0].args, std::vector<engine::JavaValue>{shot});
  EXPECT_EQ(calls[1].args, (std::vector<engine::JavaValue>{std::string("ja:SYS010"),
                                                           std::string("/album/shot.png")}));
  EXPECT_EQ(calls[3].args, (std::vector<engine::JavaValue>{std::string("en:SYS010"),
                                                           std::string("/album/shot.png")}));
  run(0.6f);
  EXPECT_TRUE(alive.isAlive());
  tapNamed(share->getLayout(), "BT_X");
  run(0.6f);
  EXPECT_FALSE(alive.isAlive());
}

TEST_F(DlgShareTest, ASecondScreenshotUnderTheSameNameShowsTheNewPicture) {
  take("res/ui/star.png");
  game::dlgSNSShareImp* share = openShare();
  auto photoSize = [](game::dlgSNSShareImp* dialog) {
    auto* photo = dynamic_cast<engine::ui::ImageView*>(
        util::findChildByName(dialog->getLayout(), "IM_PHOTO", true));
    // A missing photo gives a size of zero, which the check on the first width turns into a
    // failure.
    return photo ? photo->getVirtualRendererSize() : engine::Size();
  };
  const engine::Size first = photoSize(share);
  EXPECT_GT(first.width, 0.0f);
  tapNamed(share->getLayout(), "BT_X");
  run(0.6f);
  // The cache is keyed by path, so a texture left behind would be shown again for the new file of
  // the same name.
  EXPECT_EQ(engine::TextureCache::instance().getTextureForKey(shot), nullptr);

  take("res/ui/dlg_window.png");
  share = openShare();
  // The two pictures differ in size, so the size tells which one is shown.
  EXPECT_NE(photoSize(share), first);
}

}  // namespace
