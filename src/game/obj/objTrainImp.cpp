/// @file The train that serves the station.
#include "game/obj/objTrainImp.h"

#include <algorithm>

#include "engine/base/Color.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/data/ObjectData.h"
#include "game/obj/Lamp.h"
#include "game/obj/TrainCars.h"
#include "game/obj/effBase.h"
#include "game/obj/objTrainDraw.h"
#include "game/scene/GameManager.h"
#include "gc/AudioManager.h"
#include "gc/Model.h"
#include "gc/ModelManager.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Runs one train's visit: it drives in, brakes at the stop, lets passengers off in groups, rings
// the bell and leaves. The actions follow one another as run, stop, departure and run-end; edit
// mode or a change of day sends a train that is not yet leaving straight to departure. Each
// action's step value makes its changes happen once, while the base class moves the node by the
// matrix control and removes the train when it is out of view.
const zul::StaticInit s_init([] { EntryObjClass<objTrainImp, objTrainArgs>("objTrain"); });

constexpr const char* kRunSound = "sound/se/train-pass2.mp3";
constexpr const char* kBrakeSound = "sound/se/train-stop1.mp3";
constexpr const char* kDoorSound = "sound/se/train-door1.mp3";
constexpr const char* kBellSound = "sound/se/train-bell1.mp3";
constexpr const char* kStartSound = "sound/se/train-start2.mp3";
constexpr const char* kShadowModel = "箱影";

// The three window lights of a car, in the car's own frame.
constexpr float kLightX = 2.0f;
constexpr float kLightY = 2.5f;
constexpr float kLightZ[] = {-4.0f, -7.0f, -10.0f};
constexpr float kLightTilt = 35.0f;

const engine::Color3B kDayColor(0, 0, 0);
const engine::Color3B kNightColor(255, 255, 230);
constexpr uint8_t kShadowOpacity = 200;
constexpr float kShadowLift = 0.1f;
constexpr float kShadowInset = 0.5f;

// The steps of ACT_Run and ACT_Departure, so that each of their changes happens once.
enum RunStep { kRunning = 0, kBraking = 1, kStopped = 2 };
enum DepartureStep { kSpeedingUp = 0, kAtSpeed = 1, kRunningOut = 2 };

/// km/h as the move plug turns it into world units per second in speed mode 1.
float unitsPerSecond(float kmh) { return kmh * 1000.0f / 3600.0f; }

unsigned int play(const char* file) {
  gc::AudioManager* audio = gc::AudioManager::getReference();
  // Without an audio manager the id is 0 and the train runs on silently.
  return audio ? audio->playSound(file, false, 1.0f) : 0;
}

template <class Msg>
void broadcast() {
  Msg msg;
  // Reaches every registered listener, unlike callMessage, which the constructor uses to run a
  // handler on this train alone.
  call::MessageSender<GameMessage>::instance().sendAllDirect(msg);
}

}  // namespace

zul::Rand2& objTrainImp::random() {
  // One generator serves all trains, so a new train continues the sequence instead of starting it
  // again.
  static zul::Rand2 generator;
  return generator;
}

