/// @file The rewarded videos: the station's reward receiver, and the offers' talks, question,
/// video start, readiness wait and touch lock, with stand-ins for the talk player and the ad
/// bridge.
#include "game/plug/plugAdOffersImp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/dlg/dlgBase.h"
#include "game/dlg/dlgStationRemakeImp.h"
#include "game/event/EventFixture.h"
#include "game/plug/plugAdSystemImp.h"
#include "gc/SystemMessage.h"
#include "util/WidgetUtil.h"
#include "zul/MessageSender.h"

namespace {

using Names = std::vector<std::string>;

Names& played() {
  static Names names;
  return names;
}
Names& videos() {
  static Names tags;
  return tags;
}
int& checks() {
  static int n = 0;
  return n;
}

/// Plays nothing: it stays until the test ends the talk.
class TalkStandIn : public game::plugBase {
 public:
  // Reads the talk's name as the first variable argument and records a null one as an empty
  // string. It adds itself to the UI node, so removing it from that parent is how a test ends the
  // talk.
  explicit TalkStandIn(va_list args) {
    const char* name = va_arg(args, const char*);
    played().push_back(name ? name : "");
    live().push_back(this);
    if (game::GameManager* manager = game::GameManager::getReference())
      manager->getUINode()->addChild(this);
  }
  // The erase relies on the constructor having listed this object; without an entry, find would
  // return end and erasing that is undefined.
  ~TalkStandIn() override { live().erase(std::find(live().begin(), live().end(), this)); }
  static std::vector<TalkStandIn*>& live() {
    static std::vector<TalkStandIn*> talks;
    return talks;
  }
};

/// The readiness check that answers only when the test says so.
class CheckStandIn : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  // Only counts the request and disposes of itself. The platform's answer comes separately through
  // sendStatus, so a test decides when it arrives, or that it never does.
  explicit CheckStandIn(va_list) {
    ++checks();
    disposeAfterConstruction();
  }
};

class VideoStandIn : public zul::ClassArgBase, public zul::SelfDisposing {
 public:
  explicit VideoStandIn(va_list args) {
    const char* tag = va_arg(args, const char*);
    videos().push_back(tag ? tag : "");
    disposeAfterConstruction();
  }
};

/// The clock's side of the time skip.
class ClockSet : public game::GameMessage {
 public:
  ClockSet() { registMessage<ClockSet, game::msgTimeSet>(); }
  void message(game::msgTimeSet& m) { hours.push_back(m.hour); }
  std::vector<float> hours;
};

// Delivers the status at once to the registered receivers. The flag defaults to false, the value
// with which a finished video is rewarded; the receiver's test shows that true blocks the reward.
void sendStatus(const std::string& status, bool flag = false) {
  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysAdStatus(status, flag));
}

class PlugAdTest : public stationtest::StoryTest {
 protected:
  using PlugEntry = stationtest::ScopedArgEntry<game::plugBase>;
  using ArgEntry = stationtest::ScopedArgEntry<zul::ClassArgBase>;

  // The tag is a static member of the message class and would carry over between tests, so it is
  // cleared here and again in TearDown, along with the records kept here.
  void SetUp() override {
    StoryTest::SetUp();
    played().clear();
    videos().clear();
    checks() = 0;
    gc::sysAdStatus::m_gTag.clear();
  }
  void TearDown() override {
    gc::sysAdStatus::m_gTag.clear();
    StoryTest::TearDown();
  }

