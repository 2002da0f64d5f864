/// @file The backend test scene against an in-process server on 127.0.0.1: its eight buttons,
/// the ranking calls it makes and the cache that answers a repeat fetch, the signed test
/// request, the packed backup, and restores that replace the saves only with a whole backup,
/// keep the game in memory from writing over them, and are dropped once the scene has gone.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/WritableStorage.h"
#include "devtools/NCMBTestScene.h"
#include "devtools/SceneButtonsFixture.h"
#include "engine/platform/LocalHttpServer.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "gc/HttpImageView.h"
#include "gc/RecordingApiRequest.h"
#include "gc/SystemMessage.h"
#include "gc/ncmb/NCMBManagerImplement.h"
#include "platform/ApiMessage.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/Zip.h"

namespace {

using Fields = gc::NCMBManager::Fields;

/// The ranking client as the scene sees it: every call written down.
class RankingCalls : public zul::SingletonImplement<gc::NCMBManager> {
 public:
  // One string for each call, name and arguments together, so a test can compare the whole
  // sequence and its order at once.
  std::vector<std::string> calls;
  // The fields of the latest create or update; each of those calls overwrites them, so they are
  // read right after the tap.
  Fields fields;
  void setApplicationKey(const std::string& key) override { calls.push_back("app " + key); }
  void setClientKey(const std::string& key) override { calls.push_back("client " + key); }
  // Notes whether the owner's handle was alive at registration. The callback itself is dropped, so
  // no ranking answer reaches the scene through this object.
  void resultCallBack(const zul::OneHandle& owner, ResultCallBack) override {
    calls.push_back(owner.isAlive() ? "callback" : "dead callback");
  }
  void sendRankingCreate(const Fields& f) override {
    calls.push_back("create");
    fields = f;
  }
  void sendRankingUpdate(const std::string& id, const Fields& f) override {
    calls.push_back("update " + id);
    fields = f;
  }
  void sendRankingDelete(const std::string& id) override { calls.push_back("delete " + id); }
  void sendRankingGet(int limit, float lifetime) override {
    // std::to_string writes a float with six decimals, so a lifetime of 10 is recorded as
    // "10.000000".
    calls.push_back("get " + std::to_string(limit) + " " + std::to_string(lifetime));
  }
};

/// Counts the API's messages.
class ApiNotes : public gc::ApiMessage {
 public:
  // Each message type has to be registered before its message() overload can be called, so an
  // ApiNotes object counts only what finishes during its own lifetime. Tests create it before the
  // tap or call that sends the request.
  ApiNotes() {
    registMessage<ApiNotes, gc::msgApiSuccess>();
    registMessage<ApiNotes, gc::msgApiError>();
  }
  void message(gc::msgApiSuccess& msg) {
    ++successes;
    note(msg.request);
  }
  void message(gc::msgApiError& msg) {
    ++errors;
    note(msg.request);
  }
  int successes = 0;
  int errors = 0;
  std::vector<std::string> urls;  // of the finished requests

