/*
 * Checks the bridge in both directions: calls from the game are matched by class, name and
 * signature, and calls from the platform are queued for the main thread. Most tests attach a
 * recorder to the fixture's bridge; it registers canned answers, logs the calls that reach them
 * and puts the old registrations back when destroyed. A call that fails gives nullopt or false.
 * Native entries go through the process-wide MainThreadQueue, so a test has to drain it before
 * their effects can be seen.
 */
#include "engine/platform/JavaBridge.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/JavaBridgeRecorder.h"

namespace {

using engine::JavaBridge;
using engine::JavaValue;
constexpr const char* kCls = JavaBridge::kStaticCallClass;
constexpr const char* kString = "()Ljava/lang/String;";

class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queue is shared by the whole process: a callback left by another test, perhaps holding
    // references to its dead locals, would run at this test's drain.
    engine::MainThreadQueue::instance().clear();
    engine::setLogLevel(engine::LogLevel::Error);
  }
  void TearDown() override {
    engine::MainThreadQueue::instance().clear();
    engine::setLogLevel(engine::LogLevel::Info);
  }
  JavaBridge bridge;
};

TEST_F(JavaBridgeTest, CallsEveryResultKindTheGameUsesAndRecordsTheArguments) {
  engine::JavaBridgeRecorder rec(bridge);
  rec.answer("GetUUID", kString, std::string("uuid-1"));
  rec.answer("GetDensity", "()F", 2.5f);
  rec.answer("IsNetA", "()Z", true);
  // A void method still needs an answer registered; monostate stands for "no value".
  rec.answer("logCustomEvent", "(JJJI)V", std::monostate{});
  rec.answer("openTwitter", "(Ljava/lang/String;Ljava/lang/String;)V", std::monostate{});

  EXPECT_EQ(bridge.callStaticStringMethod(kCls, "GetUUID", kString), "uuid-1");
  EXPECT_EQ(bridge.callStaticFloatMethod(kCls, "GetDensity", "()F"), 2.5f);
  EXPECT_EQ(bridge.callStaticBooleanMethod(kCls, "IsNetA", "()Z"), true);
  // 1 << 40 does not fit in 32 bits, so a long cut down to an int on the way would show in the
  // recorded arguments.
  EXPECT_TRUE(
      bridge.callStaticVoidMethod(kCls, "logCustomEvent", "(JJJI)V",
                                  {std::int64_t{1}, std::int64_t{2}, std::int64_t{1} << 40, 4}));
  EXPECT_TRUE(
      bridge.callStaticVoidMethod(kCls, "openTwitter", "(Ljava/lang/String;Ljava/lang/String;)V",
                                  {std::string("\xE6\x97\xA5 text"), std::string("/tmp/a.jpg")}));

  EXPECT_EQ(rec.calledMethods(), (std::vector<std::string>{"GetUUID", "GetDensity", "IsNetA",
                                                           "logCustomEvent", "openTwitter"}));
  const auto calls = rec.calls();
  // Comparing variants checks the kind as well as the value: a 4 recorded as a 64-bit integer
  // would not equal the int32_t 4 expected for I.
  EXPECT_EQ(calls[3].args, (std::vector<JavaValue>{std::int64_t{1}, std::int64_t{2},
                                                   std::int64_t{1} << 40, std::int32_t{4}}));
  EXPECT_EQ(calls[4].args,
            (std::vector<JavaValue>{std::string("\xE6\x97\xA5 text"), std::string("/tmp/a.jpg")}));
  EXPECT_EQ(calls[4].className, kCls);
}

TEST_F(JavaBridgeTest, MissingOrMismatchedCallsAreReportedAndNothingRuns) {
  engine::JavaBridgeRecorder rec(bridge);
  rec.answer("saveImage", "(Ljava/lang/String;)Ljava/lang/String;", std::string("/album/1.jpg"));
  // The recorder accepts a string for a method declared to return a float; the mismatch only comes
  // out when the method is called.
  rec.answer("wrongKind", "()F", std::string("not a float"));

  EXPECT_FALSE(bridge.hasStaticMethod(kCls, "GetBuildSDK", kString));
  EXPECT_EQ(bridge.callStaticStringMethod(kCls, "GetBuildSDK", kString), std::nullopt);
  EXPECT_FALSE(bridge.callStaticVoidMethod(kCls, "showVideo", "()V"));
  // Same name, other signature or class: a different method.
  EXPECT_EQ(bridge.callStaticStringMethod(kCls, "saveImage", kString), std::nullopt);
  EXPECT_EQ(
      bridge.callStaticStringMethod("other/Class", "saveImage",
                                    "(Ljava/lang/String;)Ljava/lang/String;", {std::string("a")}),
      std::nullopt);
  // Arguments that do not fit the signature never reach the method.
  const std::vector<JavaValue> badArgs[] = {
      {}, {std::int32_t{1}}, {std::string("a"), std::string("b")}};
  // The method takes exactly one string; the rows pass nothing, an int in its place, and one
  // string too many.
  for (const auto& args : badArgs)
    EXPECT_EQ(bridge.callStaticStringMethod(kCls, "saveImage",
                                            "(Ljava/lang/String;)Ljava/lang/String;", args),
              std::nullopt);
  // Has to come before the wrongKind call, which does reach its method and is logged.
  EXPECT_TRUE(rec.calls().empty());
  // A method answering with the wrong kind is called but its answer is not passed on.
  EXPECT_EQ(bridge.callStaticFloatMethod(kCls, "wrongKind", "()F"), std::nullopt);
  EXPECT_EQ(rec.calledMethods(), std::vector<std::string>{"wrongKind"});
}

