/// @file The untyped ring under every intrusive list.
#include "zul/List.h"

namespace zul {

ListBase::ListBase() { m_head.owner = &m_head; }

ListBase::~ListBase() {
  // At process exit: cut the sentinel out of the ring so that members outliving the list
  // do not point back into freed storage.
  m_head.prev->next = m_head.next;
  m_head.next->prev = m_head.prev;
  m_head.next = m_head.prev = &m_head;
}

void ListBase::pushBack(Node* node) { insertBefore(node, &m_head); }

void ListBase::insertBefore(Node* node, Node* position) {
  if (node == position) return;
  unlink(node);
  node->prev = position->prev;
  node->next = position;
  position->prev->next = node;
  position->prev = node;
}

void ListBase::unlink(Node* node) {
  for (Walk* walk = m_walks; walk; walk = walk->outer) {
    if (walk->current == node) walk->current = walk->successorFirst ? node->next : node->prev;
  }
  node->prev->next = node->next;
  node->next->prev = node->prev;
  node->next = node->prev = node;
}

void ListBase::detachAll() {
  if (!empty()) {
    Node* firstMember = m_head.next;
    Node* lastMember = m_head.prev;
    firstMember->prev = lastMember;
    lastMember->next = firstMember;
  }
  m_head.next = m_head.prev = &m_head;
}

std::size_t ListBase::size() const {
  std::size_t n = 0;
  for (const Node* node = m_head.next; node != &m_head; node = node->next) ++n;
  return n;
}

void ListBase::relinkBetween(Node* before, Node* after, std::vector<Node*>& order) {
  Node* prev = before;
  for (Node* node : order) {
    prev->next = node;
    node->prev = prev;
    prev = node;
  }
  prev->next = after;
  after->prev = prev;
}

std::vector<ListBase*>& AutoListManager::lists() {
  static std::vector<ListBase*> all;
  return all;
}

}  // namespace zul
