/*
 * Checks how messages travel from a channel's sender to its receivers. Receivers register a
 * handler per message type and join their channel on construction. A message goes either to the
 * whole channel or to one receiver through a handle, and either at once or through a queue that
 * execute drains. Handlers may themselves build or destroy receivers and send further messages, so
 * many tests act from inside one and then compare a shared log of who heard what, in order.
 */
#include "zul/MessageSender.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ZulFixture.h"

namespace {

// Each channel is its own type and so gets a separate sender instance; a message sent on one is
// not heard on the other.
class TestChannel : public call::MessageChannel<TestChannel> {};
class OtherChannel : public call::MessageChannel<OtherChannel> {};

struct msgPing : call::Message {
  msgPing() : Message(zul::type<msgPing>(), "msgPing") {}
  // Delegates to the default constructor, so the id and name are set in one place.
  explicit msgPing(int v) : msgPing() { value = v; }
  int value = 0;
};
struct msgNested : call::Message {
  msgNested() : Message(zul::type<msgNested>(), "msgNested") {}
};

using Log = std::vector<std::string>;
using Sender = call::MessageSender<TestChannel>;

/// Records what it hears; a hook lets a test act from inside a handler.
class Listener : public TestChannel {
 public:
  // The log is held by reference and has to outlive the listener.
  Listener(std::string tag, Log& log) : m_tag(std::move(tag)), m_log(log) {
    registMessage<Listener, msgPing>();
    registMessage<Listener, msgNested>();
  }
  void message(const msgPing& msg) {
    // Logged before the hook runs, so anything the hook sends appears after this entry.
    m_log.push_back(m_tag + ":" + std::to_string(msg.value));
    if (onPing) onPing(msg);
  }
  void message(const msgNested&) { m_log.push_back(m_tag + ":nested"); }

  std::function<void(const msgPing&)> onPing;

 private:
  std::string m_tag;
  Log& m_log;
};

using MessageSenderTest = stationtest::ZulTest;

TEST_F(MessageSenderTest, BroadcastReachesLiveReceiversInConstructionOrder) {
  Log log;
  Listener a("a", log);
  auto b = std::make_unique<Listener>("b", log);
  // Part of the channel but without handlers; the broadcast has to pass over it and still reach c.
  TestChannel deaf;  // registered nothing
  Listener c("c", log);
  Sender::instance().sendAllDirect(msgPing(1));
  b.reset();
  Sender::instance().sendAllDirect(msgPing(2));
  EXPECT_EQ(log, (Log{"a:1", "b:1", "c:1", "a:2", "c:2"}));
}

TEST_F(MessageSenderTest, ReceiverBuiltInsideAHandlerHearsTheSameBroadcast) {
  Log log;
  Listener a("a", log);
  std::unique_ptr<Listener> late;
  a.onPing = [&](const msgPing&) {
    // The guard builds the receiver only once. It joins at the end of the channel, which the
    // running broadcast has not reached yet, so it hears the message after b.
    if (!late) late = std::make_unique<Listener>("late", log);
  };
  Listener b("b", log);
  Sender::instance().sendAllDirect(msgPing(7));
  EXPECT_EQ(log, (Log{"a:7", "b:7", "late:7"}));
}

TEST_F(MessageSenderTest, ReceiverDestroyedInsideAHandlerIsSkipped) {
  Log log;
  Listener a("a", log);
  auto b = std::make_unique<Listener>("b", log);
  Listener c("c", log);
  // Removes the very receiver the broadcast would visit next; the walk must neither touch it nor
  // lose c.
  a.onPing = [&](const msgPing&) { b.reset(); };
  Sender::instance().sendAllDirect(msgPing(1));
  EXPECT_EQ(log, (Log{"a:1", "c:1"}));
}

TEST_F(MessageSenderTest, BroadcastFromAHandlerCompletesBeforeTheOuterWalkGoesOn) {
  Log log;
  Listener a("a", log);
  Listener b("b", log);
  Listener c("c", log);
  // Sends another message type, so this hook does not trigger itself again.
  b.onPing = [&](const msgPing&) { Sender::instance().sendAllDirect(msgNested()); };
  Sender::instance().sendAllDirect(msgPing(1));
  EXPECT_EQ(log, (Log{"a:1", "b:1", "a:nested", "b:nested", "c:nested", "c:1"}));
}

TEST_F(MessageSenderTest, DisabledReceiverIgnoresEveryForm) {
  Log log;
  Listener a("a", log);
  Listener b("b", log);
  zul::OneHandlePre ownerOfB;
  b.bindMessageHandle(ownerOfB);
  b.setMessageEnable(false);
  Sender::instance().sendAllDirect(msgPing(1));
  // Addressed to b alone, so the disabled receiver makes it vanish: no 2 appears in the log at
  // all.
  Sender::instance().sendDirect(ownerOfB.handle(), msgPing(2));
  Sender::instance().sendAll(msgPing(3));
  Sender::instance().execute();
  EXPECT_EQ(log, (Log{"a:1", "a:3"}));
  b.setMessageEnable(true);
  // Only the new message arrives; what b missed while disabled is not delivered later.
  Sender::instance().sendAllDirect(msgPing(4));
  EXPECT_EQ(log, (Log{"a:1", "a:3", "a:4", "b:4"}));
}

class LouderListener : public Listener {
 public:
  // The base constructor has already registered its own msgPing handler, so this is the second
  // registration. It replaces that one entry only, and msgNested still reaches the base class
  // handler.
  LouderListener(Log& log) : Listener("loud", log), m_log(log) {
    registMessage<LouderListener, msgPing>();
  }
  void message(const msgPing& msg) { m_log.push_back("LOUD:" + std::to_string(msg.value)); }