TEST_F(JavaBridgeTest, RefusesSignaturesItCannotCarry) {
  // Covers missing parts, an unknown letter, a class other than String, a class name without its
  // semicolon, text after the result, void as an argument, an array and an unclosed list.
  const char* bad[] = {
      "",      "V",    "()",    "(X)V", "(Ljava/lang/Object;)V", "()Ljava/lang/String",
      "(I)VV", "(V)V", "([I)V", "(I"};
  for (const char* sig : bad) {
    EXPECT_FALSE(bridge.registerStaticMethod(kCls, "m", sig, [](auto&) { return JavaValue{}; }))
        << sig;
    EXPECT_FALSE(bridge.hasStaticMethod(kCls, "m", sig)) << sig;
  }
  // All the supported argument kinds in one signature, to show that the refusals above are not too
  // broad.
  EXPECT_TRUE(bridge.registerStaticMethod(kCls, "m", "(ZIJFLjava/lang/String;)Z",
                                          [](auto&) { return true; }));
  // The signature is valid here, so the refusal comes from the null function alone.
  EXPECT_FALSE(bridge.registerStaticMethod(kCls, "n", "()V", nullptr));
}

TEST_F(JavaBridgeTest, RecorderPutsBackWhatItReplaced) {
  bridge.registerStaticMethod(kCls, "GetUUID", kString,
                              [](auto&) { return JavaValue(std::string("host")); });
  {
    engine::JavaBridgeRecorder rec(bridge);
    rec.answer("GetUUID", kString, std::string("first"));
    // Answering the same method twice must not make "first" the value to restore: after the scope
    // the host's own method has to be back.
    rec.answer("GetUUID", kString, std::string("second"));
    rec.answer("GetAppInfo", kString, std::string("vadu_name=x"));
    EXPECT_EQ(bridge.callStaticStringMethod(kCls, "GetUUID", kString), "second");
  }
  EXPECT_EQ(bridge.callStaticStringMethod(kCls, "GetUUID", kString), "host");
  // Nothing was registered under this name before the recorder, so putting things back means
  // removing it.
  EXPECT_FALSE(bridge.hasStaticMethod(kCls, "GetAppInfo", kString));
}

TEST_F(JavaBridgeTest, NativeEntriesRunOnTheMainThreadAtTheNextDrain) {
  std::vector<std::pair<std::string, bool>> seen;
  std::thread::id ranOn;
  // The handler captures locals by reference, so the drain has to happen while this test is still
  // running.
  bridge.setNativeEntry(JavaBridge::kAdVideoStatusEntry, [&](const std::vector<JavaValue>& args) {
    ranOn = std::this_thread::get_id();
    seen.emplace_back(std::get<std::string>(args[0]), std::get<bool>(args[1]));
  });
  std::thread platform([&] {
    std::string status = "AdEnd";
    bridge.callNative(JavaBridge::kAdVideoStatusEntry, {status, false});
    // The queued call must hold its own copy of the text; the handler still has to see "AdEnd".
    status = "changed after the call";
    bridge.callNative(JavaBridge::kAdVideoStatusEntry, {std::string("ReadyCompleted"), true});
    bridge.callNative("noSuchEntry");
  });
  // Joining first guarantees that both calls are queued, so an empty list means they were deferred
  // and not merely late.
  platform.join();
  EXPECT_TRUE(seen.empty());
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"AdEnd", false},
                                                             {"ReadyCompleted", true}}));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(JavaBridgeDeathTest, ExitEntryEndsTheProgramBetweenFramesNotOnTheCallingThread) {
  // This style starts the test binary afresh for the child process instead of continuing from a
  // bare fork, which matters for a statement that starts threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Passes only if the child exits with code 0 and printed "still running". An exit on the
  // platform thread would lose that line, and a drain that returned would reach abort and end by
  // signal.
  EXPECT_EXIT(
      {
        engine::MainThreadQueue::instance().clear();
        std::thread platform([] { JavaBridge::instance().callNative(JavaBridge::kExitEntry); });
        platform.join();
        std::fprintf(stderr, "still running\n");
        engine::MainThreadQueue::instance().drain();
        std::fprintf(stderr, "not reached\n");
        std::abort();
      },
      ::testing::ExitedWithCode(0), "still running");
}

}  // namespace
