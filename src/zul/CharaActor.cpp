/// @file A game character run by the character manager.
#include "zul/CharaActor.h"

namespace zul {

CharaActor::CharaActor() : m_initNode(this), m_runNode(this, false), m_retireNode(this, false) {}

CharaActor::~CharaActor() = default;

void CharaActor::startup() {
  m_initNode.cancel();
  // Joining again would move a running actor to the tail.
  if (!m_runNode.isLinked()) m_runNode.join();
  init();
}

void CharaActor::init() {
  onInit();
  // LOOP can run here too, with dt 0, unless START requests another change.
  call::ActionReceiver::execute(0);
}

void CharaActor::execute(float dt) {
  // Runs first so that an action change requested here starts in this same step.
  onExecute(dt);
  call::ActionReceiver::execute(dt);
}

void CharaActor::postExecute(float dt) { onPostExecute(dt); }

void CharaActor::draw() {
  onDraw();
  drawAction();
}

void CharaActor::destroy() {
  if (!m_retireNode.isLinked()) m_retireNode.join();
}

}  // namespace zul