 private:
  Log& m_log;
};

TEST_F(MessageSenderTest, SecondRegistrationOfANameReplacesTheFirst) {
  Log log;
  LouderListener loud(log);
  Sender::instance().sendAllDirect(msgPing(5));
  Sender::instance().sendAllDirect(msgNested());
  EXPECT_EQ(log, (Log{"LOUD:5", "loud:nested"}));
}

TEST_F(MessageSenderTest, QueuedMessagesWaitForTheDrainAndLateOnesJoinIt) {
  Log log;
  Listener a("a", log);
  a.onPing = [&](const msgPing& msg) {
    // Queued during the drain, so it lands behind 2 and is still delivered by the same execute
    // call. The check on 1 keeps the handler from queueing without end.
    if (msg.value == 1) Sender::instance().sendAll(msgPing(3));
  };
  Sender::instance().sendAll(msgPing(1));
  Sender::instance().sendAll(msgPing(2));
  EXPECT_TRUE(log.empty());
  Sender::instance().execute();
  EXPECT_EQ(log, (Log{"a:1", "a:2", "a:3"}));
  EXPECT_TRUE(call::MessageQueueList::Queue::instance().empty());
}

TEST_F(MessageSenderTest, SingleReceiverSendGoesThroughTheOwnersHandle) {
  Log log;
  Listener a("a", log);
  Listener b("b", log);
  auto ownerOfB = std::make_unique<zul::OneHandlePre>();
  // Ties b to a handle that a separate object owns, so the life of the address and the life of the
  // receiver are independent.
  b.bindMessageHandle(*ownerOfB);
  zul::OneHandle toB = ownerOfB->handle();

  Sender::instance().sendDirect(toB, msgPing(1));
  Sender::instance().send(toB, msgPing(2));
  Sender::instance().execute();
  EXPECT_EQ(log, (Log{"b:1", "b:2"}));

  Sender::instance().send(toB, msgPing(3));
  // Ends the handle's owner while b is still alive. The queued message, a later direct send and an
  // empty handle all reach nobody, and none of them is an error.
  ownerOfB.reset();  // the owner goes before the queue is drained
  Sender::instance().execute();
  Sender::instance().sendDirect(toB, msgPing(4));
  Sender::instance().sendDirect(zul::OneHandle(), msgPing(5));
  EXPECT_EQ(log, (Log{"b:1", "b:2"}));
}

// The usual owner: a receiver that holds its own handle and never binds it.
class HandleOwner : public Listener, public zul::OneHandlePre {
 public:
  HandleOwner(std::string tag, Log& log) : Listener(std::move(tag), log) {}
};

TEST_F(MessageSenderTest, ReceiverThatOwnsTheHandleIsFoundWithoutBinding) {
  Log log;
  Listener a("a", log);
  HandleOwner b("b", log);
  HandleOwner c("c", log);
  // No bindMessageHandle call comes first: the object is both receiver and handle owner, and that
  // is enough to find it.
  Sender::instance().sendDirect(b.handle(), msgPing(1));
  Sender::instance().send(c.handle(), msgPing(2));
  Sender::instance().execute();
  EXPECT_EQ(log, (Log{"b:1", "c:2"}));
}

class TwoChannelOwner : public TestChannel, public OtherChannel {
 public:
  explicit TwoChannelOwner(Log& log) : m_log(log) {
    // Both bases offer registMessage, so the call has to name the channel; unqualified it would be
    // ambiguous.
    TestChannel::registMessage<TwoChannelOwner, msgPing>();
    OtherChannel::registMessage<TwoChannelOwner, msgNested>();
  }
  void message(const msgPing& msg) { m_log.push_back("ping:" + std::to_string(msg.value)); }
  void message(const msgNested&) { m_log.push_back("nested"); }

 private:
  Log& m_log;
};

TEST_F(MessageSenderTest, OwnerOnTwoChannelsHearsEachOnlyThroughItsOwn) {
  Log log;
  TwoChannelOwner owner(log);
  Sender::instance().sendAllDirect(msgPing(1));
  Sender::instance().sendAllDirect(msgNested());  // not registered on TestChannel
  call::MessageSender<OtherChannel>::instance().sendAllDirect(msgNested());
  // The reverse of the case above: msgPing is registered only on TestChannel, so nothing is
  // logged.
  call::MessageSender<OtherChannel>::instance().sendAllDirect(msgPing(2));
  EXPECT_EQ(log, (Log{"ping:1", "nested"}));
}

TEST(Message, TypeIdIsFixedPerTypeAndNameIsTheShortName) {
  msgPing first;
  msgPing second(9);
  msgNested other;
  // The id depends on the type alone, not on the object or on which constructor built it.
  EXPECT_EQ(first.id, second.id);
  EXPECT_NE(first.id, other.id);
  EXPECT_GE(first.id, 0);
  EXPECT_EQ(first.name, "msgPing");
  EXPECT_EQ(other.name, "msgNested");
}

}  // namespace
