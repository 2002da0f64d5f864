/// @file The cloud backup restore.
#include "game/dlg/dlgSaveDownloadImp.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/data/DataManager.h"
#include "game/dlg/SaveBackup.h"
#include "game/dlg/dlgInputBase.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "gc/CallRegistry.h"
#include "platform/ApiRequest.h"
#include "platform/BaseUrl.h"
#include "util/TextUtil.h"
#include "util/WidgetUtil.h"
#include "zul/Algo.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Fetches a stored backup by its number and replaces the local saves with it. The player types the
// number and a user id through a separate input dialog; download() then locks the buttons, signs
// the number and sends the request, and onAnswer() either restores the files or unlocks the
// buttons with an explanation. The constructor stops the clock and the automatic save, and the
// destructor brings them back only if nothing was restored. A successful restore leads to the end
// of the process.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgSaveDownloadImp>("game::dlgBase", "dlgSaveDownload");
});

const char* const kButtons[] = {"BT_X", "BT_CHANGE", "BT_USERID", "BT_OK"};

bool completedTap(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type);
}

uiDialogBase* openHelp(const std::string& text) {
  // Returns null if the dialog could not be made, which lets the caller choose another way on.
  auto* box = dynamic_cast<uiDialogBase*>(
      zul::NewArgClass<dlgBase>("dlgHelp", static_cast<void*>(nullptr), zul::System::RENDER_WIDTH2,
                                zul::System::RENDER_HEIGHT2));
  if (box) box->setMessage(text);
  return box;
}

// At once and without any teardown: nothing that runs on the way out may write the game still
// in memory over the restored files.
[[noreturn]] void endProgram() {
  // _Exit runs no destructors or atexit handlers and need not flush stdio buffers, so open output
  // streams are flushed by hand first.
  std::fflush(nullptr);
  std::_Exit(0);
}
}  // namespace

std::string dlgSaveDownloadImp::signature(const std::string& number) {
  const char* prefix = std::getenv(kSignatureSetting);
  // The checksum covers the prefix directly followed by the number, with no separator. The number
  // goes in as typed, while the request URL carries its encoded form.
  const std::string signed_ = std::string(prefix ? prefix : "") + number;
  const std::uint32_t crc =
      zul::math::Algo::Crc32R(signed_.data(), static_cast<std::uint32_t>(signed_.size()));
  return std::to_string(crc);
}

dlgSaveDownloadImp::dlgSaveDownloadImp(va_list /*args*/) {
  setBlackMask(true, 128);
  create(kLayout, zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  localize();
  engine::Node* layout = getLayout();
  util::setWidgetText(layout, "LB_1_data", "");
  util::setWidgetText(layout, "TX_USERID", "");
  util::setTouchEventListener(layout, "BT_X", [this](engine::Ref* s, auto t) { touchClose(s, t); });
  util::setTouchEventListener(layout, "BT_USERID",
                              [this](engine::Ref* s, auto t) { userInput(s, t); });
  util::setTouchEventListener(layout, "BT_CHANGE",
                              [this](engine::Ref* s, auto t) { numberInput(s, t); });
  util::setTouchEventListener(layout, "BT_OK", [this](engine::Ref* s, auto t) { download(s, t); });
  if (engine::Node* ui = uiNode()) ui->addChild(this);
  // From here the destructor has to undo both this stop and the automatic save setting.
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgTimeStop());
  if (DataManager* data = DataManager::getReference()) data->setAutoSave(false);
  // The number label was emptied above, so BT_OK starts disabled.
  renewal();
}

dlgSaveDownloadImp::~dlgSaveDownloadImp() {
  // The game in memory is older than the files on disk now. Turning the automatic save back on
  // could write it over them.
  if (m_restored) return;
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgTimeStart());
  if (DataManager* data = DataManager::getReference()) data->setAutoSave(true);
}

void dlgSaveDownloadImp::renewal() {
  util::setEnable(getLayout(), "BT_OK", !util::getWidgetText(getLayout(), "LB_1_data").empty());
}