objTrainImp::objTrainImp(const objTrainArgs& args) {
  // The qualifier is needed because the train also inherits registMessage from gc::SystemMessage,
  // and the bare name would be ambiguous.
  GameMessage::registMessage<objTrainImp, msgMorningCall>();
  GameMessage::registMessage<objTrainImp, msgNightCall>();
  GameMessage::registMessage<objTrainImp, msgEditMode>();
  GameMessage::registMessage<objTrainImp, msgChangeDayCall>();
  registActions<objTrainImp, ACT_Run, ACT_Stop, ACT_Departure, ACT_RunEnd>();
  changeAction<ACT_Run>();

  m_parent = args.parent;
  m_passengers = args.value;
  attachTo(args.parent);
  if (args.item) m_stationObj.item = *args.item;

  GameStatus* status = currentGameStatus();
  // The station index is checked before the station's figures are asked for; with an index of -1
  // or past the list the train has one car and stops at x 0.
  const bool station = status && status->nowstation >= 0 &&
                       status->nowstation < static_cast<int>(status->stationList.size());
  m_stopPosition = station ? status->getNowHomeStopLength() : 0.0f;
  m_carCount = station ? status->getNowHomeTrainSize() : 1;
  // In a one-car train the same car is both index 0 and last.
  for (int i = 0; i < m_carCount; ++i) createTrain(i, i == m_carCount - 1);

  m_control.addPlug(&m_move);
  // The cap has to wait until the car count is known; passengers above it are dropped from the
  // count.
  m_passengers = std::min(m_passengers, m_carCount * kMaxPerCar);

  // The windows start lit or dark as the hour has them; only this train hears it.
  if (lamp::isNightNow()) {
    msgNightCall night;
    GameMessage::callMessage(night);
  } else {
    msgMorningCall morning;
    GameMessage::callMessage(morning);
  }
  // Comes after the cars, window lights and shadows are attached, so that the mask can reach them
  // all.
  setCameraMask(kCameraMask, true);
}

void objTrainImp::createTrain(int index, bool last) {
  gc::Model* car = traincar::makeCar(m_stationObj.item, traincar::variant(index, last),
                                     [](const gc::MODEL& description, int variant) -> gc::Model* {
                                       auto* painted = new objTrainDraw();
                                       if (!painted->create(description, variant)) {
                                         // A failed car gives back the reference that new created;
                                         // a good one passes it on to addCar.
                                         painted->release();
                                         return nullptr;
                                       }
                                       paint::applyTrainColors(painted->getPalette());
                                       return painted;
                                     });
  if (!car) return;

  // From here the node tree keeps the car alive, so the bare pointer stays usable for the lights
  // and the shadow.
  addCar(car);

  for (float z : kLightZ) {
    effArgs light;
    light.model = kLightModel;
    light.variant = 0;
    light.owner = car;
    light.position = engine::Vec3(kLightX, kLightY, z);
    light.rotation = engine::Vec3(kLightTilt, 90.0f, 0.0f);
    // Only lights that were made are stored, which is why the day and night handlers use the list
    // without null tests.
    if (effBase* made = NewEffClass(kLightEffect, light)) m_lights.push_back(made);
  }
  setShadowBox(car);
}

void objTrainImp::setShadowBox(gc::Model* car) {
  if (!car) return;
  gc::ModelManager* models = gc::ModelManager::getReference();
  gc::Model* shadow = models ? models->createModel(kShadowModel, 1) : nullptr;
  if (!shadow) return;
  const engine::AABB box = traincar::meshBox(*car);
  const float width = box.max.x - box.min.x;
  const float depth = box.max.z - box.min.z;
  // A car box 12 deep puts the shadow at z -6.5 with a z scale of 11.5.
  shadow->setPosition3D(engine::Vec3(-0.5f, kShadowLift, -0.5f * depth - 0.5f));
  shadow->setRotation3D(engine::Vec3());
  shadow->setColor(engine::Color3B(0, 0, 0));
  shadow->setOpacity(kShadowOpacity);
  shadow->setScaleX(width);
  shadow->setScaleZ(depth - kShadowInset);
  shadow->setContentSize(engine::Size(width, depth - kShadowInset));
  car->addChild(shadow);
  shadow->release();
}

std::vector<float> objTrainImp::doorPositions(float x) const {
  return traincar::doorPositions(x, m_carCount);
}

void objTrainImp::alight(ACT_Stop& act) {
  GameManager* manager = GameManager::getReference();
  if (!manager) {
    act.remain = 0;
    return;
  }
  // The door points come empty only while the network is being rebuilt: nobody steps onto
  // it until the new one is in place, and the wait costs no door steps.
  const std::vector<std::uint16_t> points = manager->getDoorPointCalc();
  if (points.empty()) return;
  const std::vector<float> doors = doorPositions(m_control.getPos()->z);
  // Each call goes round the doors from the first one; passengers left after the round wait for
  // the next loop step.
  for (size_t i = 0; i < doors.size(); ++i) {
    // Out of door steps: whoever found no way out stays on board and rides on.
    if (m_doorBudget <= 0) {
      act.remain = 0;
      return;
    }
    // A door without a point of its own is still passed on, so it uses up a door step like the
    // others.
    alightAt(act, *manager, doors[i], i < points.size() ? points[i] : GameManager::kNoPoint);
    if (act.remain < 1) return;
  }
}

