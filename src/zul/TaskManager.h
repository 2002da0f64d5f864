/// @file Interface of the task manager, the library's frame driver.
#pragma once

#include "zul/Singleton.h"

namespace zul {

class Task;

class TaskManager : public SingletonInterface<TaskManager> {
 public:
  /// Activates every task waiting in the activation queue.
  virtual void Init() = 0;
  /// One frame: activation, retirement, queued messages, execute, post-execute.
  virtual void Execute(float dt) = 0;
  virtual void Draw() = 0;
  /// Tasks in the run list (tasks waiting for activation are not counted).
  virtual int size() = 0;
  virtual void addTask(Task* task) = 0;
  /// Gives the task class the next priority; smaller runs earlier. An id of -1 is ignored.
  virtual void setPriority(int classId) = 0;
  /// Sorts the run list by priority, and keeps later additions in priority order.
  virtual void refreshPriority() = 0;
  virtual bool isPriorityHigh(Task& a, Task& b) = 0;
  virtual void setPause(bool pause) = 0;
};

}  // namespace zul