void dlgSaveDownloadImp::touchClose(engine::Ref* sender,
                                    engine::ui::Widget::TouchEventType type) {
  if (completedTap(sender, type)) closeAnime();
}

// The target name is kept as a bare pointer until the player answers, so it must outlive this
// call; the callers pass string literals.
void dlgSaveDownloadImp::openInput(const std::string& placeholder, const char* target) {
  const std::string current = util::getWidgetText(getLayout(), target);
  auto* input = dynamic_cast<dlgInputBase*>(
      zul::NewArgClass<dlgBase>("dlgStringInput", placeholder.c_str(), current.c_str()));
  if (!input) return;
  // The input dialog may answer after this one is gone. The handle is captured by value and
  // checked before anything is reached through this.
  zul::OneHandle alive = handle();
  input->setReturn([this, alive, target](std::string text) {
    if (!alive.isAlive()) return;
    util::setWidgetText(getLayout(), target, text);
    renewal();
  });
}

void dlgSaveDownloadImp::userInput(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (completedTap(sender, type)) openInput("", "TX_USERID");
}

void dlgSaveDownloadImp::numberInput(engine::Ref* sender,
                                     engine::ui::Widget::TouchEventType type) {
  if (completedTap(sender, type)) openInput(message("UISS000"), "LB_1_data");
}

void dlgSaveDownloadImp::download(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  // A second tap while a request is out, or after a restore, is ignored. The user id may be empty,
  // only the number is required.
  if (!completedTap(sender, type) || m_waiting || m_restored) return;
  const std::string userId = util::getWidgetText(getLayout(), "TX_USERID");
  const std::string number = util::getWidgetText(getLayout(), "LB_1_data");
  if (number.empty()) return;
  // BT_X is switched off too, so the player cannot close the dialog while the answer is pending.
  setButtons(false);
  gc::ApiRequest* request = gc::NewCall<gc::ApiRequest>("gc::ApiRequest");
  if (!request) {
    // Takes the same path as a failed transfer, which unlocks the buttons again and shows ERR008.
    onAnswer(-1, nullptr, 0);
    return;
  }
  const std::vector<std::string> headers = {
      "VADU-SIGNATURE:" + signature(number),
      "VADU-USERID:" + util::urlEncode(userId),
  };
  m_waiting = true;
  // Every outcome comes back, a transfer that got no answer as -1, so the dialog never stays
  // locked.
  (void)request->getBin(handle(), BASE_URL + kPath + util::urlEncode(number),
                        [this](gc::ApiRequest&, int code, const char* data, int length) {
                          onAnswer(code, data, length);
                        });
  (void)request->getBinCall(headers);
}

void dlgSaveDownloadImp::onAnswer(int code, const char* data, int length) {
  m_waiting = false;
  // The order matters: restore() runs only for code 200 with a positive length, so a negative
  // length never reaches the unsigned cast, where -1 would become 4294967295.
  if (code == 200 && length > 0 &&
      SaveBackup::restore(reinterpret_cast<const std::uint8_t*>(data),
                          static_cast<std::uint32_t>(length))) {
    // Set before the box opens, so that the destructor already knows it must not restart the clock
    // and the saving.
    m_restored = true;
    // The buttons stay off: the only way on is the end of the program.
    uiDialogBase* done = openHelp(message("UISB004"));
    // Without a box there is no confirmation to wait for, so the program ends right away.
    if (!done) endProgram();
    done->setReturn(endProgram, [] {});
    return;
  }
  // This enables all four buttons, BT_OK included; renewal() must follow to switch it off again if
  // no number is typed.
  setButtons(true);
  renewal();
  // Code 200 gets here when the body was empty or could not be restored. A 404 has its own text,
  // and the rest, such as -1 or 500, share ERR008.
  const char* why = code == 200 ? "UISB005" : code == 404 ? "ERR009" : "ERR008";
  // Whatever went wrong, the saves on this device are untouched; the player should know.
  openHelp(message(why) + "\n" + message("UISB006"));
}

void dlgSaveDownloadImp::setButtons(bool enabled) {
  for (const char* name : kButtons) util::setEnable(getLayout(), name, enabled);
}

}  // namespace game