 private:
  // A message without a request is noted as an empty address, so urls keeps one entry for each
  // message counted in successes and errors.
  void note(gc::ApiRequest* request) { urls.push_back(request ? request->m_url : ""); }
};

// One request as the server received it: the path with its query, and the signature header, which
// is empty if the request had none.
struct Seen {
  std::string target;
  std::string signature;
};

const char* const kHostName = "dev7";
const char* const kBackupNumber = "1234567890";
const std::string kAppKey(64, 'a');
const std::string kClientKey(64, 'b');

class NCMBTestSceneTest : public stationtest::DevSceneTest {
 protected:
  // Registers the answers, starts the server and only then asks it for its addresses, which go
  // into the environment for the scene to read. The handlers run on the server's threads, so what
  // they share with the test goes through m_mutex.
  void SetUp() override {
    DevSceneTest::SetUp();
    // Locks m_mutex for itself and lets it go on return, so a handler must call it before taking
    // the same lock; the other way round would deadlock. It holds this, so the server has to stop
    // before the fixture goes.
    auto note = [this](const httplib::Request& req) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_seen.push_back({req.target, req.get_header_value("VADU-SIGNATURE")});
    };
    server.server().Get(std::string("/") + kHostName + "/train/save_test.rb",
                        [note](const httplib::Request& req, httplib::Response& res) {
                          note(req);
                          res.set_content("ok", "text/plain");
                        });
    server.server().Get(std::string("/") + kHostName + "/train/save_download.rb",
                        [this, note](const httplib::Request& req, httplib::Response& res) {
                          // The request is noted before the wait, so a test can see that it has
                          // arrived while its answer is still held back.
                          note(req);
                          std::unique_lock<std::mutex> lock(m_mutex);
                          // Waiting gives up the mutex, so seen() and release() still work
                          // meanwhile. With holdAnswer false the wait ends at once, which is the
                          // usual case.
                          m_held.wait(lock, [this] { return !holdAnswer; });
                          res.status = restoreStatus;
                          res.set_content(restoreBody, "application/zip");
                        });
    server.server().Get("/2013-09-01/classes/Ranking2",
                        [note](const httplib::Request& req, httplib::Response& res) {
                          note(req);
                          // An empty but well-formed ranking, enough for the fetch to count as a
                          // success.
                          res.set_content(R"({"results":[],"count":0})", "application/json");
                        });
    server.start();
    ::setenv(test::NCMBTestScene::kWebHostSetting, server.url("").c_str(), 1);
    ::setenv(test::NCMBTestScene::kHostNameSetting, kHostName, 1);
    ::setenv(test::NCMBTestScene::kBackupNumberSetting, kBackupNumber, 1);
    ::setenv(test::NCMBTestScene::kPictureSetting, server.url("/pic.jpg").c_str(), 1);
    ::setenv("STATION_NCMB_APPLICATION_KEY", kAppKey.c_str(), 1);
    ::setenv("STATION_NCMB_CLIENT_KEY", kClientKey.c_str(), 1);
  }
  void TearDown() override {
    // Comes before the stop, so that no handler is still waiting on m_held while the server shuts
    // down. This matters when a test fails before it reaches its own release.
    release();
    server.stop();
    // The environment belongs to the whole process, so every setting is removed before the next
    // test. STATION_NCMB_HOST is in the list because the cache test sets it, although SetUp does
    // not.
    for (const char* name :
         {test::NCMBTestScene::kWebHostSetting, test::NCMBTestScene::kHostNameSetting,
          test::NCMBTestScene::kBackupNumberSetting, test::NCMBTestScene::kPictureSetting,
          "STATION_NCMB_APPLICATION_KEY", "STATION_NCMB_CLIENT_KEY", "STATION_NCMB_HOST"})
      ::unsetenv(name);
    DevSceneTest::TearDown();
  }

