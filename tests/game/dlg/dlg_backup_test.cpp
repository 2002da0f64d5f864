/// @file The cloud backup: an upload with its headers and archive, its restore into a fresh
/// folder giving back the same game while the device keeps its colours, the program ending on
/// the player's OK, and failed or hostile uploads and downloads that keep every old save.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/DirectoryListing.h"
#include "engine/platform/HttpClient.h"
#include "game/data/StatusFixture.h"
#include "game/dlg/BackupFixture.h"
#include "game/dlg/dlgSaveDownloadImp.h"
#include "game/dlg/dlgSaveUploadImp.h"
#include "platform/ApiMessage.h"
#include "support/RawHttpCapture.h"
#include "support/SilentPeer.h"
#include "zul/System.h"

namespace {

using stationtest::BackupTest;
using stationtest::SeenRequest;

class DlgBackupTest : public BackupTest {
 protected:
  void SetUp() override {
    // The signature setting is also taken out of the environment, so a value left on the machine
    // running the tests cannot change what the dialogs send.
    BackupTest::SetUp();
    ::unsetenv(game::dlgSaveDownloadImp::kSignatureSetting);
    // The map is static, so TearDown() erases the entry again. The tests expect this value in the
    // VADU-UUID header.
    zul::System::m_AppInfoMap["vadu_uuid"] = "uuid-7";
  }
  void TearDown() override {
    zul::System::m_AppInfoMap.erase("vadu_uuid");
    BackupTest::TearDown();
  }

