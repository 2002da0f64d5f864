/// @file The cloud backup upload.
#include "game/dlg/dlgSaveUploadImp.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/SaveBackup.h"
#include "game/dlg/dlgInputBase.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "gc/CallRegistry.h"
#include "platform/ApiRequest.h"
#include "platform/BaseUrl.h"
#include "util/TextUtil.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

// A backup number is a few digits; twenty cover any the server hands out.
constexpr std::size_t kMaxBackupNumber = 20;
// Packs the local saves, uploads the archive and shows the number the server answers with. A
// request ends through onAnswer(), or through message() when an API error is reported; m_request
// marks the one in progress and ties the two together. Failures meet in failed(), which shows the
// code and allows another try. The clock and the automatic save stand still for as long as the
// dialog lives.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgSaveUploadImp>("game::dlgBase", "dlgSaveUpload");
});

bool completedTap(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type);
}

GameStatus* status() { return game::currentGameStatus(); }

void openBox(const char* name, const std::string& text) {
  auto* box = dynamic_cast<uiDialogBase*>(zul::NewArgClass<dlgBase>(
      name, static_cast<void*>(nullptr), zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2));
  if (box) box->setMessage(text);
}

std::string appInfo(const char* key) {
  // Looked up with find, since operator[] would insert an empty entry for an unknown key. Such a
  // key yields an empty header value.
  auto found = zul::System::m_AppInfoMap.find(key);
  return found == zul::System::m_AppInfoMap.end() ? std::string() : found->second;
}
}  // namespace

dlgSaveUploadImp::dlgSaveUploadImp(va_list /*args*/) {
  // Needed for message() below to receive the API errors.
  gc::ApiMessage::registMessage<dlgSaveUploadImp, gc::msgApiError>();
  setBlackMask(true, 128);
  create(kLayout, zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  localize();
  engine::Node* layout = getLayout();
  util::setWidgetText(layout, "LB_1_data", "");
  GameStatus* game = status();
  // Prefilled with the id stored in the game status, or left empty when there is no status.
  util::setWidgetText(layout, "TX_USERID", game ? game->UserID : std::string());
  util::setTouchEventListener(layout, "BT_X", [this](engine::Ref* s, auto t) { touchClose(s, t); });
  util::setTouchEventListener(layout, "BT_USERID",
                              [this](engine::Ref* s, auto t) { userInput(s, t); });
  util::setTouchEventListener(layout, "BT_OK", [this](engine::Ref* s, auto t) { upload(s, t); });
  if (engine::Node* ui = uiNode()) ui->addChild(this);
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgTimeStop());
  if (DataManager* data = DataManager::getReference()) data->setAutoSave(false);
}

dlgSaveUploadImp::~dlgSaveUploadImp() {
  // Undone on every way out, unlike in the restore dialog: an upload leaves the game in memory
  // valid.
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgTimeStart());
  if (DataManager* data = DataManager::getReference()) data->setAutoSave(true);
}

void dlgSaveUploadImp::touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (completedTap(sender, type)) closeAnime();
}

void dlgSaveUploadImp::userInput(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!completedTap(sender, type)) return;
  const std::string current = util::getWidgetText(getLayout(), "TX_USERID");
  auto* input =
      dynamic_cast<dlgInputBase*>(zul::NewArgClass<dlgBase>("dlgStringInput", "", current.c_str()));
  if (!input) return;
  // Only the label needs this dialog. The id is stored through the game status, so it is kept even
  // if the dialog has closed before the answer comes.
  zul::OneHandle alive = handle();
  input->setReturn([this, alive](std::string text) {
    // Kept at once, even when no upload follows.
    if (GameStatus* game = status()) {
      game->UserID = text;
      (void)game->saveParam();  // a failed write is logged there
    }
    if (alive.isAlive()) util::setWidgetText(getLayout(), "TX_USERID", text);
  });
}

void dlgSaveUploadImp::upload(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  // A non-null m_request means an upload is in progress, and further taps are dropped.
  if (!completedTap(sender, type) || m_request) return;
  const std::string userId = util::getWidgetText(getLayout(), "TX_USERID");
  if (userId.empty()) {
    openBox("dlgOk", message("ERR010"));
    return;
  }
  // Off until failed() turns it on again. After a success it stays off, so one opening of the
  // dialog stores at most one backup.
  util::setEnable(getLayout(), "BT_OK", false);
  // The archive has to be built before the request, because fileUpload() is given its path.
  if (!SaveBackup::build()) {
    failed(-1, "UISB012");
    return;
  }
  gc::ApiRequest* request = gc::NewCall<gc::ApiRequest>("gc::ApiRequest");
  if (!request) {
    failed(-1, "ERR008");
    return;
  }
  GameStatus* game = status();
  // Empty when there is no game status or no station; front() must not be called on an empty list.
  const std::string firstStation =
      game && !game->stationList.empty() ? game->stationList.front().name : std::string();
  std::vector<std::string> headers = {
      "VADU-UUID:" + appInfo("vadu_uuid"),
      "VADU-STATION:" + util::urlEncode(firstStation),
      "VADU-USERID:" + util::urlEncode(userId),
  };
  // Stored before sending, because message() accepts an error only for the request remembered
  // here.
  m_request = request;
  const bool sent = request->fileUpload(
      handle(), BASE_URL + kPath, SaveBackup::kArchive, std::move(headers),
      [this](gc::ApiRequest&, int code, std::string body, int) { onAnswer(code, body); });
  if (!sent) {
    // Cleared before failed(), so that the pointer is not used again and the next tap on BT_OK
    // gets past the check at the top.
    m_request = nullptr;  // released already
    failed(-1, "UISB012");
  }
}

void dlgSaveUploadImp::onAnswer(int code, const std::string& body) {
  m_request = nullptr;
  // The server answers a stored backup with its number: anything else (a page of a proxy, a
  // long or binary body) stored nothing the player could bring back.
  const bool number =
      !body.empty() && body.size() <= kMaxBackupNumber &&
      std::all_of(body.begin(), body.end(), [](char c) { return c >= '0' && c <= '9'; });
  // A body of "48213" passes; an empty one, "48a" or 21 digits do not. With code 200 and such a
  // body the label reads "ERROR 200".
  if (code != 200 || !number) {
    failed(code, "ERR008");
    return;
  }
  util::setWidgetText(getLayout(), "LB_1_data", body);
  util::setWidgetText(getLayout(), "LB_1_0", message("UISB000"));
}

void dlgSaveUploadImp::message(gc::msgApiError& msg) {
  // Errors of other requests are ignored, and so is a late one for an upload already answered,
  // since onAnswer() has cleared m_request. One upload therefore fails only once.
  if (!m_request || msg.request != m_request) return;
  m_request = nullptr;
  failed(msg.request->getResponseCode(), "ERR008");
}

void dlgSaveUploadImp::failed(int code, const char* messageId) {
  // Large enough for any 32-bit code: "ERROR " takes 6 characters, the longest value 11, and the
  // terminator 1.
  char line[32];
  std::snprintf(line, sizeof line, "ERROR %d", code);
  // Uses the label that otherwise shows the backup number, so a successful retry overwrites the
  // error.
  util::setWidgetText(getLayout(), "LB_1_data", line);
  // Nothing was stored: the player may try again.
  util::setEnable(getLayout(), "BT_OK", true);
  openBox("dlgHelp", message(messageId));
}

}  // namespace game
