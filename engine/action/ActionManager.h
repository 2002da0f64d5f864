/// @file Runs the actions of every node, once per scheduler update, before other callbacks.
///
/// The manager holds a reference to each running action, and to a node while that node's
/// actions step, so an action that removes its own node (RemoveSelf) can finish its step: the
/// instants after it in a sequence still run. Actions removed during the walk are only marked
/// and released after it; actions added during the walk first step at the next update.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  /// Starts the action on the target at once. An action already running is refused (logged).
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  /// Actions started and not yet finished or removed.
  size_t getNumberOfRunningActions(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  void update(float dt);

 private:
  struct Slot {
    Action* action;  // retained
    bool removed = false;
  };
  struct Element {
    Node* target = nullptr;
    std::vector<Slot> actions;
    bool paused = false;
    bool removed = false;
  };

  Element* find(const Node* target) const;
  void markRemoved(Slot& slot);
  void sweep();

  std::vector<std::unique_ptr<Element>> m_elements;
  std::unordered_map<const Node*, Element*> m_index;
  bool m_updating = false;
};

}  // namespace engine