  game::dlgBase* openBackup(const char* name) {
    game::dlgBase* dialog = zul::NewArgClass<game::dlgBase>(name);
    EXPECT_NE(dialog, nullptr) << name;
    run(1.0f);  // the opening flight
    return dialog;
  }
  /// Types the backup number into the restore dialog and starts the download; the box that
  /// answers, once it has flown in.
  game::dlgYesNoImp* restoreNumber(game::dlgBase* dialog, const std::string& number) {
    tapNamed(dialog->getLayout(), "BT_CHANGE");
    frame();
    type(number);
    run(0.6f);
    tapNamed(dialog->getLayout(), "BT_OK");
    // The answer comes over a real connection, so the wait polls for the box instead of running a
    // fixed number of frames. If none comes, the result is null; callers that use the box assert
    // on it first.
    EXPECT_TRUE(waitFor([this] { return topBox() != nullptr; }));
    run(1.0f);
    return topBox();
  }
  static std::string header(const SeenRequest& r, const char* name) {
    auto found = r.headers.find(name);
    // The marker keeps a header that was never sent apart from one sent with an empty value.
    return found == r.headers.end() ? "<absent>" : found->second;
  }
  /// The names and bytes of every file and folder in the writable folder.
  static std::map<std::string, std::string> folder() {
    std::vector<std::string> names;
    core::listFileNames(
        core::writablePath(), [](const std::string&) { return true; }, true, names);
    std::map<std::string, std::string> out;
    // Comparing two of these maps shows an added, a removed and a changed file alike.
    for (const std::string& name : names) out[name] = readFile(name);
    return out;
  }
  static std::set<std::string> entries(const std::string& bytes) {
    zul::Zip zip;
    EXPECT_TRUE(zip.open(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                         static_cast<std::uint32_t>(bytes.size())));
    const std::vector<std::string> names = zip.getNames();
    return {names.begin(), names.end()};
  }
};

TEST_F(DlgBackupTest, UploadThenRestoreIntoAFreshFolderGivesTheSameGame) {
  statustest::FakeMaster master;
  game::GameStatus& game = data->status;
  game.setMasterData(master.data());
  statustest::fillRich(game, master);
  game.UserID = "駅 長";
  game.stationList[0].name = "Midori Eki";
  // The game is written to files first, since the upload packs the save files.
  ASSERT_TRUE(statustest::saveAll(game));
  writeFile("notes.txt", "not a save");

  stationtest::ClockListener clock;
  game::dlgBase* upload = openBackup("dlgSaveUpload");
  // Opening either backup dialog stops the clock and turns autosave off, so the saves stay still
  // during the transfer. Closing the upload reverses both, as checked further down.
  EXPECT_EQ(clock.stops, 1);
  EXPECT_FALSE(data->autoSave);
  EXPECT_EQ(text(upload->getLayout(), "TX_USERID"), game.UserID);
  tapNamed(upload->getLayout(), "BT_OK");
  // The server's answer is the backup number, and its appearance in the dialog marks the end of
  // the upload.
  ASSERT_TRUE(waitFor([&] { return text(upload->getLayout(), "LB_1_data") == "501234"; }));
  EXPECT_EQ(text(upload->getLayout(), "LB_1_0"), "UISB000");
  EXPECT_FALSE(util::isEnable(upload->getLayout(), "BT_OK"));  // one upload per opening

  ASSERT_EQ(seen().size(), 1u);
  // A copy, because its archive is served again as the download after the writable folder has
  // changed.
  const SeenRequest sent = seen()[0];
  EXPECT_EQ(header(sent, "VADU-UUID"), "uuid-7");
  // The server has decoded them (what went over the wire is checked below).
  EXPECT_EQ(header(sent, "VADU-STATION"), "Midori Eki");
  EXPECT_EQ(header(sent, "VADU-USERID"), game.UserID);
  const std::set<std::string> packed = entries(sent.upload);
  EXPECT_TRUE(packed.count("hrut.sys"));
  EXPECT_TRUE(packed.count("st000.hru"));
  EXPECT_FALSE(packed.count("hrut.cpl"));  // the colours stay on the device
  EXPECT_FALSE(packed.count("notes.txt"));

  tapNamed(upload->getLayout(), "BT_X");
  run(1.0f);
  EXPECT_EQ(clock.starts, 1);
  EXPECT_TRUE(data->autoSave);

  // Another device, with a game of its own and colours of its own.
  const std::string device = stationtest::writableDir() + "device/";
  ASSERT_TRUE(core::makeDirectories(device));
  // From here on the writable folder is a new one, which plays the second device; the first
  // device's saves are no longer in reach and can only come from the download.
  core::setWritablePath(device);
  writeFile("hrut.sys", "day=99\n");
  writeFile("st004.hru", "STATION-index=4\n");  // a station the backup never had
  writeFile("hrut.cpl", "the device's colours");
  downloadBody = sent.upload;

  game::dlgBase* restore = openBackup("dlgSaveDownload");
  EXPECT_EQ(clock.stops, 2);
  EXPECT_FALSE(data->autoSave);
  EXPECT_FALSE(util::isEnable(restore->getLayout(), "BT_OK"));  // no number yet
  game::dlgYesNoImp* done = restoreNumber(restore, "123456789");
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(text(done->getLayout(), "TX_MSG"), "UISB004");
  // After a successful restore only the box can be answered. With the dialog locked, the player
  // cannot go back to the game in memory, which no longer matches the files.
  for (const char* button : {"BT_X", "BT_CHANGE", "BT_USERID", "BT_OK"})
    EXPECT_FALSE(util::isEnable(restore->getLayout(), button)) << button;

  ASSERT_EQ(seen().size(), 2u);
  EXPECT_EQ(seen()[1].id, "123456789");
  // This is 0xCBF43926 in decimal, the well-known CRC-32 check value for the digits 1 to 9.
  EXPECT_EQ(header(seen()[1], "VADU-SIGNATURE"), "3421780262");  // the number's CRC-32

  EXPECT_EQ(readFile("hrut.cpl"), "the device's colours");
  // Restoring replaces the set of stations as a whole: a station file the backup lacks is deleted,
  // or the old game's station would turn up in the restored one.
  EXPECT_EQ(readFile("st004.hru"), "<missing>");
  game::GameStatus restored;
  restored.setMasterData(master.data());
  ASSERT_TRUE(restored.loadAll());
  // The archive holds no colours, so these palettes are copied over from the original game before
  // the comparison and cannot count as differences.
  for (int p = 1; p < game::GameStatus::kPaletteNum; ++p)  // the device's own, checked above
    for (int n = 0; n < game::GameStatus::kPaletteSlotNum; ++n)
      restored.setPaletteColor(p, n, game.getPaletteColor(p, n));
  statustest::expectSameState(game, restored);

  // Confirming ends the program at once, with nothing written over the restored files.
  const auto before = folder();
  // The death test runs the block in a child process, so the program can end without ending the
  // test. Exit code 3 would mean that the tap did not end it within two seconds. Both processes
  // use the same folder on disk, so a late write by the child would show in the comparison below.
  EXPECT_EXIT(
      {
        tapNamed(done->getLayout(), "BT_OK");
        run(2.0f);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(folder(), before);
}

TEST_F(DlgBackupTest, HeadersGoOutPercentEncodedAndAnEmptyUserIdIsStillSent) {
  // The name holds non-ASCII characters and a space. In UTF-8, 駅 is e9 a7 85 and 長 is e9 95 b7,
  // with %20 between them, which gives the header value expected below.
  data->status.UserID = "駅 長";
  game::STATION station;
  station.name = "Midori Eki";
  data->status.stationList.push_back(station);
  writeFile("hrut.sys", "day=5\n");
  {
    // The capture keeps the request as sent, whereas the ordinary test server hands out headers
    // already decoded.
    stationtest::RawHttpCapture raw(200, "B9");
    BASE_URL = raw.url("/");
    game::dlgBase* upload = openBackup("dlgSaveUpload");
    tapNamed(upload->getLayout(), "BT_OK");
    ASSERT_TRUE(waitFor([&] { return raw.done(); }));
    const std::string head = raw.head();
    EXPECT_EQ(head.rfind("POST /train/save_upload3.rb ", 0), 0u) << head;
    // The line breaks on both sides pin the whole header line, so a longer value or another name
    // ending the same way does not match.
    for (const char* line : {"\r\nVADU-UUID:uuid-7\r\n", "\r\nVADU-STATION:Midori%20Eki\r\n",
                             "\r\nVADU-USERID:%e9%a7%85%20%e9%95%b7\r\n"})
      EXPECT_NE(head.find(line), std::string::npos) << line << head;
    manager->getUINode()->removeAllChildren();
    frame();
  }
  stationtest::RawHttpCapture raw(404, "");
  BASE_URL = raw.url("/");
  // The 404 is enough here, as only the request is examined and nothing has to be restored.
  restoreNumber(openBackup("dlgSaveDownload"), "123456789");
  ASSERT_TRUE(raw.done());
  const std::string head = raw.head();
  EXPECT_EQ(head.rfind("GET /train/save_download2.rb?id=123456789 ", 0), 0u) << head;
  // The user field of the restore dialog was left empty, and it is this field that is sent, not
  // the UserID set in the status above. The header must appear even without a value.
  for (const char* line : {"\r\nVADU-SIGNATURE:3421780262\r\n", "\r\nVADU-USERID:\r\n"})
    EXPECT_NE(head.find(line), std::string::npos) << line << head;
}

TEST_F(DlgBackupTest, AFailedOrHostileDownloadKeepsEveryOldSaveAndSaysSo) {
  // The cases that use this archive fail for a reason outside it: the size limit or the stopped
  // server.
  const std::string good = archive({{"hrut.sys", "day=3\n"}});
  struct Case {
    const char* what;
    int status;
    std::string body;
    std::size_t sizeLimit;  // 0: the client's own
    bool serverDown;
    std::string says;
  };
  // Contents that are refused after a 200 give UISB005, while a failed transfer gives ERR008 or
  // ERR009. Several archives pair a system save with one bad entry, because a single bad entry
  // must reject the whole archive before anything is written. The junk string has an explicit
  // length of 8, as it contains a zero byte that would otherwise cut it short.
  const Case cases[] = {
      {"not an archive", 200, "PK\x03\x04 and nothing more", 0, false, "UISB005"},
      {"a name climbing out", 200, archive({{"hrut.sys", "x"}, {"../st000.hru", "x"}}), 0, false,
       "UISB005"},
      {"a foreign file", 200, archive({{"hrut.sys", "x"}, {"start.sh", "x"}}), 0, false, "UISB005"},
      {"no system save", 200, archive({{"st000.hru", "STATION-index=0\n"}}), 0, false, "UISB005"},
      {"entries of junk under save names", 200,
       archive({{"hrut.sys", std::string("\x89\x01\xFE\x00junk", 8)}, {"hrut.ito", "x"}}), 0, false,
       "UISB005"},
      {"a path pair of mismatched sizes", 200,
       archive({{"hrut.sys", "day=3\n"},
                {"st000.pap", std::string(136, 'p')},
                {"st000.pat", std::string(16, 't')}}),
       0, false, "UISB005"},
      {"an entry larger than any save", 200,
       archive({{"hrut.sys", "day=3\n"},
                {"st000.pap", std::string(625 * 136 + 136, 'p')},
                {"st000.pat", std::string(8, 't')}}),
       0, false, "UISB005"},
      {"beyond the size limit", 200, good, 64, false, "ERR008"},
      {"a refused signature", 403, "", 0, false, "ERR008"},
      {"no such backup", 404, "", 0, false, "ERR009"},
      {"no server", 200, good, 0, true, "ERR008"},
  };
  writeFile("hrut.sys", "day=12\n");
  writeFile("st000.hru", "STATION-index=0\n");
  writeFile("hrut.cpl", "colours");
  const auto before = folder();
  engine::HttpClient& client = engine::HttpClient::instance();
  // The client is shared by the whole program, so its limit is remembered here and put back after
  // each download.
  const std::size_t limit = client.maxResponseSize();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    downloadStatus = c.status;
    downloadBody = c.body;
    if (c.sizeLimit) client.setMaxResponseSize(c.sizeLimit);
    // The server is not started again, so this case has to stay last in the table.
    if (c.serverDown) server.stop();
    game::dlgBase* restore = openBackup("dlgSaveDownload");
    game::dlgYesNoImp* box = restoreNumber(restore, "77");
    // Put back before the assertion, which would leave the test early and keep the 64-byte limit
    // for the tests that follow.
    client.setMaxResponseSize(limit);
    ASSERT_NE(box, nullptr);
    const std::string said = text(box->getLayout(), "TX_MSG");
    // The box joins the reason and the note about the unchanged saves in one text, so each is
    // searched for and not compared with the whole.
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_NE(said.find("UISB006"), std::string::npos) << said;  // the saves are unchanged
    EXPECT_EQ(folder(), before);
    // Unlike after a successful restore, every button works again and the typed number is still
    // there, so the player can simply retry.
    for (const char* button : {"BT_X", "BT_CHANGE", "BT_USERID", "BT_OK"})
      EXPECT_TRUE(util::isEnable(restore->getLayout(), button)) << button;
    EXPECT_EQ(text(restore->getLayout(), "LB_1_data"), "77");
    tapNamed(box->getLayout(), "BT_OK");
    run(1.0f);
    tapNamed(restore->getLayout(), "BT_X");
    run(1.0f);
  }
  EXPECT_TRUE(data->autoSave);
}

TEST_F(DlgBackupTest, AnUploadThatCannotGoOutSendsNothingOldAndCanBeTriedAgain) {
  struct Case {
    const char* what;
    std::string userId;
    bool saves;
    int status;
    const char* box;
    const char* line;
    // 0 means that the dialog stopped before contacting the server, 1 that the server was asked
    // once.
    int requests;
    // Cases that give no answer get a valid number, so their failure can only come from the other
    // fields.
    std::string answer = "501234";
  };
  const Case cases[] = {
      {"no user name", "", true, 200, "ERR010", "", 0},
      {"no save to pack", "me", false, 200, "UISB012", "ERROR -1", 0},
      {"a refusing server", "me", true, 500, "ERR008", "ERROR 500", 1},
      // Stored nothing the player could bring back: never shown as a backup number.
      {"a page for an answer", "me", true, 200, "ERR008", "ERROR 200", 1, "<html>hi</html>"},
      {"binary bytes for an answer", "me", true, 200, "ERR008", "ERROR 200", 1,
       std::string("12\x00\xFF", 4)},
      {"a long answer", "me", true, 200, "ERR008", "ERROR 200", 1, std::string(100000, '7')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left; otherwise its hrut.sys would give the case without a
    // save something to pack.
    for (const char* name : {"hrut.sys", "test.zip"}) std::remove(path(name).c_str());
    // An archive from earlier is planted under the name the upload uses. When there is nothing to
    // pack, it must be gone and not sent in place of a new one.
    writeFile("test.zip", "an archive of an earlier backup");
    if (c.saves) writeFile("hrut.sys", "day=5\n");
    data->status.UserID = c.userId;
    uploadStatus = c.status;
    uploadBody = c.answer;
    // The server's list grows over all the cases, so each one counts only what it added.
    const std::size_t sentBefore = seen().size();
    game::dlgBase* upload = openBackup("dlgSaveUpload");
    tapNamed(upload->getLayout(), "BT_OK");
    ASSERT_TRUE(waitFor([this] { return topBox() != nullptr; }));
    run(1.0f);
    EXPECT_EQ(text(topBox()->getLayout(), "TX_MSG"), c.box);
    // A server that answers 200 with something unusable still gives an error line with that
    // status, and the answer itself is never shown.
    EXPECT_EQ(text(upload->getLayout(), "LB_1_data"), c.line);
    EXPECT_EQ(static_cast<int>(seen().size() - sentBefore), c.requests);
    if (!c.saves) {
      EXPECT_EQ(readFile("test.zip"), "<missing>");
    }
    // A failed upload gives the button back, while a successful one keeps it disabled until the
    // dialog is opened again.
    EXPECT_TRUE(util::isEnable(upload->getLayout(), "BT_OK"));
    tapNamed(topBox()->getLayout(), "BT_OK");
    run(1.0f);
    tapNamed(upload->getLayout(), "BT_X");
    run(1.0f);
  }
}

// Hears the API client's answers to text requests.
class AnswerListener : public gc::ApiMessage {
 public:
  int successes = 0;
  AnswerListener() { registMessage<AnswerListener, gc::msgApiSuccess>(); }
  void message(gc::msgApiSuccess&) { ++successes; }
};

TEST_F(DlgBackupTest,
       ABackupIsAnsweredWhileAnotherRequestHangsAndALateAnswerToAClosedDialogIsDropped) {
  writeFile("hrut.sys", "day=5\n");
  data->status.UserID = "me";
  // A start-up check sent first to a server that never answers, with a time-out far beyond any
  // wait of this test: the upload is answered only if it does not wait behind the check.
  engine::HttpClient& client = engine::HttpClient::instance();
  // Restores the time-out in its destructor, because a failing ASSERT leaves the test at once.
  // client must be declared before saved, whose initialiser reads it.
  struct Timeout {
    engine::HttpClient& client;
    std::chrono::milliseconds saved = client.transferTimeout();
    ~Timeout() { client.setTransferTimeout(saved); }
  } keep{client};
  client.setTransferTimeout(std::chrono::minutes(10));
  stationtest::SilentPeer silent;
  auto hung = std::make_shared<int>(0);  // the completion may come after this test
  auto check = std::make_shared<engine::HttpRequest>();
  check->setUrl(silent.url("/cgi-bin/time.rb"));
  // The callback owns a share of the counter by value, so it stays valid if the request completes
  // after the test has returned.
  check->setResponseCallback(
      [hung](engine::HttpClient&, const std::shared_ptr<engine::HttpResponse>&) { ++*hung; });
  client.send(check);

  game::dlgBase* upload = openBackup("dlgSaveUpload");
  tapNamed(upload->getLayout(), "BT_OK");
  ASSERT_TRUE(waitFor([&] { return text(upload->getLayout(), "LB_1_data") == "501234"; }));
  EXPECT_EQ(*hung, 0);  // still waiting: the upload never queued behind it
  tapNamed(upload->getLayout(), "BT_X");
  run(1.0f);

  // The player closes the dialog while its upload is on the way; the answer comes after.
  std::atomic<bool> arrived{false}, release{false}, answered{false};
  stationtest::LocalHttpServer held;
  // The handler must return before the server can stop, even when a check below fails.
  struct Release {
    std::atomic<bool>& flag;
    ~Release() { flag = true; }
  } releaseAtEnd{release};
  held.server().Post("/train/save_upload3.rb",
                     [&](const httplib::Request&, httplib::Response& res) {
                       // Tells the test that the request has reached the server, so the dialog is
                       // closed while its upload is really under way.
                       arrived = true;
                       while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                       res.set_content("777", "text/plain");
                       answered = true;
                     });
  held.start();
  BASE_URL = held.url("/");
  // Created only now, so the answer to the first upload is not counted.
  AnswerListener answers;
  upload = openBackup("dlgSaveUpload");
  tapNamed(upload->getLayout(), "BT_OK");
  ASSERT_TRUE(waitFor([&] { return arrived.load(); }));
  tapNamed(upload->getLayout(), "BT_X");
  run(1.0f);
  // The dialog must be gone before the answer is released, or the late answer would not be tested.
  ASSERT_EQ(manager->getUINode()->getChildrenCount(), 0);
  release = true;
  // Waits for the client's own success message and not just for the handler to finish, since the
  // answer still has to travel back and be handed out before a box could appear.
  ASSERT_TRUE(waitFor([&] { return answers.successes > 0; }));
  EXPECT_TRUE(answered);
  EXPECT_EQ(manager->getUINode()->getChildrenCount(), 0);  // no box for a dialog gone
  EXPECT_EQ(*hung, 0);
}

}  // namespace
