/// @file An object the task manager runs once per frame: activation, per-frame execution,
/// retirement.
#pragma once

#include <string>

#include "zul/ActionReceiver.h"
#include "zul/ClassRegistry.h"
#include "zul/List.h"
#include "zul/MessageReceiver.h"
#include "zul/OneHandle.h"

namespace zul {

/// A task receives messages sent on the task channel (the run list) while it is active, and
/// steps its action receiver after its own onExecute. Tasks handed to the task manager are heap
/// objects it owns: a retired task is deleted by the manager's next step.
class Task : public call::MessageReceiver<Task>, public call::ActionReceiver, public TypeName {
 public:
  using RunList = AutoList<Task, DefaultRegistKey>;
  using ActivationQueue = AutoList<Task, TaskAct>;
  using RetireList = AutoList<Task, TaskDisAct>;

  enum State { Inactive = 0, Waiting = 1, Active = 2 };

  /// The task class id is T's id under Task, the same id the registry gives a manager of T.
  template <class T>
  Task(type<T> tag, const std::string& taskName)
      : m_activationNode(this, false), m_runNode(this, false), m_retireNode(this, false) {
    id = ClassID<Task>::get(tag);
    name = taskName;
    bindMessageHandle(m_handle);
    Init();
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  virtual ~Task() = default;

  /// State inactive, then onInit(). From the constructor this reaches Task's own onInit only.
  void Init();
  /// With now: activates at once, runs one zero-length step and joins the run list. Otherwise
  /// waits in the activation queue for the manager's next step.
  void setActivate(bool now);
  void activate();
  /// Inactive at once (onDisActivate, messages off) and retired: deleted at the next step.
  void disActivate();
  /// Retired without any hook or state change.
  void setDisActivate();
  bool isActivate() const { return m_state == Waiting || m_state == Active; }
  int getState() const { return m_state; }

  void execute(float dt);
  void postExecute(float dt);
  void draw();

  /// A copy of the task's owner-alive handle; it reads dead once the task is destroyed.
  OneHandle getHandle() const { return m_handle.handle(); }

 protected:
  virtual void onInit() {}
  virtual void onActivate() {}
  virtual void onDisActivate() {}
  virtual void onExecute(float) {}
  virtual void onPostExecute(float) {}
  virtual void onDraw() {}

 private:
  friend class TaskManagerImplement;

  ActivationQueue::Node m_activationNode;
  RunList::Node m_runNode;
  RetireList::Node m_retireNode;
  int m_state = Inactive;
  OneHandlePre m_handle;
};

}  // namespace zul
