/// @file What the station train and the test train share.
#include "game/obj/objRunTrainBase.h"

#include "game/obj/TrainCars.h"
#include "gc/Model.h"

namespace game {

objRunTrainBase::objRunTrainBase() {
  gc::SystemMessage::registMessage<objRunTrainBase, gc::sysTimeGoes>();
}

void objRunTrainBase::onExecute(float dt) {
  call::ActionReceiver::execute(dt);
  m_control.update(dt);
  setPositionX(m_control.getPos()->z);
  if (isAction<ACT_RunEnd>() && traincar::isOutOfView(*this)) {
    // The parent may hold the last reference: nothing of the train is touched after this.
    removeFromParent();
    return;
  }
}

void objRunTrainBase::message(gc::sysTimeGoes& msg) {
  if (msg.seconds > kAwayClose) close();
}

void objRunTrainBase::addCar(gc::Model* car) {
  traincar::hang(*car, *this, m_cars.empty() ? nullptr : m_cars.back(), kHeadZ);
  car->release();
  m_cars.push_back(car);
}

}  // namespace game
