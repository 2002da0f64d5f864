/// @file The pending-message queue.
#include "zul/MessageSender.h"

namespace call {

MessageQueueList::MessageQueueList(bool queued) : m_queueNode(this, queued), m_queued(queued) {}

void MessageQueueList::drainQueue() {
  Queue& queue = Queue::instance();
  while (!queue.empty()) {
    auto* sender = static_cast<MessageQueueList*>(queue.first()->owner);
    // Out of the queue before delivery, so a drain started by a handler cannot reach it again.
    sender->m_queueNode.cancel();
    sender->sendMsg();
    delete sender;
  }
}

}  // namespace call