  game::plugBase* offer(const char* name) { return zul::NewArgClass<game::plugBase>(name); }
  game::plugBase* sponsor(int count) {
    return zul::NewArgClass<game::plugBase>("plugAdStationEx", count);
  }
  // Walks a copy of the list, because removing a talk can destroy it, and its destructor erases it
  // from the live list that would otherwise be under iteration.
  static void endTalk() {
    for (TalkStandIn* talk : std::vector<TalkStandIn*>(TalkStandIn::live()))
      talk->removeFromParent();
  }
  /// The yes/no box open now, or null.
  game::dlgBase* question() {
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* box = dynamic_cast<game::dlgBase*>(child))
        if (box->getName() == "dlgYesNo" || util::findChildByName(box, "BT_YES", true)) return box;
    return nullptr;
  }
  // Presses a button of the open question by touching its middle. The centre is worked out in the
  // button's own coordinates and converted to world space, where touches are given. The failing
  // assertion leaves only this helper, not the calling test.
  void answer(const char* button) {
    game::dlgBase* box = question();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(util::getWidgetText(box->getLayout(), "TX_MSG"), "SYS002");
    run(0.6f);
    const engine::Size& size = util::findChildByName(box, button, true)->getContentSize();
    const engine::Vec2 at = util::findChildByName(box, button, true)
                                ->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    touch(engine::EventTouch::Code::Began, at);
    touch(engine::EventTouch::Code::Ended, at);
  }
  /// The time a box needs to close and the offer to notice it and leave.
  static void settle() { run(0.8f); }

  PlugEntry talkPlayer = PlugEntry::make<TalkStandIn>("game::plugBase", "plugTalkEvent");
  ArgEntry check = ArgEntry::make<CheckStandIn>("zul::ClassArgBase", "IsAdVideoOpen");
  ArgEntry video = ArgEntry::make<VideoStandIn>("zul::ClassArgBase", "AdVideoOpen");
};

// The refused rows differ from a granted one in flag, spelling, status or tag: "adend" and "AdEnd
// " with its trailing space both fail, so the comparison is exact. The expected hours count is a
// running total, so the 1 in the last row comes from the row before it.
TEST_F(PlugAdTest, TheReceiverGrantsOnlyAFinishedVideoOfItsOwnTwoTags) {
  ClockSet clock;
  auto* receiver = offer("plugAdSystem");
  ASSERT_NE(receiver, nullptr);
  scene->addChild(receiver);
  struct Case {
    const char* status;
    bool flag;
    const char* tag;
    int hours;
    int gachaFree;
  };
  const Case cases[] = {
      {"AdEnd", true, "TimeSkip5", 0, 0},       {"AdEnd", true, "GachaFree3", 0, 0},
      {"adend", false, "TimeSkip5", 0, 0},      {"AdEnd ", false, "GachaFree3", 0, 0},
      {"ReadyCompleted", false, "TimeSkip5", 0, 0}, {"ReadyFailed", false, "GachaFree3", 0, 0},
      {"AdEnd", false, "StationEx", 0, 0},      {"AdEnd", false, "ColorMake", 0, 0},
      {"AdEnd", false, "", 0, 0},               {"AdEnd", false, "TimeSkip5", 1, 0},
      {"AdEnd", false, "GachaFree3", 1, 1},
  };
  for (const Case& c : cases) {
    // The tag must be set before the status is sent, because the status itself does not name the
    // video and the receiver answers during the send.
    gc::sysAdStatus::m_gTag = c.tag;
    sendStatus(c.status, c.flag);
    EXPECT_EQ(clock.hours.size(), static_cast<size_t>(c.hours)) << c.status << " " << c.tag;
    EXPECT_EQ(status().getSystemflag("GachaFree"), c.gachaFree) << c.status << " " << c.tag;
  }
  EXPECT_EQ(clock.hours, std::vector<float>{5.0f});
  // A second status object loads the flag from storage, which shows that the free draw was saved
  // and not merely changed in memory.
  game::GameStatus reloaded;
  reloaded.loadSystemFlag();
  EXPECT_EQ(reloaded.getSystemflag("GachaFree"), 1);

  // Gone with its scene: nothing is granted any more.
  receiver->removeFromParent();
  frame();
  gc::sysAdStatus::m_gTag = "TimeSkip5";
  sendStatus("AdEnd");
  EXPECT_EQ(clock.hours.size(), 1u);
}

