/// @file The task manager and its registration.
#include "zul/TaskManagerImplement.h"

#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/Task.h"

namespace zul {
namespace {

const StaticInit s_init([] {
  EntryClass<ManagerImp, TaskManagerImplement>("zul::ManagerImp", "TaskManagerImplement");
});

}  // namespace

TaskManagerImplement::TaskManagerImplement() {
  for (int& priority : m_priority) priority = kNoPriority;
  Task::ActivationQueue::instance().detachAll();
  Task::RunList::instance().detachAll();
  Task::RetireList::instance().detachAll();
}

TaskManagerImplement::~TaskManagerImplement() {
  ListBase* lists[] = {&Task::RunList::instance(), &Task::ActivationQueue::instance(),
                       &Task::RetireList::instance()};
  // A task's destructor unlinks it from all three lists, so each goes only once.
  for (ListBase* list : lists) {
    while (!list->empty()) delete static_cast<Task*>(list->first()->owner);
  }
}

void TaskManagerImplement::Init() { activateQueued(); }

void TaskManagerImplement::Execute(float dt) {
  if (m_paused) return;
  activateQueued();
  retire();
  call::MessageSender<Task>::instance().execute();
  Task::RunList::instance().forEach([dt](Task& task) { task.execute(dt); });
  Task::RunList::instance().forEach([dt](Task& task) { task.postExecute(dt); });
}

void TaskManagerImplement::activateQueued() {
  // Successor first: a task queued by the hook of the last one in the queue starts next step.
  Task::ActivationQueue::instance().forEachSuccessorFirst([this](Task& task) {
    task.m_activationNode.cancel();
    addTask(&task);
    task.activate();
  });
}

void TaskManagerImplement::retire() {
  Task::RetireList::instance().forEachSuccessorFirst([](Task& task) {
    task.m_retireNode.cancel();
    task.m_runNode.cancel();
    task.disActivate();  // onDisActivate only if it was not inactive already
    delete &task;
  });
}

void TaskManagerImplement::Draw() {
  Task::RunList::instance().forEach([](Task& task) { task.draw(); });
}

int TaskManagerImplement::size() { return static_cast<int>(Task::RunList::instance().size()); }

void TaskManagerImplement::addTask(Task* task) {
  Task::RunList& run = Task::RunList::instance();
  ListBase::Node* position = run.sentinel();
  if (m_sorted) {
    // Before the first task it outranks, so after every task of equal or higher priority.
    for (ListBase::Node* node = run.first(); node != run.sentinel(); node = node->next) {
      if (isPriorityHigh(*task, *static_cast<Task*>(node->owner))) {
        position = node;
        break;
      }
    }
  }
  run.insertBefore(&task->m_runNode, position);
  task->m_runNode.linked = true;
}

void TaskManagerImplement::setPriority(int classId) {
  // Ids outside the table (an unregistered name gives -1) change nothing.
  if (classId < 0 || classId >= kPriorityTableSize) return;
  m_priority[classId] = m_nextPriority++;
}

void TaskManagerImplement::refreshPriority() {
  m_sorted = 1;
  Task::RunList::instance().sort([this](Task& a, Task& b) { return isPriorityHigh(a, b); });
}

bool TaskManagerImplement::isPriorityHigh(Task& a, Task& b) {
  return priorityOf(a.id) < priorityOf(b.id);
}

int TaskManagerImplement::priorityOf(int classId) const {
  if (classId < 0 || classId >= kPriorityTableSize) return kNoPriority;
  return m_priority[classId];
}

void TaskManagerImplement::setPause(bool pause) { m_paused = pause; }

}  // namespace zul
