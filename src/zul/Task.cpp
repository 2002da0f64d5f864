/// @file Task life cycle.
#include "zul/Task.h"

#include "zul/TaskManager.h"

namespace zul {

// Moves a task between the Inactive, Waiting and Active states. setActivate either links it for a
// later activation or starts it at once with a zero-length first step, and the per-frame calls do
// nothing unless it is Active.
void Task::Init() {
  m_state = Inactive;
  onInit();
}

void Task::setActivate(bool now) {
  if (!now) {
    m_state = Waiting;
    if (!m_activationNode.isLinked()) m_activationNode.join();
    return;
  }
  activate();
  onExecute(0);
  call::ActionReceiver::execute(0);
  // onExecute or an action may have deactivated the task, so the state is read again.
  if (m_state == Active) onPostExecute(0);
  if (TaskManager* manager = TaskManager::getReference()) manager->addTask(this);
}

void Task::activate() {
  if (m_state == Active) return;
  setMessageEnable(true);
  onActivate();
  m_state = Active;
}

void Task::disActivate() {
  if (m_state == Inactive) return;
  onDisActivate();
  m_state = Inactive;
  setMessageEnable(false);
  setDisActivate();
}

void Task::setDisActivate() {
  // A node that is already linked stays put, so repeated requests join it once.
  if (!m_retireNode.isLinked()) m_retireNode.join();
}

void Task::execute(float dt) {
  if (m_state != Active) return;
  onExecute(dt);
  call::ActionReceiver::execute(dt);
}

void Task::postExecute(float dt) {
  if (m_state == Active) onPostExecute(dt);
}

void Task::draw() {
  if (m_state != Active) return;
  onDraw();
  drawAction();
}

}  // namespace zul
