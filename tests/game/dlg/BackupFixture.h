/// @file Fixture of the cloud backup dialogs: the dialog fixture with a game API server on
/// 127.0.0.1 that keeps what is uploaded and hands back what a test gives it, a listener for
/// the clock messages, and file helpers over the test's writable folder.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/WritableStorage.h"
#include "engine/platform/LocalHttpServer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/dlg/DialogFixture.h"
#include "game/dlg/dlgYesNoImp.h"
#include "game/scene/GameMessage.h"
#include "platform/BaseUrl.h"
#include "zul/Zip.h"

namespace stationtest {

/// Counts the clock's stops and starts.
class ClockListener : public game::GameMessage {
 public:
  int stops = 0;
  int starts = 0;
  ClockListener() {
    registMessage<ClockListener, game::msgTimeStop>();
    registMessage<ClockListener, game::msgTimeStart>();
  }
  void message(game::msgTimeStop&) { ++stops; }
  void message(game::msgTimeStart&) { ++starts; }
};

/// What the server saw of one request.
struct SeenRequest {
  std::string path;    // with its query, as sent
  std::string id;      // the query's id, decoded
  httplib::Headers headers;
  std::string upload;  // the "upbin" file of an upload
};

class BackupTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    m_savedBaseUrl = BASE_URL;
    server.server().Post("/train/save_upload3.rb",
                         [this](const httplib::Request& req, httplib::Response& res) {
                           record(req);
                           res.status = uploadStatus;
                           res.set_content(uploadBody, "text/plain");
                         });
    server.server().Get("/train/save_download2.rb",
                        [this](const httplib::Request& req, httplib::Response& res) {
                          record(req);
                          res.status = downloadStatus;
                          res.set_content(downloadBody, "application/zip");
                        });
    server.start();
    BASE_URL = server.url("/");
  }
  void TearDown() override {
    server.stop();
    BASE_URL = m_savedBaseUrl;
    core::setWritablePath("");
    DialogTest::TearDown();
  }

  /// Frames until the condition holds; false after a minute (a broken build must not hang).
  static bool waitFor(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  std::vector<SeenRequest> seen() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
  }

  static std::string path(const std::string& name) { return core::writablePath() + name; }
  static void writeFile(const std::string& name, const std::string& content) {
    std::FILE* f = std::fopen(path(name).c_str(), "wb");
    ASSERT_NE(f, nullptr) << name;
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
  }
  /// The file's bytes; "<missing>" when there is none.
  static std::string readFile(const std::string& name) {
    std::FILE* f = std::fopen(path(name).c_str(), "rb");
    if (!f) return "<missing>";
    std::string content;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) content.append(buffer, n);
    std::fclose(f);
    return content;
  }
  /// An archive holding the entries, as bytes.
  static std::string archive(const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string file = writableDir() + "made.zip";
    zul::ZipWriter out;
    EXPECT_TRUE(out.open(file));
    for (const auto& e : entries)
      EXPECT_TRUE(out.addFile(e.first, e.second.data(), static_cast<uint32_t>(e.second.size()), 9))
          << e.first;
    EXPECT_TRUE(out.close());
    std::FILE* f = std::fopen(file.c_str(), "rb");
    std::string bytes;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
    std::remove(file.c_str());
    return bytes;
  }

  /// The message box on top of the UI node (yes/no, OK or help), or null.
  game::dlgYesNoImp* topBox() const {
    game::dlgYesNoImp* box = nullptr;
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* b = dynamic_cast<game::dlgYesNoImp*>(child))
        if (!b->isClosing()) box = b;
    return box;
  }
  static std::string text(engine::Node* parent, const char* name) {
    auto* t = dynamic_cast<engine::ui::Text*>(util::findChildByName(parent, name, true));
    return t ? t->getString() : "<none>";
  }
  /// Types the text into the open text input and returns it.
  static void type(const std::string& text) {
    engine::ui::TextField* field = engine::ui::TextField::getFocused();
    ASSERT_NE(field, nullptr);
    field->setString(text);
    field->keyboardReturn();
    frame();
  }

  LocalHttpServer server;
  int uploadStatus = 200;
  std::string uploadBody = "501234";
  int downloadStatus = 200;
  std::string downloadBody;

 private:
  void record(const httplib::Request& req) {
    SeenRequest r;
    r.path = req.target;
    r.id = req.has_param("id") ? req.get_param_value("id") : "";
    r.headers = req.headers;
    if (req.has_file("upbin")) r.upload = req.get_file_value("upbin").content;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.push_back(std::move(r));
  }

  std::string m_savedBaseUrl;
  std::mutex m_mutex;
  std::vector<SeenRequest> m_seen;
};

}  // namespace stationtest
