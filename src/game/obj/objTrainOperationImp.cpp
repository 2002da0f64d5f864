/// @file The pre-dawn test train.
#include "game/obj/objTrainOperationImp.h"

#include "engine/base/Color.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/data/ObjectData.h"
#include "game/obj/TrainCars.h"
#include "gc/AudioManager.h"
#include "gc/Model.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
const zul::StaticInit s_init([] {
  EntryObjClass<objTrainOperationImp, objTrainArgs>("objTrainOperation");
});

constexpr const char* kPassSound = "sound/se/train-pass1.mp3";

float platformEnd() {
  DataManager* data = DataManager::getReference();
  GameStatus* status = data ? data->gameData() : nullptr;
  if (!status || status->nowstation < 0 ||
      status->nowstation >= static_cast<int>(status->stationList.size()))
    return 0.0f;
  return static_cast<float>(status->getNowStation().homeNum) * objBase::kPlatformWidth;
}

}  // namespace

objTrainOperationImp::objTrainOperationImp(const objTrainArgs& args) {
  registActions<objTrainOperationImp, ACT_Run, ACT_RunEnd>();
  changeAction<ACT_Run>();

  m_parent = args.parent;
  m_speed = args.value;
  m_platformEnd = platformEnd();
  attachTo(args.parent);
  if (args.item) m_stationObj.item = *args.item;
  for (int i = 0; i < kCarCount; ++i) createTrain(i, i == kCarCount - 1);
  m_control.addPlug(&m_move);
  setCameraMask(kCameraMask, true);
}

void objTrainOperationImp::createTrain(int index, bool last) {
  gc::Model* car = traincar::plainCar(m_stationObj.item, traincar::variant(index, last));
  if (!car) return;
  car->setColor(engine::Color3B(0, 0, 0));
  addCar(car);
}

void objTrainOperationImp::action(ACT_Run&, call::ActionStart) {
  m_control.setPos(0.0f, 0.0f, kStartX);
  m_move.setSpeedMode(1.0f);
  m_move.movePos(static_cast<float>(m_speed));
  gc::AudioManager* audio = gc::AudioManager::getReference();
  m_soundId = audio ? audio->playSound(kPassSound, false, 1.0f) : 0;
}

void objTrainOperationImp::action(ACT_Run&, call::ActionLoop) {
  // Once its head has passed the platforms the train only runs out; the view test then takes
  // it away when its last car is gone too, so that the runs of many nights do not pile up.
  if (m_control.getPos()->z > m_platformEnd) changeAction<ACT_RunEnd>();
}

void objTrainOperationImp::action(ACT_Run&, call::ActionEnd) {}
void objTrainOperationImp::action(ACT_RunEnd&, call::ActionStart) {}
void objTrainOperationImp::action(ACT_RunEnd&, call::ActionLoop) {}
void objTrainOperationImp::action(ACT_RunEnd&, call::ActionEnd) {}

}  // namespace game
