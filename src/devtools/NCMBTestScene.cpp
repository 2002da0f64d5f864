/// @file The backend test scene.
#include "devtools/NCMBTestScene.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "devtools/DevButtonList.h"
#include "engine/action/ColorActions.h"
#include "engine/base/Log.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/dlg/SaveBackup.h"
#include "gc/CallRegistry.h"
#include "gc/HttpImageView.h"
#include "gc/ncmb/NCMBManager.h"
#include "platform/ApiRequest.h"
#include "zul/Algo.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace test {
namespace {

const zul::StaticInit s_init([] {
  gc::EntryCall<gc::SceneBase, NCMBTestScene>("gc::SceneBase", "test::NCMBTestScene");
});

zul::Rand2 s_rand;

constexpr const char* kExecuteKey = "test.NCMBTestScene.execute";
constexpr const char* kApplicationKeySetting = "STATION_NCMB_APPLICATION_KEY";
constexpr const char* kClientKeySetting = "STATION_NCMB_CLIENT_KEY";
constexpr float kMessageSize = 40.0f;
constexpr float kMessageDrop = 65.0f;
constexpr float kMessageFade = 3.0f;

std::string setting(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

gc::NCMBManager* ranking() { return gc::NCMBManager::getReference(); }

}  // namespace

NCMBTestScene::NCMBTestScene()
    : m_webHost(setting(kWebHostSetting)),
      m_hostName(setting(kHostNameSetting)),
      m_picture(setting(kPictureSetting)),
      m_backupNumber(setting(kBackupNumberSetting)) {
  m_listView = makeDevList(this);
  schedule([this](float dt) { execute(dt); }, kExecuteKey);
  addMenu("HTTP画像表示", [this] { showPicture(); });
  if (gc::NCMBManager* client = ranking()) {
    client->setApplicationKey(setting(kApplicationKeySetting));
    client->setClientKey(setting(kClientKeySetting));
    // Stays installed after the scene has gone; the handle then makes it inert.
    client->resultCallBack(m_handle.handle(),
                           [this](std::string type, int code, rapidjson::Document& document) {
                             onNCMBResult(type, code, document);
                           });
  }
  addMenu("NCMBランキング登録", [this] { rankingCreate(); });
  addMenu("NCMBランキング バドゥ更新", [this] { rankingUpdate(); });
  addMenu("NCMBランキング バドゥ削除", [this] { rankingDelete(); });
  addMenu("NCMBランキング取得", [this] { rankingGet(); });
  addMenu("テスト送信", [this] { sendTest(); });
  addMenu("セーブバックアップ", [this] { saveBackup(); });
  addMenu("ロードリストア", [this] { loadRestore(); });
}

void NCMBTestScene::addMenu(const std::string& label, std::function<void()> callback) {
  addDevButton(m_listView, label, std::move(callback));
}

void NCMBTestScene::popMessage(const std::string& text) {
  engine::ui::Text* line = engine::ui::Text::create(text, "", kMessageSize);
  line->setTextColor(engine::Color4B(255, 255, 255, 255));
  line->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  line->setPosition(
      engine::Vec2(zul::System::RENDER_WIDTH / 2, zul::System::RENDER_HEIGHT / 2 - kMessageDrop));
  addChild(line);
  line->runAction(engine::FadeOut::create(kMessageFade));
}

void NCMBTestScene::onNCMBResult(const std::string&, int, rapidjson::Document&) {}

void NCMBTestScene::execute(float) {}

void NCMBTestScene::showPicture() {
  gc::HttpImageView* view = gc::HttpImageView::create(m_picture);
  view->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  view->setPosition(engine::Vec2(zul::System::RENDER_WIDTH / 2, zul::System::RENDER_HEIGHT / 2));
  addChild(view);
  popMessage("画像表示");
}

void NCMBTestScene::rankingCreate() {
  if (gc::NCMBManager* client = ranking())
    client->sendRankingCreate({{"Asset", "2952790015"},
                               {"Company", "test"},
                               {"StationL", "30"},
                               {"StationM", "20"},
                               {"StationS", "10"}});
}

void NCMBTestScene::rankingUpdate() {
  const int figure = updateFigure(s_rand());
  if (gc::NCMBManager* client = ranking())
    client->sendRankingUpdate(kRankingId, {{"Asset", std::to_string(figure)}});
}

void NCMBTestScene::rankingDelete() {
  if (gc::NCMBManager* client = ranking()) client->sendRankingDelete(kRankingId);
}

void NCMBTestScene::rankingGet() {
  if (gc::NCMBManager* client = ranking())
    client->sendRankingGet(kRankingLimit, kRankingCacheSeconds);
}

std::string NCMBTestScene::signatureLine(const std::string& addressText) {
  // A checksum of the address, which the server asks for; anyone can make it, so it proves
  // nothing about the sender.
  const std::uint32_t crc =
      zul::math::Algo::Crc32R(addressText.data(), static_cast<std::uint32_t>(addressText.size()));
  std::string line = "VADU-SIGNATURE:[p]";
  line.replace(line.find("[p]"), 3, std::to_string(crc));
  return line;
}

void NCMBTestScene::sendTest() {
  if (m_webHost.empty()) {
    engine::log(engine::LogLevel::Warning, "backend test: %s is not set; nothing is sent",
                kWebHostSetting);
    return;
  }
  const std::string address = m_hostName + kTestPath;
  gc::ApiRequest* request = gc::NewCall<gc::ApiRequest>("gc::ApiRequest");
  if (!request) return;
  // The answer only makes the API's success or error message.
  (void)request->get(m_handle.handle(), m_webHost + "/" + address, {signatureLine(address)},
                     nullptr);
}

void NCMBTestScene::saveBackup() {
  // Packed only: the archive stays in the writable folder and is not uploaded.
  if (!game::SaveBackup::build())
    engine::log(engine::LogLevel::Info, "backend test: no save file to pack");
}

void NCMBTestScene::loadRestore() {
  if (m_webHost.empty() || m_backupNumber.empty()) {
    engine::log(engine::LogLevel::Warning, "backend test: %s or %s is not set; nothing is fetched",
                kWebHostSetting, kBackupNumberSetting);
    return;
  }
  const std::string address = m_hostName + kRestorePath + m_backupNumber;
  gc::ApiRequest* request = gc::NewCall<gc::ApiRequest>("gc::ApiRequest");
  if (!request) return;
  // Called only while the scene lives: a late answer touches no file.
  (void)request->getBin(m_handle.handle(), m_webHost + "/" + address,
                        [this](gc::ApiRequest&, int code, const char* data, int length) {
                          onRestoreAnswer(code, data, length);
                        });
  (void)request->getBinCall({signatureLine(address)});
}

void NCMBTestScene::onRestoreAnswer(int code, const char* data, int length) {
  if (code != 200) {
    engine::log(engine::LogLevel::Info, "backend test: the restore got status %d; nothing changed",
                code);
    return;
  }
  // The backup is checked whole and unpacked aside before any save is replaced; a body that is
  // not a whole backup leaves every save as it was.
  if (length <= 0 || !game::SaveBackup::restore(reinterpret_cast<const std::uint8_t*>(data),
                                                static_cast<std::uint32_t>(length))) {
    engine::log(engine::LogLevel::Warning,
                "backend test: the answer is not a whole backup; the saves are kept");
    return;
  }
  m_restored = true;
  engine::log(engine::LogLevel::Info, "backend test: the backup is restored");
  // The game in memory is the one before the restore: it must never be saved over the restored
  // files. Going to the background saves nothing from here on, and memory holds the restored
  // game, so any save the player makes later writes that one.
  if (game::DataManager* manager = game::DataManager::getReference()) {
    manager->setAutoSave(false);
    manager->gameLoad();
  }
}

}  // namespace test