void objTrainImp::alightAt(ACT_Stop& act, GameManager& manager, float doorX,
                           std::uint16_t doorPoint) {
  const int budget = m_doorBudget;
  // The division below uses the budget from before this step. The caller stops at 0, so the
  // divisor is at least 1.
  m_doorBudget = budget - 1;
  // Groups grow as the steps run short, so that the last step takes whoever is left; doors
  // that lead nowhere use up steps too, and the size stays at most kMaxGroup.
  const int q = std::min(act.remain / budget, kMaxGroup);
  // Were kMaxGroup 4, then 30 passengers over 20 steps give q = 1 and a group of 1 to 4. At q =
  // kMaxGroup the modulus is 1, so it never reaches zero.
  const int group =
      q + static_cast<int>(random()() % static_cast<std::uint32_t>(kMaxGroup + 1 - q));
  // A group of 0 can come up while q is 0; that step is spent and nobody leaves.
  if (group == 0 || doorPoint == GameManager::kNoPoint) return;
  const std::uint16_t exit = manager.getPassExit(doorPoint);
  if (exit == GameManager::kNoPoint) return;

  // The drawn size may exceed those left on board: a group of 4 with 3 remaining becomes 3.
  const int k = std::min(group, act.remain);
  DataManager* data = DataManager::getReference();
  const OBJECT* guests = data ? data->getObject(kPassengerGroup) : nullptr;
  const int kinds = guests ? std::min(kPassengerKinds, static_cast<int>(guests->items.size())) : 0;
  if (kinds > 0) {
    // Two separate draws: the first item chooses the class that is built, the second is the item
    // handed to it, so they may differ.
    const OBJ_ITEM& kind = guests->items[random()() % static_cast<std::uint32_t>(kinds)];
    const OBJ_ITEM& look = guests->items[random()() % static_cast<std::uint32_t>(kinds)];
    objCharaArgs off;
    off.item = &look;
    off.parent = m_parent;
    off.position = engine::Vec3(doorX, 0.0f, 0.0f);
    off.rotation = engine::Vec3(0.0f, 180.0f, 0.0f);
    off.num = k;
    off.kind = 0;  // alighting, bound for the exit
    off.target = exit;
    NewObjClass(kind.program, off);
  }
  // Counted as off even when no group could be made of them.
  act.remain -= k;
}

void objTrainImp::stopSound() {
  gc::AudioManager* audio = gc::AudioManager::getReference();
  if (audio) audio->stopSound(m_soundId);
}

bool objTrainImp::isLeaving() const { return isAction<ACT_Departure>() || isAction<ACT_RunEnd>(); }

// ---- running in ----

void objTrainImp::action(ACT_Run& act, call::ActionStart) {
  act.step = kRunning;
  // The train's place along the track is the control's z; the base class copies it to the node's
  // x.
  m_control.setPos(0.0f, 0.0f, kStartX);
  m_move.setSpeedMode(1.0f);
  m_move.movePos(kSpeed);
  m_soundId = play(kRunSound);
}

void objTrainImp::action(ACT_Run& act, call::ActionLoop) {
  zul::math::Vector3& pos = *m_control.getPos();
  if (act.step == kRunning) {
    // With the stop at 20 and a brake distance of 30, braking begins at the first step that finds
    // z at -10 or beyond.
    if (pos.z < m_stopPosition - kBrakeDistance) return;
    // Measured from where the train really is: if a frame carried it to -8, it brakes over 28 and
    // not 30. After a very long frame nothing may be left, and then the move is simply ended.
    const float left = m_stopPosition - pos.z;
    if (left > 0.0f)
      m_move.accMovePos(0.0f, left);
    else
      m_move.reset();
    stopSound();
    m_soundId = play(kBrakeSound);
    act.step = kBraking;
    return;
  }
  if (act.step != kBraking) return;
  if (pos.z > m_stopPosition) {
    // Written through the reference into the control itself. The action runs before the control's
    // update and the copy to the node, so an overshoot is corrected within the same frame.
    pos.z = m_stopPosition;
    m_move.reset();
  }
  if (m_move.isMove()) return;
  stopSound();
  // Marks the step as done before the change of action, so that a further loop step would return
  // early.
  act.step = kStopped;
  changeAction<ACT_Stop>();
}

