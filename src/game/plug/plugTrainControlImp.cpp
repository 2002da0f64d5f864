/// @file The train dispatch.
#include "game/plug/plugTrainControlImp.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/data/Truncate.h"
#include "game/obj/objArgs.h"
#include "game/obj/objBase.h"
#include "game/obj/objCharaWait.h"
#include "game/scene/GameManager.h"
#include "gc/SceneBase.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Decides when a train is made and how many passengers it brings. ACT_Init looks at the clock
// until either service or the test run applies. In service, ACT_Execute waits for a full crowd or
// for the interval to pass, then ACT_TrainGo makes the train and stays until msgTrainDeparture
// leads back to ACT_Init. ACT_TestOperation sends test trains before service begins. m_lastTrain
// is shared by these actions: it is the start of the current wait and of the span whose guests the
// next train carries.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<plugBase, plugTrainControlImp>("game::plugBase", "plugTrainControl");
});

engine::Node* world() {
  GameManager* manager = GameManager::getReference();
  return manager ? manager->get3DNode() : nullptr;
}

/// A train that cannot be made is reported once per kind; the dispatch tries again later.
void reportNoTrain(const std::string& what) {
  static std::set<std::string> reported;
  if (!reported.insert(what).second) return;
  engine::log(engine::LogLevel::Warning,
              "train dispatch: no \"%s\" could be made (its item or class is missing); it is "
              "tried again later",
              what.c_str());
}

}  // namespace

plugTrainControlImp::plugTrainControlImp(va_list args) {
  (void)va_arg(args, void*);  // the scene
  gc::SystemMessage::registMessage<plugTrainControlImp, gc::sysTimeGoes>();
  GameMessage::registMessage<plugTrainControlImp, msgStationMode>();
  GameMessage::registMessage<plugTrainControlImp, msgEditMode>();
  GameMessage::registMessage<plugTrainControlImp, msgChangeDayCall>();
  GameMessage::registMessage<plugTrainControlImp, msgTrainDeparture>();
  registActions<plugTrainControlImp, ACT_Init, ACT_Execute, ACT_TrainGo, ACT_TestOperation>();
  changeAction<ACT_Init>();
}

void plugTrainControlImp::execute(float dt) {
  // No action takes a step during a change of scene, so no train is put into a world that is being
  // replaced.
  if (gc::SceneBase::g_SceneNowChange) return;
  plugBase::execute(dt);
}

void plugTrainControlImp::action(ACT_Init& act, call::ActionStart) {
  const GameStatus* s = currentGameStatus();
  // Read once at the start: a test run that becomes available later is noticed when ACT_Init next
  // starts.
  act.testRun = s && s->isTrainTest() ? 1 : 0;
}

void plugTrainControlImp::action(ACT_Init& act, call::ActionLoop) {
  GameStatus* s = currentGameStatus();
  // Stays in ACT_Init and looks again in the next frame. A station whose maxGuest is below 1 waits
  // here in the same way once 05:00 has passed.
  if (!s || s->stationList.empty()) return;
  const float minute = s->time;
  // At 05:00 exactly neither applies; the next frame decides.
  if (s->getNowStation().maxGuest >= 1 && minute > kServiceStart) changeAction<ACT_Execute>();
  if (minute < kServiceStart && act.testRun == 1) changeAction<ACT_TestOperation>();
}

void plugTrainControlImp::action(ACT_Init&, call::ActionEnd) {}

void plugTrainControlImp::action(ACT_Execute& act, call::ActionStart) {
  // Both marks start at the present minute, so after each return to this action a full interval
  // has to pass again unless a crowd fills up first.
  act.lastCheck = currentClockMinute();
  m_lastTrain = act.lastCheck;
}

void plugTrainControlImp::action(ACT_Execute& act, call::ActionLoop) {
  const float minute = currentClockMinute();
  // The crowds are looked through about once per game minute, not in every frame; a single full
  // one is enough.
  if (minute - act.lastCheck > 1.0f) {
    for (objCharaWait& crowd : objCharaWait::List::instance()) {
      if (crowd.getGuestNum() >= kCrowdFull) {
        changeAction<ACT_TrainGo>();
        // Leaves at once, so that the interval test below cannot ask for the same change again.
        return;
      }
    }
    act.lastCheck = minute;
  }
  if (minute - m_lastTrain > kTrainInterval) changeAction<ACT_TrainGo>();
}