// The talk number is the day modulo 3, plus 1, so day 3 is back at the first talk. No status is
// sent in this test, yet the talk starts on the next frame, which is what sets this offer apart
// from the waiting ones.
TEST_F(PlugAdTest, TheTimeSkipPlaysTheBedtimeTalkOfTheDayAndNeverWaits) {
  const struct {
    long day;
    const char* talk;
  } days[] = {{0, "就寝1"}, {1, "就寝2"}, {2, "就寝3"}, {3, "就寝1"}};
  for (const auto& d : days) {
    played().clear();
    status().day = d.day;
    ASSERT_NE(offer("plugAdTimeSkip"), nullptr);
    frame();
    EXPECT_EQ(played(), Names{d.talk}) << d.day;
    endTalk();
    // Two frames are needed: in one the offer finds the talk over, and in the next it opens the
    // question.
    frame();
    frame();
    ASSERT_NE(question(), nullptr);
    answer("BT_NO");
    settle();
  }
  EXPECT_EQ(checks(), 4);  // the check picks the network even though nobody waits for it
  EXPECT_TRUE(videos().empty());
  EXPECT_EQ(question(), nullptr);
  EXPECT_EQ(manager->getUINode()->getChildrenCount(), 0u);
}

TEST_F(PlugAdTest, YesOnEveryOfferStartsOneVideoWithItsTagAndTheOfferLeavesAtOnce) {
  struct Case {
    const char* name;
    int count;  // for the rebuild's sponsor
    Names talks;
    const char* tag;
  };
  const Case cases[] = {
      {"plugAdTimeSkip", 0, {"就寝1"}, "TimeSkip5"},
      {"plugAdGachaFree", 0, {"研究スポンサー1"}, "GachaFree3"},
      {"plugAdColorMake", 0, {"色開発スポンサー1"}, "ColorMake"},
      {"plugAdStationEx", 1, {"拡張スポンサー2", "拡張スポンサOK"}, "StationEx"},
  };
  for (const Case& c : cases) {
    played().clear();
    videos().clear();
    game::plugBase* made = std::string(c.name) == "plugAdStationEx" ? sponsor(c.count)
                                                                     : offer(c.name);
    ASSERT_NE(made, nullptr) << c.name;
    // The handle is taken while the offer surely exists. The raw pointer may dangle once the offer
    // leaves, so only the handle can be asked afterwards.
    const zul::OneHandle alive = made->handle();
    if (std::string(c.name) != "plugAdTimeSkip") sendStatus("ReadyCompleted");
    // Each talk gets two frames, one to notice that the previous one ended and one to start. The
    // count must be i + 1 before the talk is ended, so a talk that is skipped or started early
    // shows up.
    for (size_t i = 0; i < c.talks.size(); ++i) {
      frame();
      frame();
      EXPECT_EQ(played().size(), i + 1) << c.name;
      endTalk();
    }
    frame();
    frame();
    answer("BT_YES");
    EXPECT_EQ(videos(), Names{c.tag}) << c.name;
    EXPECT_EQ(played(), c.talks) << c.name;
    settle();
    EXPECT_FALSE(alive.isAlive()) << c.name;
  }
}

// The lock is 1 while the offer waits and returns to 0 with the first answer. It must still be 0
// after the second, since releasing twice would unbalance a counted lock. A failed check leads to
// the other talk and then out, with no question or video.
TEST_F(PlugAdTest, AWaitingOfferHoldsTheScreenUntilItsFirstAnswerOnly) {
  ASSERT_NE(offer("plugAdGachaFree"), nullptr);
  EXPECT_EQ(checks(), 1);
  EXPECT_EQ(manager->getTouchLock(), 1);
  run(0.5f);
  EXPECT_TRUE(played().empty());  // nothing until the platform answers
  sendStatus("ReadyFailed");
  EXPECT_EQ(manager->getTouchLock(), 0);
  sendStatus("ReadyCompleted");  // a second answer changes nothing
  EXPECT_EQ(manager->getTouchLock(), 0);
  frame();
  EXPECT_EQ(played(), Names{"研究スポンサー2"});
  endTalk();
  settle();
  EXPECT_EQ(played(), Names{"研究スポンサー2"});
  EXPECT_EQ(question(), nullptr);
  EXPECT_TRUE(videos().empty());
  EXPECT_EQ(manager->getUINode()->getChildrenCount(), 0u);
}

