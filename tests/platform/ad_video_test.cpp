/*
 * Checks the choice and opening of video ads, from the server's list of networks to the status
 * broadcasts. A request object posts a form, asks the Java bridge about the listed networks and
 * stores the first ready one in a static, which the opening object then calls. FakePost holds the
 * request until a test answers it, the recorder plays the Java side, and the probe collects the
 * broadcasts. Some outcomes wait in the main thread queue, so tests drain it to play the next
 * frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaBridgeRecorder.h"
#include "gc/SystemMessage.h"
#include "platform/AdVideo.h"
#include "platform/BaseUrl.h"
#include "support/ZulFixture.h"

namespace {

using platform::AdVideoOpen;
using platform::IsAdVideoOpen;
using Status = std::pair<std::string, bool>;

struct AdStatusProbe : gc::SystemMessage {
  // Registering in the constructor means that broadcasts count from the moment the probe exists.
  AdStatusProbe() { registMessage<AdStatusProbe, gc::sysAdStatus>(); }
  void message(const gc::sysAdStatus& msg) {
    seen.emplace_back(msg.status, msg.flag);
    // Kept beside each status so that a test can prove on which thread it was delivered.
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<Status> seen;
  std::vector<std::thread::id> threads;
};

// Stands in for the system manager's form post: keeps each request until the test answers it,
// and answers only while the owner reads alive, as the real one does.
struct FakePost {
  struct Request {
    std::string url;
    zul::OneHandle owner;
    IsAdVideoOpen::Completion done;
  };
  IsAdVideoOpen::FormPost fn() {
    return [this](const std::string& url, const zul::OneHandle& owner,
                  IsAdVideoOpen::Completion done) {
      requests.push_back({url, owner, std::move(done)});
    };
  }
  void answer(int status, const std::string& body) {
    ASSERT_FALSE(requests.empty());
    // Answers the latest request; it stays in the list, so a test can look at its owner or call
    // its completion again.
    Request& r = requests.back();
    if (r.owner.isAlive()) r.done(status, body);
  }
  std::vector<Request> requests;
};

class AdVideoTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    // The queue and the statics below outlive a test, so both ends of the fixture put them back to
    // a known state.
    engine::MainThreadQueue::instance().clear();
    AdVideoOpen::m_gUseVideoAD = "UnityInterstitialOpen";
    gc::sysAdStatus::m_gTag.clear();
    // The function captures the address of post, so TearDown has to remove it before the fixture
    // is destroyed.
    IsAdVideoOpen::setFormPost(post.fn());
    probe = std::make_unique<AdStatusProbe>();
  }
  void TearDown() override {
    // The probe goes first, while the message lists it registered with still stand.
    probe.reset();
    IsAdVideoOpen::setFormPost(nullptr);
    engine::MainThreadQueue::instance().clear();
    AdVideoOpen::m_gUseVideoAD = "UnityInterstitialOpen";
    gc::sysAdStatus::m_gTag.clear();
    ZulTest::TearDown();
  }
  // Creates the object by its registered name and keeps no pointer; it lives on until its answer
  // arrives.
  static void askReady() { zul::NewArgClass<zul::ClassArgBase>("IsAdVideoOpen"); }

  FakePost post;
  std::unique_ptr<AdStatusProbe> probe;  // made after the lists are reset
  engine::JavaBridgeRecorder rec;
};

TEST_F(AdVideoTest, ChoosesTheFirstListedNetworkThatIsReady) {
  // "()Z" is the JNI signature of a method without arguments that returns a boolean; the asked
  // method is "Is" plus the listed name.
  rec.answer("IsNetA", "()Z", false);
  rec.answer("IsNetB", "()Z", true);
  rec.answer("IsNetC", "()Z", true);
  askReady();
  ASSERT_EQ(post.requests.size(), 1u);
  EXPECT_EQ(post.requests[0].url, BASE_URL + "train/ad_selecter_android.rb");
  EXPECT_TRUE(post.requests[0].owner.isAlive());
  EXPECT_TRUE(probe->seen.empty());

  post.answer(200, "NetA\r\nNetB\r\nNetC\r\n");
  // NetC is ready too but is never asked, because the search ends at NetB.
  EXPECT_EQ(rec.calledMethods(), (std::vector<std::string>{"IsNetA", "IsNetB"}));
  EXPECT_EQ(AdVideoOpen::m_gUseVideoAD, "NetB");
  EXPECT_EQ(probe->seen, (std::vector<Status>{{"ReadyCompleted", false}}));
  // The object is gone with its answer: a late or repeated completion reaches nothing.
  EXPECT_FALSE(post.requests[0].owner.isAlive());
  // Calls the completion directly, past the alive check in FakePost::answer, so the completion
  // itself must notice that its object is gone.
  post.requests[0].done(200, "NetC\r\n");
  EXPECT_EQ(probe->seen.size(), 1u);
  EXPECT_EQ(AdVideoOpen::m_gUseVideoAD, "NetB");
}

TEST_F(AdVideoTest, AnswersReadyFailedAndKeepsThePreviousChoice) {
  rec.answer("IsNetA", "()Z", false);
  // Names that are no method names are never tried, even when such a method exists.
  rec.answer("IsBad-Name", "()Z", true);
  rec.answer("IsBad", "()Z", true);
  struct Case {
    int status;
    const char* body;
  };
  // A failed status, an empty body, a lone name, blank lines with an unknown network, and names
  // with forbidden characters must all end the same way.
  const Case cases[] = {{404, "NetA\r\n"},
                        {-1, ""},
                        {200, ""},
                        {200, "NetA"},
                        {200, "\r\n\r\nNoSuchNet\r\n"},
                        {200, "Bad-Name\r\nBad;\r\n../Bad\r\nBad \r\n"}};
  // A value no case could produce, so any write to the choice would show.
  AdVideoOpen::m_gUseVideoAD = "Previous";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " " << c.body);
    probe->seen.clear();
    rec.clearCalls();
    askReady();
    post.answer(c.status, c.body);
    EXPECT_EQ(probe->seen, (std::vector<Status>{{"ReadyFailed", false}}));
    EXPECT_EQ(AdVideoOpen::m_gUseVideoAD, "Previous");
    // "Bad;" and "Bad " must not be trimmed to "Bad" either: IsBad answers true and would turn the
    // failure into a success.
    for (const std::string& method : rec.calledMethods()) EXPECT_EQ(method, "IsNetA");
  }
}

TEST_F(AdVideoTest, AnAnswerDuringCreationIsSafe) {
  rec.answer("IsNetA", "()Z", true);
  // This post answers before it returns, so the request is finished while its object is still
  // being created.
  IsAdVideoOpen::setFormPost(
      [](const std::string&, const zul::OneHandle&, IsAdVideoOpen::Completion done) {
        done(200, "NetA\r\n");
        done(200, "NetA\r\n");  // a second answer must not reach the object again
      });
  // The object has already ended, so the creator must hand back null rather than a dangling
  // pointer.
  EXPECT_EQ(zul::NewArgClass<zul::ClassArgBase>("IsAdVideoOpen"), nullptr);
  EXPECT_EQ(probe->seen, (std::vector<Status>{{"ReadyCompleted", false}}));
  // Asked once only, although two answers came in.
  EXPECT_EQ(rec.calledMethods(), std::vector<std::string>{"IsNetA"});
}

TEST_F(AdVideoTest, WithoutAFormPostTheRequestFailsAtTheNextFrame) {
  IsAdVideoOpen::setFormPost(nullptr);
  EXPECT_EQ(zul::NewArgClass<zul::ClassArgBase>("IsAdVideoOpen"), nullptr);
  // The failure is queued rather than sent from inside the creator, so nothing is seen until the
  // queue is drained.
  EXPECT_TRUE(probe->seen.empty());
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(probe->seen, (std::vector<Status>{{"ReadyFailed", false}}));
}

TEST_F(AdVideoTest, OpeningAVideoStoresTheTagAndCallsTheChosenNetwork) {
  // "()V" is a method that returns nothing, hence the empty monostate as its answer.
  rec.answer("UnityInterstitialOpen", "()V", std::monostate{});
  rec.answer("NetB", "()V", std::monostate{});
  // Null because opening finishes within the creation; no object remains to be waited for.
  EXPECT_EQ(zul::NewArgClass<zul::ClassArgBase>("AdVideoOpen", "TimeSkip5"), nullptr);
  EXPECT_EQ(gc::sysAdStatus::m_gTag, "TimeSkip5");
  AdVideoOpen::m_gUseVideoAD = "NetB";
  zul::NewArgClass<zul::ClassArgBase>("AdVideoOpen", "GachaFree3");
  EXPECT_EQ(gc::sysAdStatus::m_gTag, "GachaFree3");
  // The stored choice is itself the name of the show method, without the "Is" of the readiness
  // question.
  EXPECT_EQ(rec.calledMethods(), (std::vector<std::string>{"UnityInterstitialOpen", "NetB"}));
  const auto calls = rec.calls();
  EXPECT_TRUE(calls[0].args.empty());
  // Drained to prove that no report was queued either.
  engine::MainThreadQueue::instance().drain();
  EXPECT_TRUE(probe->seen.empty());  // the platform layer reports the outcome
}

TEST_F(AdVideoTest, ANetworkWithoutAShowMethodReportsAFailure) {
  // The recorder was given no such method, so the call cannot succeed; the tag is stored all the
  // same.
  AdVideoOpen::m_gUseVideoAD = "NetGone";
  zul::NewArgClass<zul::ClassArgBase>("AdVideoOpen", "StationEx");
  EXPECT_EQ(gc::sysAdStatus::m_gTag, "StationEx");
  EXPECT_TRUE(probe->seen.empty());  // not inside the creator's own call
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(probe->seen, (std::vector<Status>{{"ReadyFailed", false}}));
}

TEST_F(AdVideoTest, EveryPlatformReportBecomesOneBroadcastOnTheMainThread) {
  // The reports come from a second thread, as platform callbacks may, and must only be queued
  // there.
  std::thread platformThread([] {
    auto& bridge = engine::JavaBridge::instance();
    bridge.callNative(engine::JavaBridge::kAdVideoStatusEntry, {std::string("AdStart"), true});
    bridge.callNative(engine::JavaBridge::kAdVideoStatusEntry, {std::string("AdEnd"), false});
    bridge.callNative(engine::JavaBridge::kAdVideoStatusEntry,
                      {std::string("AdEnd")});  // malformed: dropped
    bridge.callNative(engine::JavaBridge::kAdVideoStatusEntry, {std::string("Unknown"), true});
  });
  // Joined before the checks, so all four calls are over and the empty list shows that none was
  // broadcast directly.
  platformThread.join();
  EXPECT_TRUE(probe->seen.empty());
  engine::MainThreadQueue::instance().drain();
  // Three broadcasts from four calls, in the order they were made: the one without its flag is
  // dropped, while an unknown status passes through unchanged.
  EXPECT_EQ(probe->seen,
            (std::vector<Status>{{"AdStart", true}, {"AdEnd", false}, {"Unknown", true}}));
  // Delivery happens on the thread that drains the queue, here the one running the test.
  for (const auto& id : probe->threads) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
