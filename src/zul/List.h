/// @file Intrusive lists of every live instance of a class.
///
/// A member embeds one AutoList<T, Key>::Node per list it can be in; the node joins at the tail
/// when the member is built and leaves when it is destroyed, so a list holds its members in
/// construction order and costs no allocation. Each (T, Key) pair names one process-wide list.
///
/// Walking with forEach() is safe against the visited member (or any other member) leaving the
/// list during its own visit, and reaches members that join at the tail during the walk.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "zul/Singleton.h"

namespace zul {

/// Keys that tell several lists of one member type apart.
struct DefaultRegistKey {};
struct TaskAct {};
struct TaskDisAct {};
struct CharaInit {};
struct CharaDelete {};

class ListBase {
 public:
  struct Node {
    Node* next = this;
    Node* prev = this;
    void* owner = nullptr;
    bool linked = false;
  };

  ListBase();
  ListBase(const ListBase&) = delete;
  ListBase& operator=(const ListBase&) = delete;
  ~ListBase();

  /// Unlinks the node from wherever it points, then appends it just before the sentinel.
  void pushBack(Node* node);
  /// Unlinks the node from wherever it points, then links it just before position (a member of
  /// this list, or the sentinel for the tail).
  void insertBefore(Node* node, Node* position);
  /// Takes the node out of its ring and points it at itself; walks in progress step past it.
  void unlink(Node* node);
  /// Empties the list: the sentinel points at itself, the former members keep a ring of their own.
  void detachAll();

  bool empty() const { return m_head.next == &m_head; }
  std::size_t size() const;
  Node* first() { return m_head.next; }
  Node* sentinel() { return &m_head; }

 protected:
  struct Walk {
    Walk* outer;
    Node* current;  // the member visited, or the successor to visit next
    bool successorFirst;
  };
  struct WalkScope {
    explicit WalkScope(ListBase& list, bool successorFirst = false)
        : m_list(list), m_walk{list.m_walks, nullptr, successorFirst} {
      list.m_walks = &m_walk;
    }
    ~WalkScope() { m_list.m_walks = m_walk.outer; }
    ListBase& m_list;
    Walk m_walk;
  };
  static void relinkBetween(Node* before, Node* after, std::vector<Node*>& order);

  Node m_head;
  Walk* m_walks = nullptr;
};

template <class T, class Key = DefaultRegistKey>
class List : public ListBase {
 public:
  using Node = ListBase::Node;

  class Iterator {
   public:
    explicit Iterator(Node* node) : m_node(node) {}
    T& operator*() const { return *static_cast<T*>(m_node->owner); }
    T* operator->() const { return static_cast<T*>(m_node->owner); }
    Iterator& operator++() {
      m_node = m_node->next;
      return *this;
    }
    Iterator& operator--() {
      m_node = m_node->prev;
      return *this;
    }
    bool operator==(const Iterator& o) const { return m_node == o.m_node; }
    bool operator!=(const Iterator& o) const { return m_node != o.m_node; }
    Node* node() const { return m_node; }

   private:
    Node* m_node;
  };

  Iterator begin() { return Iterator(m_head.next); }
  Iterator end() { return Iterator(&m_head); }

  /// Visits every member in list order. The successor is read after each visit, so a member
  /// that joins during the walk is visited too; a member that leaves is stepped over safely.
  template <class F>
  void forEach(F&& visit) {
    WalkScope scope(*this);
    Walk& walk = scope.m_walk;
    for (walk.current = m_head.next; walk.current != &m_head; walk.current = walk.current->next) {
      visit(*static_cast<T*>(walk.current->owner));
    }
  }

  /// Visits every member in list order, reading each one's successor before its visit: a
  /// member that joins at the tail while the last one is visited waits for the next walk. A
  /// successor that leaves during a visit is stepped over.
  template <class F>
  void forEachSuccessorFirst(F&& visit) {
    WalkScope scope(*this, true);
    Walk& walk = scope.m_walk;
    for (Node* node = m_head.next; node != &m_head; node = walk.current) {
      walk.current = node->next;
      visit(*static_cast<T*>(node->owner));
    }
  }

  /// Comb sort of [first, last) by relinking. goesFirst(a, b) is true when a belongs before b.
  /// Once the gap is 1, each pass leaves the last element in place and excludes it; equal
  /// elements may change their order.
  template <class Compare>
  void sort(Iterator first, Iterator last, Compare goesFirst) {
    std::vector<Node*> nodes;
    for (Iterator it = first; it != last; ++it) nodes.push_back(it.node());
    std::size_t n = nodes.size();
    if (n <= 1) return;
    Node* before = nodes.front()->prev;
    std::size_t end = n;
    std::size_t gap = n;
    for (;;) {
      bool swapped;
      gap = gap * 10 / 13;
      if (gap == 9 || gap == 10) {
        gap = 11;
        swapped = true;
      } else if (gap == 1) {
        swapped = false;
      } else if (gap == 0) {
        --end;
        gap = 1;
        swapped = false;
      } else {
        swapped = true;
      }
      for (std::size_t i = 0; i + gap < end; ++i) {
        T& earlier = *static_cast<T*>(nodes[i]->owner);
        T& later = *static_cast<T*>(nodes[i + gap]->owner);
        if (goesFirst(later, earlier)) {
          std::swap(nodes[i], nodes[i + gap]);
          swapped = true;
        }
      }
      if (!swapped) break;
    }
    relinkBetween(before, last.node(), nodes);
  }

  template <class Compare>
  void sort(Compare goesFirst) {
    sort(begin(), end(), goesFirst);
  }
};

/// Records every AutoList made so far, in creation order, so that CoreInit can empty them.
class AutoListManager {
 public:
  static std::vector<ListBase*>& lists();
};

template <class T, class Key = DefaultRegistKey>
class AutoList : public Singleton<AutoList<T, Key>>, public List<T, Key> {
 public:
  /// The node a member embeds for this list.
  class Node : public ListBase::Node {
   public:
    /// With join true the node enters the list at once (receivers, models, placed objects);
    /// queue-like lists (task activation and retirement) join and cancel later.
    explicit Node(T* ownerObject, bool join = true) {
      this->owner = ownerObject;
      if (join) this->join();
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() { AutoList::instance().unlink(this); }

    void join() {
      AutoList::instance().pushBack(this);
      this->linked = true;
    }
    /// Leaves the list if the linked flag is set; otherwise does nothing.
    void cancel() {
      if (!this->linked) return;
      this->linked = false;
      AutoList::instance().unlink(this);
    }
    bool isLinked() const { return this->linked; }
  };

 protected:
  AutoList() { AutoListManager::lists().push_back(this); }
};

}  // namespace zul
