/// @file The story calls and their registration.
#include "game/event/StoryCalls.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/uiDialogBase.h"
#include "game/scene/GameMessage.h"
#include "gc/SceneManager.h"
#include "util/WidgetUtil.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {

// Registers the story calls by name, so that an event's program string is enough to run one. A
// call acts on the current game status, the running scene or the scene manager from its
// constructor, then marks itself for disposal as its last step. What has to last beyond that goes
// into system flags, the train list or a dialog, not into the call object. Work that needs the
// game status is skipped when there is none.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<zul::ClassArgBase, Call_OpenRevue>("zul::ClassArgBase", "Call_OpenRevue");
  zul::EntryArgClass<zul::ClassArgBase, Call_GetCompany>("zul::ClassArgBase", "Call_GetCompany");
  zul::EntryArgClass<zul::ClassArgBase, Call_GetListing>("zul::ClassArgBase", "Call_GetListing");
  zul::EntryArgClass<zul::ClassArgBase, Call_GetKomachi>("zul::ClassArgBase", "Call_GetKomachi");
  zul::EntryArgClass<zul::ClassArgBase, Call_GetNewTrain>("zul::ClassArgBase", "Call_GetNewTrain");
  zul::EntryArgClass<zul::ClassArgBase, Call_Ending01>("zul::ClassArgBase", "Call_Ending01");
});

GameStatus* status() { return game::currentGameStatus(); }

void setFlag(const char* name, int value) {
  if (GameStatus* s = status()) {
    s->setSystemflag(name, value);
    (void)s->saveSystemFlag();  // a failed write is logged there; the flag stays in memory
  }
}

engine::Scene* currentScene() {
  if (gc::SceneManager* scenes = gc::SceneManager::getReference())
    if (engine::Scene* scene = scenes->nowScene()) return scene;
  return engine::Director::instance().getRunningScene();
}

void startClock() { call::MessageSender<GameMessage>::instance().sendAllDirect(msgTimeStart()); }

}  // namespace

Call_OpenRevue::Call_OpenRevue(va_list) {
  // The box outlives this call, so it is given no creator to point back at.
  auto* box = dynamic_cast<uiDialogBase*>(
      zul::NewArgClass<dlgBase>("dlgYesNo", static_cast<void*>(nullptr), zul::System::RENDER_WIDTH2,
                                zul::System::RENDER_HEIGHT2));
  if (box) {
    DataManager* data = DataManager::getReference();
    // The bare key stands in as the text when there is no data manager.
    box->setMessage(data ? data->getMessage("SYS013") : "SYS013");
    // Neither handler captures anything, because this object is gone by the time the player
    // answers.
    box->setReturn(
        [] {
          zul::NewClass<zul::ClassBase>("OpenRevue");
          startClock();
        },
        [] { startClock(); });
  }
  disposeAfterConstruction();
}

Call_GetCompany::Call_GetCompany(va_list) {
  engine::Node* bar = util::findChildByName(currentScene(), "MainBottomRight", true);
  util::setEnable(bar, "BT_COMPANY", true);
  // The company button reads this flag on every tap, so it works from now on.
  setFlag("非上場", 1);
  disposeAfterConstruction();
}

Call_GetListing::Call_GetListing(va_list) {
  setFlag("新上場", 1);
  disposeAfterConstruction();
}

Call_GetKomachi::Call_GetKomachi(va_list) {
  if (GameStatus* s = status()) {
    s->addTrainNew(kTrain, kTestDays);  // a second gift keeps the first train as it is
    // The scheduler later subtracts this day from the current one and reads 0 as no gift made. A
    // second gift overwrites the day, so the count starts afresh even though the train is kept.
    setFlag("コマチ", static_cast<int>(s->day));
  }
  disposeAfterConstruction();
}

Call_GetNewTrain::Call_GetNewTrain(va_list) {
  if (GameStatus* s = status()) {
    // Shares the constant with Call_GetKomachi so that both calls mean the same train; 0 replaces
    // the days given there.
    s->setTrainNew(Call_GetKomachi::kTrain, 0);
    (void)s->saveSystemFlag();
  }
  disposeAfterConstruction();
}

Call_Ending01::Call_Ending01(va_list) {
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  // A missing scene manager and a refused scene change end alike: a warning is logged and the
  // current scene stays.
  if (!scenes || !scenes->changeScene(kScene, "FadeWhite", kFadeSeconds))
    engine::log(engine::LogLevel::Warning, "story call Call_Ending01: no scene \"%s\" to go to",
                kScene);
  disposeAfterConstruction();
}

}  // namespace game