  test::NCMBTestScene* open() { return show<test::NCMBTestScene>("test::NCMBTestScene"); }
  /// Frames until the condition holds; false after a minute (a broken build must not hang).
  static bool waitFor(const std::function<bool()>& done) {
    // The condition is checked before the first frame, so one that already holds costs nothing.
    // Each round runs a frame, which lets the game deliver finished requests, and then sleeps a
    // millisecond to leave time for the network threads. The steady clock keeps the limit
    // independent of changes to the system time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Returns a copy made under the lock, so the caller can index and loop over it while the server
  // goes on adding requests.
  std::vector<Seen> seen() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
  }
  // The flag changes under the mutex, so a handler cannot miss it between its check and its wait.
  // The lock is dropped before the notify, so a woken handler can take it at once. Calling this
  // with nobody waiting, or twice, does no harm.
  void release() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      holdAnswer = false;
    }
    m_held.notify_all();
  }

  static std::string path(const std::string& name) { return core::writablePath() + name; }
  // Replaces a file that already exists. The ASSERT leaves only this helper, so the calling test
  // runs on after a failure here.
  static void writeFile(const std::string& name, const std::string& content) {
    std::FILE* f = std::fopen(path(name).c_str(), "wb");
    ASSERT_NE(f, nullptr) << name;
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
  }
  static std::string readFile(const std::string& name) {
    std::FILE* f = std::fopen(path(name).c_str(), "rb");
    // A marker instead of an empty string, so that a file that is absent and one that is empty
    // compare as different.
    if (!f) return "<missing>";
    std::string content;
    char buffer[4096];
    // Reads blocks of up to 4096 bytes and appends the count actually read, until fread returns 0;
    // the last block is usually shorter.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) content.append(buffer, n);
    std::fclose(f);
    return content;
  }
  // Packs name and content pairs into a temporary archive and returns its bytes for use as a
  // server answer. The names go in as given, so a test can also build one such as "../evil.sys".
  // The file is written under writableDir() and read back under writablePath(), so the two must be
  // the same folder.
  static std::string archive(const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string file = stationtest::writableDir() + "made.zip.tmp";
    zul::ZipWriter out;
    EXPECT_TRUE(out.open(file));
    for (const auto& e : entries)
      EXPECT_TRUE(out.addFile(e.first, e.second.data(), static_cast<uint32_t>(e.second.size()), 9));
    // The archive must be closed before it is read, since a zip's directory of entries is written
    // at its end.
    EXPECT_TRUE(out.close());
    const std::string bytes = readFile("made.zip.tmp");
    std::remove(file.c_str());
    return bytes;
  }
  /// The standard CRC-32, bit by bit.
  static std::string crc(const std::string& text) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : text) {
      c ^= byte;
      // One step for each bit: shift right, and fold in the polynomial if the bit shifted out was
      // 1. The subtraction gives a mask of all ones or all zeros in place of a branch. With c = 3
      // the result is 1 ^ 0xEDB88320 = 0xEDB88321; with c = 2 it is just 1.
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    // The signature is the decimal number, not hexadecimal digits.
    return std::to_string(c ^ 0xFFFFFFFFu);
  }
  /// The saves of the device before any restore.
  void deviceSaves() {
    // st001.hru is left out on purpose: a restore that brings it shows up as a new file.
    writeFile("hrut.sys", "money=1\n");
    writeFile("st000.hru", "device station\n");
    writeFile("hrut.cpl", "device colours\n");
  }
  // A snapshot to compare before and after. A missing file is recorded as "<missing>", so the
  // comparison also catches a file that was created or removed.
  std::map<std::string, std::string> saves() {
    std::map<std::string, std::string> out;
    for (const char* name : {"hrut.sys", "st000.hru", "st001.hru", "hrut.cpl"})
      out[name] = readFile(name);
    return out;
  }
  /// A request sent after the one under test and answered after it (the client sends one at a
  /// time, in order): once it is done, so is every earlier one.
  void settle(test::NCMBTestScene* dev) {
    // The notes exist before the request is sent, so its end cannot be missed. A failed test
    // request ends the wait too, because both kinds of message add to urls.
    ApiNotes notes;
    dev->sendTest();
    ASSERT_TRUE(waitFor([&] {
      for (const std::string& url : notes.urls)
        if (url.find("save_test.rb") != std::string::npos) return true;
      return false;
    }));
  }

  stationtest::LocalHttpServer server;
  bool holdAnswer = false;  // under m_mutex
  // This and restoreBody are set before the tap that asks for the restore; the handler reads them
  // when it answers.
  int restoreStatus = 200;
  std::string restoreBody;

 private:
  std::mutex m_mutex;
  std::condition_variable m_held;
  // In order of arrival and not cleared during a test, so a test that sends several requests
  // counts from the size it saw before.
  std::vector<Seen> m_seen;
};

TEST_F(NCMBTestSceneTest, ItsButtonsCallTheRankingClientWithTheScenesValues) {
  // Made before the scene opens, so that the keys and the callback the scene sets on opening are
  // recorded as well.
  auto* ranking = new RankingCalls();
  test::NCMBTestScene* dev = open();
  ASSERT_NE(dev, nullptr);
  EXPECT_EQ(
      titles(dev->getListView()),
      (std::vector<std::string>{"HTTP画像表示", "NCMBランキング登録", "NCMBランキング バドゥ更新",
                                "NCMBランキング バドゥ削除", "NCMBランキング取得", "テスト送信",
                                "セーブバックアップ", "ロードリストア"}));
  EXPECT_EQ(ranking->calls,
            (std::vector<std::string>{"app " + kAppKey, "client " + kClientKey, "callback"}));
  // Drops the calls made on opening, so the list compared below holds only what the taps caused.
  ranking->calls.clear();
  tapTitle(dev->getListView(), "NCMBランキング登録");
  EXPECT_EQ(ranking->fields, (Fields{{"Asset", "2952790015"},
                                     {"Company", "test"},
                                     {"StationL", "30"},
                                     {"StationM", "20"},
                                     {"StationS", "10"}}));
  tapTitle(dev->getListView(), "NCMBランキング バドゥ更新");
  // The update sends the one field and nothing else. The size is checked first because operator[]
  // would add a missing entry.
  ASSERT_EQ(ranking->fields.size(), 1u);
  // Text that is not a number gives 0, which the lower bound of 100 rejects.
  const int asset = std::atoi(ranking->fields["Asset"].c_str());
  EXPECT_GE(asset, 100);
  EXPECT_LE(asset, 1000);
  tapTitle(dev->getListView(), "NCMBランキング バドゥ削除");
  tapTitle(dev->getListView(), "NCMBランキング取得");
  EXPECT_EQ(ranking->calls,
            (std::vector<std::string>{"create", "update urhFUZqVCxB8Dn19",
                                      "delete urhFUZqVCxB8Dn19", "get 2 10.000000"}));
  // The update's figure: one draw mod 901, plus 100.
  EXPECT_EQ(test::NCMBTestScene::updateFigure(0), 100);
  EXPECT_EQ(test::NCMBTestScene::updateFigure(900), 1000);
  // 901 % 901 is 0, so the figure starts again at 100. The largest draw, 4294967295, leaves 306
  // and gives 406; treated as a signed number it could come out negative.
  EXPECT_EQ(test::NCMBTestScene::updateFigure(901), 100);
  EXPECT_EQ(test::NCMBTestScene::updateFigure(4294967295u), 4294967295u % 901 + 100);
}

