/// @file The task manager: runs every active task once per frame, in priority order.
#pragma once

#include "zul/ClassRegistry.h"
#include "zul/Singleton.h"
#include "zul/TaskManager.h"

namespace zul {

/// Created by name ("TaskManagerImplement") before any task is queued: its constructor empties
/// the task lists, dropping whatever was queued earlier. Its destruction (tests only) deletes
/// the tasks still in its lists.
class TaskManagerImplement : public ManagerImp, public SingletonImplement<TaskManager> {
 public:
  static constexpr int kPriorityTableSize = 1000;
  /// Priority of a class that was given none: after every class that was.
  static constexpr int kNoPriority = 1000;

  TaskManagerImplement();
  ~TaskManagerImplement() override;

  void Init() override;
  void Execute(float dt) override;
  void Draw() override;
  int size() override;
  void addTask(Task* task) override;
  void setPriority(int classId) override;
  void refreshPriority() override;
  bool isPriorityHigh(Task& a, Task& b) override;
  void setPause(bool pause) override;

 private:
  void activateQueued();
  void retire();
  int priorityOf(int classId) const;

  int m_sorted = 0;
  int m_nextPriority = 0;
  int m_priority[kPriorityTableSize];
  bool m_paused = false;
};

}  // namespace zul