void objTrainImp::action(ACT_Run&, call::ActionEnd) {}

// ---- at the platform ----

void objTrainImp::action(ACT_Stop& act, call::ActionStart) {
  broadcast<msgTrainArrival>();
  act.remain = m_passengers;
  // The budget starts afresh with the stop and bounds the unloading even when no door leads to an
  // exit.
  m_doorBudget = kDoorBudget;
  play(kDoorSound);
}

void objTrainImp::action(ACT_Stop& act, call::ActionLoop) {
  if (act.remain >= 1) {
    // Bell and departure wait until everybody is off or the door steps have run out, which sets
    // the remainder to 0.
    alight(act);
    return;
  }
  // Both times count from the arrival, not from the last passenger off.
  if (act.elapsed > kBellTime && act.step == 0) {
    play(kBellSound);
    // The departure test is the other branch, so bell and departure never share a step: if
    // unloading outlasted both times, the bell rings first and the train leaves a step later.
    act.step = 1;
  } else if (act.elapsed > kLeaveTime) {
    changeAction<ACT_Departure>();
  }
}

void objTrainImp::action(ACT_Stop&, call::ActionEnd) {}

// ---- leaving ----

void objTrainImp::action(ACT_Departure& act, call::ActionStart) {
  broadcast<msgTrainDeparture>();
  play(kStartSound);
  // A train still at full speed (sent off before it began to brake) has nothing to speed up.
  act.step = m_move.speed >= unitsPerSecond(kSpeed) ? kAtSpeed : kSpeedingUp;
  // A slowed or standing train regains full speed over the distance it brakes in. The test above
  // compares in units per second, where 72 km/h would be 20.
  if (act.step == kSpeedingUp) m_move.accMovePos(kSpeed, kBrakeDistance);
}

void objTrainImp::action(ACT_Departure& act, call::ActionLoop) {
  if (act.step == kRunningOut) return;
  // Holds back only a train that is still speeding up; one already at speed goes on to ACT_RunEnd
  // in its first loop step.
  if (act.step == kSpeedingUp && m_move.isMove()) return;
  act.step = kRunningOut;
  changeAction<ACT_RunEnd>();
}

void objTrainImp::action(ACT_Departure&, call::ActionEnd) {}

// Holds the train at constant speed; the loop stays empty because the base class watches for the
// moment it is out of view.
void objTrainImp::action(ACT_RunEnd&, call::ActionStart) { m_move.movePos(kSpeed); }
void objTrainImp::action(ACT_RunEnd&, call::ActionLoop) {}
void objTrainImp::action(ACT_RunEnd&, call::ActionEnd) {}

// ---- messages ----

void objTrainImp::message(msgMorningCall&) {
  for (gc::Model* car : m_cars) {
    car->setColor(kDayColor);
    car->setOpacity(255);
  }
  for (effBase* light : m_lights) light->setVisible(false);
}

void objTrainImp::message(msgNightCall&) {
  for (gc::Model* car : m_cars) {
    car->setColor(kNightColor);
    car->setOpacity(0);
  }
  for (effBase* light : m_lights) light->setVisible(true);
}

void objTrainImp::message(msgEditMode&) {
  // The test keeps a second message from starting the departure again. A train called off while
  // unloading takes its remaining passengers along.
  if (!isLeaving()) changeAction<ACT_Departure>();
}

void objTrainImp::message(msgChangeDayCall&) {
  if (!isLeaving()) changeAction<ACT_Departure>();
}

}  // namespace game