TEST_F(NCMBTestSceneTest, ASecondFetchWithinTenSecondsIsAnsweredFromTheCache) {
  ::setenv("STATION_NCMB_HOST", "mb.example.test", 1);
  stationtest::RecordApiRequests requests;
  // The real client is used in this test, and its calls to the example host are turned to the
  // local server.
  requests.rewrite("https://mb.example.test", server.url(""));
  zul::NewClass<zul::ManagerImp>("gc::NCMBManager");
  auto* client = dynamic_cast<gc::NCMBManagerImplement*>(gc::NCMBManager::getReference());
  ASSERT_NE(client, nullptr);
  // The clock counts in microseconds. The client reads this variable by reference, so adding to it
  // moves the client's time without any waiting.
  std::int64_t now = 1000000;
  client->setClock([&now] { return now; });
  test::NCMBTestScene* dev = open();
  ASSERT_NE(dev, nullptr);
  ApiNotes notes;
  tapTitle(dev->getListView(), "NCMBランキング取得");
  // The answer delivered, then a repeat within the ten seconds.
  ASSERT_TRUE(waitFor([&] { return notes.successes == 1; }));
  EXPECT_EQ(seen().size(), 1u);
  // Nine seconds after the first fetch, inside the lifetime of ten that the scene passes.
  now += 9 * 1000000;
  tapTitle(dev->getListView(), "NCMBランキング取得");
  settle(dev);
  EXPECT_EQ(requests.urls().size(), 2u);  // the fetch and the test request, no second fetch
  // Eleven seconds after the first fetch but only two after the repeat: a new request shows that
  // an answer from the cache does not extend its own lifetime.
  now += 2 * 1000000;
  tapTitle(dev->getListView(), "NCMBランキング取得");
  // The test request goes on a lane of its own: the fetch is waited for itself, so that it is
  // not still under way when the test ends.
  ASSERT_TRUE(waitFor([&] {
    return std::count_if(notes.urls.begin(), notes.urls.end(), [](const std::string& url) {
             return url.find("save_test.rb") == std::string::npos;
           }) == 2;
  }));
  settle(dev);
  EXPECT_EQ(seen().size(), 4u);  // the first fetch, the test request, the fetch, the test request
}

TEST_F(NCMBTestSceneTest, TheTestRequestIsSignedWithTheCrcOfItsAddress) {
  test::NCMBTestScene* dev = open();
  ASSERT_NE(dev, nullptr);
  ApiNotes notes;
  tapTitle(dev->getListView(), "テスト送信");
  // Sent twice to show that the signature depends on the address alone and does not change from
  // one request to the next.
  tapTitle(dev->getListView(), "テスト送信");
  ASSERT_TRUE(waitFor([&] { return notes.successes == 2; }));
  // The signed text is host name, path and query without the leading slash, while the target seen
  // by the server has it.
  const std::string address = std::string(kHostName) + "/train/save_test.rb?test=234";
  ASSERT_EQ(seen().size(), 2u);
  for (const Seen& s : seen()) {
    EXPECT_EQ(s.target, "/" + address);
    EXPECT_EQ(s.signature, crc(address));
  }
  EXPECT_EQ(test::NCMBTestScene::signatureLine(address), "VADU-SIGNATURE:" + crc(address));
}

