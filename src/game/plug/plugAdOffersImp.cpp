/// @file The rewarded-video offers.
#include "game/plug/plugAdOffersImp.h"

#include <cstdio>

#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/uiDialogBase.h"
#include "game/scene/GameManager.h"
#include "util/TextUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/System.h"

namespace game {
namespace {
// Runs each offer as a small step machine: step 0 starts a talk, 1 waits for its end, 2 opens the
// yes/no question, 3 waits for that to go and 4 means closing. Talk and dialog are watched through
// handles, so the steps poll instead of waiting for a callback. The time skip begins talking at
// once; the other offers first wait in plugAdWaitingOffer for a status, whose text picks their
// action. A yes only starts the video with the offer's tag, and no reward is granted here.
constexpr const char* kReadyCompleted = "ReadyCompleted";
constexpr const char* kReadyFailed = "ReadyFailed";

// Without a data manager the id itself is returned, so the question then reads "SYS002" instead of
// being empty.
std::string messageText(const char* id) {
  DataManager* data = DataManager::getReference();
  return data ? data->getMessage(id) : id;
}
}  // namespace

// --- the shared steps -------------------------------------------------------------------------

void plugAdOfferBase::joinUINode() {
  if (GameManager* manager = GameManager::getReference())
    if (engine::Node* ui = manager->getUINode()) ui->addChild(this);
}

void plugAdOfferBase::checkReadiness() {
  // The check lives on its own until it has answered.
  (void)zul::NewArgClass<zul::ClassArgBase>("IsAdVideoOpen");
}

bool plugAdOfferBase::talkStep(call::Action& act, const std::string& talk) {
  if (act.step == 0) {
    plugBase* player = zul::NewArgClass<plugBase>("plugTalkEvent", talk.c_str());
    // A talk that could not be made leaves a default handle here, so step 1 does not go on
    // watching an earlier talk.
    m_talkHandle = player ? player->handle() : zul::OneHandle();
    act.step = 1;
    return false;
  }
  // Returns true in one call only: the step is 2 from then on, and later calls fall through to
  // false.
  if (act.step == 1 && !m_talkHandle.isAlive()) {
    act.step = 2;
    return true;
  }
  return false;
}

void plugAdOfferBase::offerStep(call::Action& act, const std::string& talk,
                                const std::string& tag) {
  // The result can be dropped because talkStep() itself moves the step to 2; the question then
  // opens on the next call.
  if (act.step <= 1) {
    (void)talkStep(act, talk);
    return;
  }
  if (act.step == 2) {
    dlgBase* made =
        zul::NewArgClass<dlgBase>("dlgYesNo", static_cast<void*>(this),
                                  zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
    m_dialogHandle = made ? made->handle() : zul::OneHandle();
    // The yes callback copies the tag, because the parameter refers to a temporary string built
    // from the caller's kTag and gone when this call returns. The callback for no is empty.
    if (auto* question = dynamic_cast<uiDialogBase*>(made)) {
      question->setMessage(messageText(kQuestion));
      // The video frees itself at once; the reward comes later, to whoever owns the tag.
      question->setReturn(
          [tag] { (void)zul::NewArgClass<zul::ClassArgBase>("AdVideoOpen", tag.c_str()); }, [] {});
    }
    act.step = 3;
    return;
  }
  // Yes and no both end here, since only the dialog's disappearance is watched. close() merely
  // schedules the removal, and step 4 matches no branch, so a further frame neither reopens the
  // question nor closes again.
  if (act.step == 3 && !m_dialogHandle.isAlive()) {
    close();
    act.step = 4;
  }
}

// Opens no question and starts no video. As talkStep() reports the end once, close() is asked for
// once.
void plugAdOfferBase::failureStep(call::Action& act, const std::string& talk) {
  if (talkStep(act, talk)) close();
}

// --- waiting for the readiness answer ---------------------------------------------------------

void plugAdWaitingOffer::startWaiting() {
  // Called from the concrete offer's constructor after its actions are registered, so a status
  // finds both onFirstStatus() and the actions it may start.
  gc::SystemMessage::registMessage<plugAdWaitingOffer, gc::sysAdStatus>();
  joinUINode();
  // Nothing may be touched until the platform has answered.
  if (GameManager* manager = GameManager::getReference()) manager->setTouchEnable(false);
  // Set before the check is started, because message() drops a status that comes while this is
  // false.
  m_waiting = true;
  checkReadiness();
}

void plugAdWaitingOffer::message(gc::sysAdStatus& msg) {
  // Only the first status counts. A later one, such as that of a video's end, must neither restart
  // the offer nor release the touch lock a second time.
  if (!m_waiting) return;
  m_waiting = false;
  // Touch comes back before the offer picks its action, so the player can answer what follows.
  if (GameManager* manager = GameManager::getReference()) manager->setTouchEnable(true);
  onFirstStatus(msg.status);
}

// --- the time skip ----------------------------------------------------------------------------

plugAdTimeSkipImp::plugAdTimeSkipImp(va_list) {
  registActionLoop<plugAdTimeSkipImp, ACT_Talk>();
  changeAction<ACT_Talk>();
  joinUINode();
  // The class registers for no status, so the answer has no influence on this talk.
  checkReadiness();
}

void plugAdTimeSkipImp::action(ACT_Talk& act, call::ActionLoop) {
  // The name is needed only at step 0, when the talk is made. Day 7 gives 7 % 3 + 1 = 2 and so
  // "就寝2"; without game data the day counts as 0 and "就寝1" plays.
  if (act.step == 0) {
    DataManager* data = DataManager::getReference();
    const GameStatus* s = data ? data->gameData() : nullptr;
    const long day = s ? static_cast<long>(s->day) : 0;
    m_talkName = util::replaceString(kTalkTemplate, "[p]", day % 3 + 1);
  }
  offerStep(act, m_talkName, kTag);
}

// --- the free item draw -----------------------------------------------------------------------

plugAdGachaFreeImp::plugAdGachaFreeImp(va_list) {
  registActionLoop<plugAdGachaFreeImp, ACT_Talk>();
  registActionLoop<plugAdGachaFreeImp, ACT_Talk_NG>();
  startWaiting();
}

void plugAdGachaFreeImp::onFirstStatus(const std::string& status) {
  // The two texts exclude each other, so at most one of these changes the action.
  if (status == kReadyFailed) changeAction<ACT_Talk_NG>();
  if (status == kReadyCompleted) changeAction<ACT_Talk>();
}

void plugAdGachaFreeImp::action(ACT_Talk& act, call::ActionLoop) {
  offerStep(act, kOfferTalk, kTag);
}

void plugAdGachaFreeImp::action(ACT_Talk_NG& act, call::ActionLoop) {
  failureStep(act, kFailureTalk);
}

// --- the new train colour ---------------------------------------------------------------------

plugAdColorMakeImp::plugAdColorMakeImp(va_list) {
  registActionLoop<plugAdColorMakeImp, ACT_Talk>();
  registActionLoop<plugAdColorMakeImp, ACT_Talk_NG>();
  startWaiting();
}

void plugAdColorMakeImp::onFirstStatus(const std::string& status) {
  if (status == kReadyFailed) changeAction<ACT_Talk_NG>();
  if (status == kReadyCompleted) changeAction<ACT_Talk>();
}

void plugAdColorMakeImp::action(ACT_Talk& act, call::ActionLoop) {
  offerStep(act, kOfferTalk, kTag);
}

void plugAdColorMakeImp::action(ACT_Talk_NG& act, call::ActionLoop) {
  failureStep(act, kFailureTalk);
}

// --- the station rebuild's sponsor ------------------------------------------------------------

plugAdStationExImp::plugAdStationExImp(va_list args) {
  const int count = va_arg(args, int);
  char name[64];
  // The count starts from zero: 0 gives "拡張スポンサー1" and 2 gives "拡張スポンサー3". In UTF-8 the text takes
  // 21 bytes and an int at most 11 more, so 64 bytes hold it with its terminator.
  std::snprintf(name, sizeof name, "拡張スポンサー%d", count + 1);
  m_sponsorTalk = name;
  registActionLoop<plugAdStationExImp, ACT_Talk>();
  registActionEnd<plugAdStationExImp, ACT_Talk>();
  registActionLoop<plugAdStationExImp, ACT_Talk_OK>();
  registActionLoop<plugAdStationExImp, ACT_Talk_NG>();
  startWaiting();
}

void plugAdStationExImp::onFirstStatus(const std::string& status) {
  // A status that is neither text leaves m_ready at its initial false, which leads to the failure
  // talk after the introduction.
  if (status == kReadyCompleted) m_ready = true;
  if (status == kReadyFailed) m_ready = false;
  // The sponsor introduces itself whatever the answer.
  changeAction<ACT_Talk>();
}

void plugAdStationExImp::action(ACT_Talk& act, call::ActionLoop) {
  // Stopping the action hands over to the ActionEnd handler below, which reads the stored m_ready.
  if (talkStep(act, m_sponsorTalk)) call::ActionReceiver::stopAction();
}

void plugAdStationExImp::action(ACT_Talk&, call::ActionEnd) {
  if (m_ready)
    changeAction<ACT_Talk_OK>();
  else
    changeAction<ACT_Talk_NG>();
}

void plugAdStationExImp::action(ACT_Talk_OK& act, call::ActionLoop) {
  offerStep(act, kOfferTalk, kTag);
}

void plugAdStationExImp::action(ACT_Talk_NG& act, call::ActionLoop) {
  failureStep(act, kFailureTalk);
}

}  // namespace game
