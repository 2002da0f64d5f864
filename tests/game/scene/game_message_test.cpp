/*
 * Checks how a message walks its receivers when the list changes under it. One receiver type
 * listens on both the game and the system channel and writes what it hears to a shared log, so the
 * same scenario runs once on each channel. While the walk stands on the first receiver, a hook
 * builds a new one and destroys one not yet reached.
 */
#include "game/scene/GameMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gc/SystemMessage.h"
#include "support/ZulFixture.h"
#include "zul/MessageSender.h"

namespace {

using Log = std::vector<std::string>;

/// Hears an event call and a file drop on both channels; a hook acts from inside the handler.
class Hearer : public gc::SystemMessage, public game::GameMessage {
 public:
  // Registering in the constructor makes construction order the order of hearing. The log is held
  // by reference and must outlive the receiver.
  Hearer(std::string tag, Log& log) : m_tag(std::move(tag)), m_log(log) {
    game::GameMessage::registMessage<Hearer, game::msgEventCall>();
    gc::SystemMessage::registMessage<Hearer, gc::sysDropFiles>();
  }
  void message(game::msgEventCall& msg) {
    m_log.push_back(m_tag + ":" + msg.kind + "/" + std::to_string(msg.value));
    if (onHear) onHear();
  }
  void message(gc::sysDropFiles& msg) {
    // Each name gets a space before it, so two files give "2 /tmp/a.sav /tmp/b c.sav". The count
    // in front is needed because a name may itself hold a space.
    std::string names;
    for (int i = 0; i < msg.count; ++i) names += std::string(" ") + msg.files[i];
    m_log.push_back(m_tag + ":" + std::to_string(msg.count) + names);
    if (onHear) onHear();
  }

  // Runs after the line is logged, so a receiver's own entry comes before whatever the hook
  // causes. Left empty, it is skipped.
  std::function<void()> onHear;

 private:
  std::string m_tag;
  Log& m_log;
};

void sendGame(const game::msgEventCall& msg) {
  call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
}
void sendSystem(const gc::sysDropFiles& msg) {
  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(msg);
}

using GameMessageTest = stationtest::ZulTest;

TEST_F(GameMessageTest, BothChannelsWalkLiveReceiversInConstructionOrder) {
  char first[] = "/tmp/a.sav";
  char second[] = "/tmp/b c.sav";
  char* names[] = {first, second};
  // Each round: R1 builds R4 and destroys R3 while the walk is on R1.
  const std::vector<std::function<void()>> sends = {
      [] { sendGame(game::msgEventCall("初車両基地", 1)); },
      [&] { sendSystem(gc::sysDropFiles(2, names)); },
  };
  const std::vector<Log> heard = {
      {"R1:初車両基地/1", "R2:初車両基地/1", "R4:初車両基地/1"},
      {"R1:2 /tmp/a.sav /tmp/b c.sav", "R2:2 /tmp/a.sav /tmp/b c.sav",
       "R4:2 /tmp/a.sav /tmp/b c.sav"},
  };
  for (size_t round = 0; round < sends.size(); ++round) {
    SCOPED_TRACE(round);
    Log log;
    auto r1 = std::make_unique<Hearer>("R1", log);
    auto r2 = std::make_unique<Hearer>("R2", log);
    auto r3 = std::make_unique<Hearer>("R3", log);
    std::unique_ptr<Hearer> r4;
    r1->onHear = [&] {
      // R1 hears the second send as well; without this check it would replace R4 with another.
      if (r4) return;
      r4 = std::make_unique<Hearer>("R4", log);
      r3.reset();
    };
    sends[round]();
    // R3 is gone before its turn and must be missing, while R4 joined at the end during the walk
    // and is still reached.
    EXPECT_EQ(log, heard[round]);

    log.clear();
    r2.reset();
    sends[round]();
    // Stops here on a wrong count, as the lines below index both entries.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].substr(0, 3), "R1:");
    EXPECT_EQ(log[1].substr(0, 3), "R4:");
  }
}

}  // namespace
