/// @file A small per-object state machine stepped once per frame: at most one current action,
/// each with START, LOOP and END handlers that are overloads of the owner's `action` member.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "zul/Action.h"

namespace call {

class ActionReceiver {
 public:
  using Handler = void (*)(ActionReceiver&, Action&);

  /// The handlers registered under one action name.
  struct Actions {
    Handler start = nullptr;
    Handler loop = nullptr;
    Handler end = nullptr;
    Handler draw = nullptr;
    void clear() { *this = Actions(); }
  };

  ActionReceiver() = default;
  ActionReceiver(const ActionReceiver&) = delete;
  ActionReceiver& operator=(const ActionReceiver&) = delete;
  /// Deletes the current and the pending action without running END.
  ~ActionReceiver() = default;

  /// Owner::action(Act&, ActionStart) / (Act&, ActionLoop) / (Act&, ActionEnd); registering a
  /// phase again replaces it.
  template <class Owner, class Act>
  void registActionStart() {
    m_table[nameOf<Act>()].start = &ActionReceiver::handlerAction_START<Owner, Act>;
  }
  template <class Owner, class Act>
  void registActionLoop() {
    m_table[nameOf<Act>()].loop = &ActionReceiver::handlerAction_LOOP<Owner, Act>;
  }
  template <class Owner, class Act>
  void registActionEnd() {
    m_table[nameOf<Act>()].end = &ActionReceiver::handlerAction_END<Owner, Act>;
  }

  /// START, LOOP and END of each of the actions at once.
  template <class Owner, class... Acts>
  void registActions() {
    (registActionStart<Owner, Acts>(), ...);
    (registActionLoop<Owner, Acts>(), ...);
    (registActionEnd<Owner, Acts>(), ...);
  }

  template <class Owner, class Act>
  static void handlerAction_START(ActionReceiver& receiver, Action& act) {
    static_cast<Owner&>(receiver).action(static_cast<Act&>(act), ActionStart());
  }
  template <class Owner, class Act>
  static void handlerAction_LOOP(ActionReceiver& receiver, Action& act) {
    static_cast<Owner&>(receiver).action(static_cast<Act&>(act), ActionLoop());
  }
  template <class Owner, class Act>
  static void handlerAction_END(ActionReceiver& receiver, Action& act) {
    static_cast<Owner&>(receiver).action(static_cast<Act&>(act), ActionEnd());
  }

  /// Requests a change to a copy of act at the next execute(); the current action runs on until
  /// then. A later request before that step replaces this one.
  template <class Act>
  void changeAction(const Act& act = Act()) {
    auto found = m_table.find(act.name);
    setPending(std::make_unique<Act>(act), found == m_table.end() ? Actions() : found->second);
  }

  /// Requests that the current action end at the next execute(), leaving the receiver idle.
  void stopAction() { setPending(nullptr, Actions()); }

  /// Whether Act is the action the receiver is in or is about to change to: a pending action
  /// answers first; after a stop the current one still answers until the step ends it.
  template <class Act>
  bool isAction() const {
    const Action* act = m_pending ? m_pending.get() : m_current.get();
    return act != nullptr && act->name == nameOf<Act>();
  }

  /// One step: a pending change (END of the old, START of the new), then LOOP.
  void execute(float dt);

  /// The current action's DRAW handler, when one is set.
  void drawAction();

  /// The current action, null while idle.
  Action* currentAction() const { return m_current.get(); }
  bool isChangePending() const { return m_changePending; }

 private:
  template <class Act>
  static const std::string& nameOf() {
    static const std::string name = Act().name;
    return name;
  }
  void setPending(std::unique_ptr<Action> act, const Actions& handlers);

  std::unordered_map<std::string, Actions> m_table;
  bool m_changePending = false;
  Actions m_currentSet;
  std::unique_ptr<Action> m_current;
  Actions m_pendingSet;
  std::unique_ptr<Action> m_pending;
};

}  // namespace call
