/// @file Delivery of messages: at once to every receiver of a channel, or queued for the task
/// manager's next step, to all or to the one receiver behind an owner-alive handle.
#pragma once

#include "zul/List.h"
#include "zul/Message.h"
#include "zul/MessageReceiver.h"
#include "zul/OneHandle.h"
#include "zul/Singleton.h"

namespace call {

/// Base of every sender object. A queued sender sits in the one process-wide pending queue from
/// its construction until a drain delivers and deletes it.
class MessageQueueList {
 public:
  using Queue = zul::AutoList<MessageQueueList>;

  explicit MessageQueueList(bool queued);
  MessageQueueList(const MessageQueueList&) = delete;
  MessageQueueList& operator=(const MessageQueueList&) = delete;
  virtual ~MessageQueueList() = default;

  virtual Message& getSendMsg() = 0;
  virtual zul::OneHandle& getHandle() = 0;
  virtual void sendMsg() = 0;

  bool isQueued() const { return m_queued; }

  /// Delivers and deletes every queued sender, oldest first, including those queued meanwhile.
  static void drainQueue();

 private:
  Queue::Node m_queueNode;
  bool m_queued;
};

/// One message for the receivers of List (a list of Receiver): all of them when sendAll is set,
/// otherwise only the receiver bound to the handle, and only while the handle reads alive.
template <class Receiver, class Msg, class List = zul::AutoList<Receiver>>
class MessageSenderPool : public MessageQueueList {
 public:
  explicit MessageSenderPool(bool queued) : MessageQueueList(queued) {}

  Msg& getSendMsg() override { return m_msg; }
  zul::OneHandle& getHandle() override { return m_handle; }
  void setSendAll(bool all) { m_sendAll = all; }

  void sendMsg() override {
    if (m_sendAll) {
      List::instance().forEach([this](Receiver& receiver) { receiver.callMessage(m_msg); });
      return;
    }
    if (!m_handle.isAlive()) return;
    const void* target = m_handle.target();
    // The receiver bound to the handle, or else the one the handle's owner itself is.
    const Receiver* owner = zul::ownerAs<Receiver>(m_handle);
    bool delivered = false;
    List::instance().forEach([&](Receiver& receiver) {
      if (delivered || (receiver.messageHandleTarget() != target && &receiver != owner)) return;
      delivered = true;
      receiver.callMessage(m_msg);
    });
  }

 private:
  zul::OneHandle m_handle;
  Msg m_msg;
  bool m_sendAll = false;
};

/// The sender of the messages of one receiver type; stateless.
template <class Receiver>
class MessageSender : public zul::Singleton<MessageSender<Receiver>> {
 public:
  /// Every live, enabled receiver that registered Msg's name gets it now, in list order. A
  /// message sent from inside a handler is delivered in full before this walk goes on.
  template <class Msg, class List = zul::AutoList<Receiver>>
  void sendAllDirect(const Msg& msg) {
    MessageSenderPool<Receiver, Msg, List> pool(false);
    pool.getSendMsg() = msg;
    pool.setSendAll(true);
    pool.sendMsg();
  }

  /// The receiver bound to target's handle gets msg now, if target reads alive.
  template <class Msg, class List = zul::AutoList<Receiver>>
  void sendDirect(const zul::OneHandle& target, const Msg& msg) {
    MessageSenderPool<Receiver, Msg, List> pool(false);
    pool.getSendMsg() = msg;
    pool.getHandle() = target;
    pool.sendMsg();
  }

  /// Queued forms, delivered by the next drain (the task manager's step).
  template <class Msg, class List = zul::AutoList<Receiver>>
  void sendAll(const Msg& msg) {
    auto* pool = new MessageSenderPool<Receiver, Msg, List>(true);
    pool->getSendMsg() = msg;
    pool->setSendAll(true);
  }
  template <class Msg, class List = zul::AutoList<Receiver>>
  void send(const zul::OneHandle& target, const Msg& msg) {
    auto* pool = new MessageSenderPool<Receiver, Msg, List>(true);
    pool->getSendMsg() = msg;
    pool->getHandle() = target;
  }

  /// Drains the pending queue (of every channel: the queue is shared).
  void execute() { MessageQueueList::drainQueue(); }

 protected:
  MessageSender() = default;
};

}  // namespace call