TEST_F(NCMBTestSceneTest, EachPictureTapAddsAViewAtTheCentre) {
  test::NCMBTestScene* dev = open();
  ASSERT_NE(dev, nullptr);
  tapTitle(dev->getListView(), "HTTP画像表示");
  tapTitle(dev->getListView(), "HTTP画像表示");
  // Both taps put their nodes at the same place, so only the counts show that the second tap adds
  // a view and a text instead of replacing the first ones.
  int views = 0, messages = 0;
  for (engine::Node* child : dev->getChildren()) {
    if (auto* view = dynamic_cast<gc::HttpImageView*>(child)) {
      ++views;
      EXPECT_EQ(view->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
      EXPECT_EQ(view->getPosition(), engine::Vec2(kWidth / 2, kHeight / 2));
    }
    if (auto* text = dynamic_cast<engine::ui::Text*>(child)) {
      EXPECT_EQ(text->getString(), "画像表示");
      EXPECT_EQ(text->getPosition(), engine::Vec2(kWidth / 2, kHeight / 2 - 65));
      ++messages;
    }
  }
  EXPECT_EQ(views, 2);
  EXPECT_EQ(messages, 2);
}

TEST_F(NCMBTestSceneTest, TheBackupPacksOnlyTheSaveFiles) {
  deviceSaves();
  // The folder now holds two files the backup must leave out: this one and the colour file written
  // by deviceSaves.
  writeFile("notes.txt", "not a save\n");
  test::NCMBTestScene* dev = open();
  ASSERT_NE(dev, nullptr);
  tapTitle(dev->getListView(), "セーブバックアップ");
  zul::Zip packed;
  ASSERT_TRUE(packed.open(path("test.zip")));
  std::vector<std::string> names = packed.getNames();
  // The order of the entries in the archive does not matter here, so the names are sorted before
  // the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"hrut.sys", "st000.hru"}));
  EXPECT_TRUE(seen().empty());  // packed, not sent
}

TEST_F(NCMBTestSceneTest, ARestoreReplacesTheSavesOnlyWithAWholeBackup) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool restored;
  };
  // Has st001.hru but not st000.hru, the reverse of the device, so one restore shows both a file
  // that appears and one that goes.
  const std::string good = archive({{"hrut.sys", "money=42\n"}, {"st001.hru", "name=backup\n"}});
  // Each refused case is wrong in one respect. The outside entry travels with a valid hrut.sys, so
  // the archive has to be refused as a whole, and the 404 carries the good body, so only its
  // status can be the reason.
  const Case cases[] = {
      {"a whole backup", 200, good, true},
      {"not an archive", 200, "<html>maintenance</html>", false},
      {"an entry outside the folder", 200,
       archive({{"hrut.sys", "money=42\n"}, {"../evil.sys", "x"}}), false},
      {"no system save", 200, archive({{"st000.hru", "name=backup\n"}}), false},
      {"not found", 404, good, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    deviceSaves();
    // The first case restores st001.hru, so it is removed to give every case the same starting
    // files.
    std::remove(path("st001.hru").c_str());
    const std::map<std::string, std::string> before = saves();
    restoreStatus = c.status;
    restoreBody = c.body;
    test::NCMBTestScene* dev = open();
    ASSERT_NE(dev, nullptr);
    // Requests pile up over the cases, so the one under test is found at the index equal to the
    // count before the tap.
    const std::size_t asked = seen().size();
    tapTitle(dev->getListView(), "ロードリストア");
    ASSERT_TRUE(waitFor([&] { return seen().size() == asked + 1; }));
    // The server having seen the request does not mean the scene has handled the answer. This
    // waits for that too, without which the unchanged files of a refused case would prove nothing.
    settle(dev);
    const Seen request = seen()[asked];
    const std::string address =
        std::string(kHostName) + "/train/save_download.rb?id=" + kBackupNumber;
    EXPECT_EQ(request.target, "/" + address);
    EXPECT_EQ(request.signature, crc(address));
    EXPECT_EQ(dev->isRestored(), c.restored);
    if (c.restored) {
      EXPECT_EQ(readFile("hrut.sys"), "money=42\n");
      EXPECT_EQ(readFile("st001.hru"), "name=backup\n");
      // The restore replaces the saves instead of merging into them: a station the backup lacks is
      // removed, while the colour file stays.
      EXPECT_EQ(readFile("st000.hru"), "<missing>");
      EXPECT_EQ(readFile("hrut.cpl"), "device colours\n");
    } else {
      EXPECT_EQ(saves(), before);
    }
    // A restore loads the new files into memory exactly once, and a refused one does not load at
    // all.
    EXPECT_EQ(std::count(data->saveCalls.begin(), data->saveCalls.end(), "gameLoad"),
              c.restored ? 1 : 0);
    data->saveCalls.clear();
  }
}

