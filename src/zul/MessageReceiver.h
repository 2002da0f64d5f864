/// @file Receivers of named messages, and the channel base whose live instances form one list.
#pragma once

#include <string>
#include <unordered_map>

#include "zul/List.h"
#include "zul/Message.h"
#include "zul/OneHandle.h"

namespace call {

/// A table of handlers keyed by message name. Channel is the receiver base the table belongs to
/// (a channel such as game::GameMessage, or zul::Task); an owner class derives from it and
/// registers, in its constructor, one overload of its own `message` member per message type.
template <class Channel>
class MessageReceiver {
 public:
  using Handler = void (*)(MessageReceiver&, Message&);

  MessageReceiver() = default;
  MessageReceiver(const MessageReceiver&) = delete;
  MessageReceiver& operator=(const MessageReceiver&) = delete;

  /// Owner::message(Msg&) (or const Msg&) is called for every message named like Msg.
  /// Registering the same name again replaces the earlier handler.
  template <class Owner, class Msg>
  void registMessage() {
    Msg probe;
    m_handlers[probe.name] = &MessageReceiver::handlerMessage<Owner, Msg>;
  }

  template <class Owner, class Msg>
  static void handlerMessage(MessageReceiver& receiver, Message& msg) {
    static_cast<Owner&>(receiver).message(static_cast<Msg&>(msg));
  }

  /// Delivers msg to this receiver's handler for its name, if it is enabled and has one.
  template <class Msg>
  void callMessage(Msg& msg) {
    if (!m_enabled) return;
    auto found = m_handlers.find(msg.name);
    if (found == m_handlers.end()) return;
    // Copied first: the handler may register anew under its own name while it runs, and the
    // receiver must not be touched once it returns.
    Handler handler = found->second;
    handler(*this, msg);
  }

  void setMessageEnable(bool enabled) { m_enabled = enabled; }
  bool isMessageEnable() const { return m_enabled; }

  /// Names the owner-alive handle through which single-receiver sends find this receiver. An
  /// object that is both a receiver and the handle's owner is found without it.
  void bindMessageHandle(const zul::OneHandle& owner) { m_handleTarget = owner.target(); }
  const void* messageHandleTarget() const { return m_handleTarget; }

 private:
  bool m_enabled = true;
  const void* m_handleTarget = nullptr;
  std::unordered_map<std::string, Handler> m_handlers;
};

/// A broadcast channel: a receiver base every live instance of which is on one intrusive list,
/// in construction order. A channel is one line:
///
///   class GameMessage : public call::MessageChannel<GameMessage> {};
template <class Self>
class MessageChannel : public MessageReceiver<Self> {
 public:
  using ReceiverList = zul::AutoList<Self>;

 protected:
  MessageChannel() : m_channelNode(static_cast<Self*>(this)) {}
  ~MessageChannel() = default;

 private:
  typename ReceiverList::Node m_channelNode;
};

}  // namespace call