void plugTrainControlImp::action(ACT_Execute&, call::ActionEnd) {}

void plugTrainControlImp::action(ACT_TrainGo&, call::ActionStart) {
  GameStatus* s = currentGameStatus();
  if (!s) return;
  // Both figures are running totals, so their difference is the guests that came due since
  // m_lastTrain.
  const int before = s->getNowTrainGuest(m_lastTrain);
  const int now = s->getNowTrainGuest(s->time);
  const OBJ_ITEM* item = s->getGoTrain();
  objBase* train = nullptr;
  if (item) {
    // A clock set back makes the difference negative: such a train brings nobody.
    const int load = std::max(0, truncInt(static_cast<float>(now - before) * item->prgVal1));
    train = NewObjClass(kTrain, objTrainArgs{item, world(), load});
  }
  // Without a train there is no departure to wait for: the next decision comes as usual.
  if (!train) {
    reportNoTrain(kTrain);
    changeAction<ACT_Init>();
  }
}

// Waits without a time limit: msgTrainDeparture ends it, as do the other messages that restart or
// stop the dispatch.
void plugTrainControlImp::action(ACT_TrainGo&, call::ActionLoop) {}
void plugTrainControlImp::action(ACT_TrainGo&, call::ActionEnd) {}

void plugTrainControlImp::action(ACT_TestOperation& act, call::ActionStart) {
  // The first test train has its own waiting time; kTestInterval applies from the second turn on.
  act.interval = kFirstTest;
  m_lastTrain = currentClockMinute();
  GameStatus* s = currentGameStatus();
  // Asked for once per start of the test run, so all trains of that run use the same id.
  m_testTrainId = s ? s->playTrainTest() : std::string();
}

void plugTrainControlImp::action(ACT_TestOperation& act, call::ActionLoop) {
  const float minute = currentClockMinute();
  // ACT_Init decides what follows: as the minute is past the start of service, it cannot choose
  // the test run again.
  if (minute > kServiceStart) {
    changeAction<ACT_Init>();
    return;
  }
  // At minute 0 exactly no test train is sent, even if the interval has passed.
  if (minute > 0.0f && minute - m_lastTrain >= act.interval) {
    DataManager* data = DataManager::getReference();
    const OBJ_ITEM* item = data ? data->getObjItem(m_testTrainId) : nullptr;
    // A missing train skips its turn; the next one is due an interval later all the same.
    if (!item || !NewObjClass(kTestTrain, objTrainArgs{item, world(), kTestValue}))
      reportNoTrain(kTestTrain);
    m_lastTrain = minute;
    act.interval = kTestInterval;
  }
}

void plugTrainControlImp::action(ACT_TestOperation&, call::ActionEnd) {}

void plugTrainControlImp::message(gc::sysTimeGoes& msg) {
  if (msg.seconds > kAwayRestart) changeAction<ACT_Init>();
}

void plugTrainControlImp::message(msgStationMode&) { changeAction<ACT_Init>(); }
// No action runs in the edit mode; the play mode's return starts again from the beginning.
void plugTrainControlImp::message(msgEditMode&) { call::ActionReceiver::stopAction(); }
// After midnight the stored minutes would lie ahead of the clock and the differences would be
// negative, so no train would come due; starting over takes them afresh.
void plugTrainControlImp::message(msgChangeDayCall&) { changeAction<ACT_Init>(); }

void plugTrainControlImp::message(msgTrainDeparture&) {
  const call::Action* current = currentAction();
  // A departure counts just while ACT_TrainGo waits for one. In the other actions it changes
  // nothing, so a test train that leaves does not interrupt the test run.
  if (isAction<ACT_TrainGo>() || (current && current->name == ACT_TrainGo().name))
    changeAction<ACT_Init>();
}

}  // namespace game