TEST_F(NCMBTestSceneTest, AfterARestoreTheGameInMemoryIsNotSavedOverIt) {
  // The real data manager, so that going to the background would save.
  delete data;
  // The fixture's pointer would otherwise still point at the deleted fake.
  data = nullptr;
  zul::NewClass<zul::ManagerImp>("game::DataManager");
  game::DataManager* real = game::DataManager::getReference();
  ASSERT_NE(real, nullptr);
  // A value in memory that differs from the backup's 42, so a save from memory over the restored
  // file would be visible.
  real->gameData()->money = 7;
  real->gameData()->tutorialpos = 100;
  // Sends the message straight to its listeners, so the save it causes is done when the call
  // returns.
  auto background = [] {
    call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysBackground());
  };
  // As it would otherwise be: the game in memory goes to the disk.
  background();
  // Proves that going to the background does save in this setup. Without this check the comparison
  // after the restore could pass merely because nothing ever saved.
  ASSERT_NE(readFile("hrut.sys"), "<missing>");

  restoreBody = archive({{"hrut.sys", "tutorialpos=100\nmoney=42\n"}});
  test::NCMBTestScene* dev = open();
  ASSERT_NE(dev, nullptr);
  tapTitle(dev->getListView(), "ロードリストア");
  ASSERT_TRUE(waitFor([&] { return dev->isRestored(); }));
  // Read before the second trip to the background, then compared with the file after it.
  const std::string restored = readFile("hrut.sys");
  EXPECT_EQ(restored, "tutorialpos=100\nmoney=42\n");
  background();
  EXPECT_EQ(readFile("hrut.sys"), restored);
  // Memory holds the restored game now.
  EXPECT_EQ(real->gameData()->money.get(), 42);
}

TEST_F(NCMBTestSceneTest, ARestoreAnsweredAfterTheSceneHasGoneTouchesNoFile) {
  deviceSaves();
  const std::map<std::string, std::string> before = saves();
  restoreBody = archive({{"hrut.sys", "money=42\n"}});
  holdAnswer = true;
  test::NCMBTestScene* dev = open();
  ASSERT_NE(dev, nullptr);
  tapTitle(dev->getListView(), "ロードリストア");
  // The handler notes the request before it waits, so at this point the answer is certain to be
  // still held.
  ASSERT_TRUE(waitFor([this] { return seen().size() == 1; }));
  // Left while the answer is on its way.
  test::NCMBTestScene* next = open();
  ASSERT_NE(next, nullptr);
  release();
  // The test request goes out after the held restore, so when it is done the late answer has been
  // dealt with and the files can be judged.
  settle(next);
  EXPECT_EQ(saves(), before);
  // The late answer is not taken up by the new scene either, although it is of the same class.
  EXPECT_FALSE(next->isRestored());
  EXPECT_EQ(std::count(data->saveCalls.begin(), data->saveCalls.end(), "gameLoad"), 0);
}

TEST_F(NCMBTestSceneTest, WithoutServerSettingsNothingIsSent) {
  // Removed before the scene opens. The host name stays set, so a request would still have a path
  // to go to if one were sent.
  for (const char* name :
       {test::NCMBTestScene::kWebHostSetting, test::NCMBTestScene::kBackupNumberSetting})
    ::unsetenv(name);
  deviceSaves();
  const std::map<std::string, std::string> before = saves();
  test::NCMBTestScene* dev = open();
  ASSERT_NE(dev, nullptr);
  ApiNotes notes;
  tapTitle(dev->getListView(), "テスト送信");
  tapTitle(dev->getListView(), "ロードリストア");
  // There is no event to wait for when nothing should happen, so a few frames give a wrongly sent
  // request the chance to show up.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_TRUE(seen().empty());
  EXPECT_EQ(notes.successes, 0);
  EXPECT_EQ(saves(), before);
}

}  // namespace