// The count selects the introduction, n giving talk n + 1, so 2 plays the third. The answer
// selects only the second talk: ReadyCompleted gives OK and the question, while a failure or an
// unrelated status such as AdEnd gives NG and ends the offer.
TEST_F(PlugAdTest, TheRebuildSponsorIntroducesItselfWhateverTheAnswer) {
  struct Case {
    int count;
    const char* answer;
    Names talks;
    bool asks;
  };
  const Case cases[] = {
      {0, "ReadyFailed", {"拡張スポンサー1", "拡張スポンサNG"}, false},
      {2, "ReadyCompleted", {"拡張スポンサー3", "拡張スポンサOK"}, true},
      {1, "AdEnd", {"拡張スポンサー2", "拡張スポンサNG"}, false},  // not an answer at all
  };
  for (const Case& c : cases) {
    played().clear();
    game::plugBase* made = sponsor(c.count);
    const zul::OneHandle alive = made->handle();
    sendStatus(c.answer);  // before the offer's first frame
    EXPECT_EQ(manager->getTouchLock(), 0);
    frame();
    EXPECT_EQ(played(), Names{c.talks[0]}) << c.count;
    endTalk();
    frame();  // finds the introduction over
    EXPECT_EQ(played().size(), 1u);
    frame();  // and starts the next talk one frame later
    EXPECT_EQ(played(), c.talks) << c.count;
    endTalk();
    frame();
    frame();
    EXPECT_EQ(question() != nullptr, c.asks) << c.count;
    if (c.asks) answer("BT_NO");
    settle();
    EXPECT_FALSE(alive.isAlive()) << c.count;
  }
  EXPECT_TRUE(videos().empty());
}

// The status frees the touch lock but starts no talk, and the offer stays under the UI node. The
// test removes it by hand so that the second offer begins with an empty screen.
TEST_F(PlugAdTest, AnyOtherFirstStatusLeavesTheDrawAndColourOffersIdle) {
  for (const char* name : {"plugAdGachaFree", "plugAdColorMake"}) {
    played().clear();
    game::plugBase* made = offer(name);
    sendStatus("AdEnd");
    EXPECT_EQ(manager->getTouchLock(), 0) << name;
    run(0.5f);
    EXPECT_TRUE(played().empty()) << name;
    EXPECT_EQ(made->getParent(), manager->getUINode()) << name;
    made->removeFromParent();
  }
}

TEST_F(PlugAdTest, TheRebuildVideoButtonAsksItsSponsorWithTheCount) {
  status().initDefault();
  status().tutorialpos = 99;
  // The flag is the count that the dialog passes on: 2 leads to the third introduction, checked at
  // the end.
  status().setSystemflag("StationRemake", 2);
  auto* dialog = dynamic_cast<game::dlgStationRemakeImp*>(
      zul::NewArgClass<game::dlgBase>("dlgStationRemake", kWidth / 2, kHeight / 2, 0));
  ASSERT_NE(dialog, nullptr);
  run(0.6f);
  engine::Node* movie = util::findChildByName(dialog->getLayout(), "BT_MOVIE", true);
  ASSERT_NE(movie, nullptr);
  EXPECT_GT(movie->getNumberOfRunningActions(), 0u);  // it hops
  const engine::Size& size = movie->getContentSize();
  const engine::Vec2 at = movie->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  touch(engine::EventTouch::Code::Began, at);
  touch(engine::EventTouch::Code::Ended, at);
  // The offer made by the button waits for readiness like the others, so its talk begins on the
  // frame after this answer.
  sendStatus("ReadyCompleted");
  frame();
  EXPECT_EQ(played(), Names{"拡張スポンサー3"});
}

}  // namespace
