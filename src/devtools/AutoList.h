/// @file A test copy of the intrusive auto-registration list: members link themselves in and out
/// by hand, and a queue of positions awaiting removal can be drained.
#pragma once

#include <cstddef>
#include <list>
#include <vector>

#include "zul/Singleton.h"

namespace test {

/// The tag of the list the system test scene uses.
struct DefaultAutoRegistKey {};

/// One list per (T, Key) for the whole process, made on first use. T derives from Node.
template <class T, class Key = DefaultAutoRegistKey>
class AutoList : public zul::Singleton<AutoList<T, Key>> {
 public:
  using Position = typename std::list<T*>::iterator;

  class Node {
   public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() { unregist(); }

    /// Appends the owner at the end; a second call changes nothing.
    void regist() {
      if (m_registered) return;
      AutoList& list = AutoList::instance();
      m_position = list.m_members.insert(list.m_members.end(), static_cast<T*>(this));
      m_registered = true;
    }
    /// Unlinks the owner at once; a call while not registered changes nothing.
    void unregist() {
      if (!m_registered) return;
      AutoList::instance().m_members.erase(m_position);
      m_registered = false;
    }
    bool isRegistered() const { return m_registered; }

   private:
    bool m_registered = false;
    Position m_position{};
  };

  std::size_t size() const { return m_members.size(); }
  /// Calls f for every member from the front. The next entry is taken before f runs, so f may
  /// unregister the member it is given.
  template <class F>
  void forEach(F f) {
    for (auto it = m_members.begin(); it != m_members.end();) {
      T* member = *it++;
      f(*member);
    }
  }
  /// Unlinks every position queued for removal and empties the queue.
  void drainRemovals() {
    for (Position position : m_removals) m_members.erase(position);
    m_removals.clear();
  }

 protected:
  AutoList() = default;
  ~AutoList() override {
    m_removals.clear();
    m_members.clear();
  }

 private:
  std::list<T*> m_members;
  std::vector<Position> m_removals;  // nothing queues here yet
};

}  // namespace test
