/*
 * Drives the audio engine through play, pause, stop and finish callbacks without needing sound
 * hardware. The fixture writes small generated sounds into the test's folder and points the shared
 * FileUtils there, so the relative names given to play2d resolve to them. Tests on the silent
 * backend step a fake clock by hand, so an hour passes at once; the last two ask for SDL with a
 * driver name set through the environment. Finish callbacks travel through the shared main-thread
 * queue, so a test must drain it before it can see one.
 */
#include "engine/platform/AudioEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "SoundFiles.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SilentAudioBackend.h"
#include "support/StationTest.h"

namespace {

using engine::AudioEngine;
using engine::AudioState;
using namespace stationtest;

// The queue and FileUtils are shared by the whole process, so both are reset around each test to
// keep one test's callbacks and asset root out of the next.
class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThreadQueue::instance().clear();
    root = writableDir();
    engine::FileUtils::instance().setAssetRoot(root);
    put("sound/se/push.mp3", mpegFrames(100));           // 2.61 s of MPEG audio
    put("sound/se/gold2.m4a", oggFile(44100, 66150));    // 1.5 s of Ogg under an AAC name
    put("sound/bgm/ending.mp3", wavFile(1000, 100000));  // 100 s of WAV under an MP3 name
    put("sound/se/broken.mp3", "not a sound");
  }
  void TearDown() override {
    engine::MainThreadQueue::instance().clear();
    engine::FileUtils::instance().setAssetRoot("");
  }
  // The folder is cut from the path at its last slash and made first, because fopen creates no
  // directories. A failed ASSERT leaves this function but not the test that called it.
  void put(const std::string& name, const std::string& bytes) {
    const std::string path = root + name;
    EXPECT_TRUE(engine::FileUtils::instance().createDirectory(path.substr(0, path.rfind('/'))));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // An engine on the silent backend whose clock the test steps.
  void useSilent(AudioEngine& audio) {
    // The lambda reads now through this at every call, so adding to now moves the engine's time.
    // The fixture outlives the engine, which is a local of the test body.
    audio.useBackend(std::make_unique<engine::SilentAudioBackend>([this] { return now; }));
  }

  // Names are appended directly, so this must end in a slash.
  std::string root;
  // Seconds. The tests depend on differences, not on the starting value.
  double now = 100.0;
};

TEST_F(AudioEngineTest, SilentSoundsEndWhenTheyWouldHaveEndedAndReportIt) {
  AudioEngine audio;
  useSilent(audio);
  std::vector<std::pair<int, std::string>> finished;
  const int gold = audio.play2d("sound/se/gold2.m4a", false, 0.5f);
  const int push = audio.play2d("sound/se/push.mp3");
  const int wave = audio.play2d("sound/se/push.mp3", true);
  ASSERT_GE(gold, 1);
  EXPECT_NE(push, gold);
  EXPECT_NE(wave, push);
  // The looping sound gets no callback, so finished can hold at most the entries of gold and push.
  for (int id : {gold, push})
    audio.setFinishCallback(id, [&](int i, const std::string& f) { finished.emplace_back(i, f); });

  // gold lasts 66150 / 44100 = 1.5 s, so it still plays at 1.49 s and has ended at 1.50 s, while
  // push runs for 2.61 s.
  now += 1.49;
  EXPECT_EQ(audio.getState(gold), AudioState::Playing);
  now += 0.01;
  // No update() comes before the drain below, so asking for the state is enough to notice the end
  // and queue the callback.
  EXPECT_EQ(audio.getState(gold), AudioState::Stopped);
  EXPECT_EQ(audio.getState(push), AudioState::Playing);
  EXPECT_TRUE(finished.empty());  // callbacks wait for the main-thread queue
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(finished, (std::vector<std::pair<int, std::string>>{{gold, "sound/se/gold2.m4a"}}));

  now += 3600;
  // This time nothing asks for the state of push; update() has to find the ended sound by itself.
  audio.update();
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(finished.size(), 2u);
  EXPECT_EQ(finished.back().first, push);
  EXPECT_EQ(audio.getState(wave), AudioState::Playing);  // a loop never ends
}

TEST_F(AudioEngineTest, PausedTimeDoesNotCountAndResumeRestartsOnlyWhatWasPaused) {
  AudioEngine audio;
  useSilent(audio);
  const int music = audio.play2d("sound/bgm/ending.mp3");
  // Half of the 100 s are used up here. The 1000 s spent paused must not count, so 49.9 s after
  // resuming the music has played 99.9 s and the last 0.1 s ends it.
  now += 50;
  audio.pauseAll();
  // pauseAll acts on the sounds that exist when it is called and does not hold back later ones;
  // this one plays its 1.5 s and ends during the pause.
  const int fresh = audio.play2d("sound/se/gold2.m4a");  // started while the rest is paused
  EXPECT_EQ(audio.getState(music), AudioState::Paused);
  EXPECT_EQ(audio.getState(fresh), AudioState::Playing);
  now += 1000;
  EXPECT_EQ(audio.getState(music), AudioState::Paused);
  EXPECT_EQ(audio.getState(fresh), AudioState::Stopped);
  audio.resumeAll();
  EXPECT_EQ(audio.getState(music), AudioState::Playing);
  now += 49.9;
  EXPECT_EQ(audio.getState(music), AudioState::Playing);
  now += 0.1;
  EXPECT_EQ(audio.getState(music), AudioState::Stopped);
}

TEST_F(AudioEngineTest, StoppedSoundsGetNoCallbackAndBadIdsAreHarmless) {
  AudioEngine audio;
  useSilent(audio);
  bool called = false;
  const int a = audio.play2d("sound/se/push.mp3");
  const int b = audio.play2d("sound/se/push.mp3", true);
  const int c = audio.play2d("sound/bgm/ending.mp3");
  audio.setFinishCallback(a, [&](int, const std::string&) { called = true; });
  // An id that names no sound is ignored by stop and setVolume and reads as Stopped, the same
  // state an ended sound has, so callers need not track which ids are still live.
  for (int bad : {AudioEngine::kInvalidId, 0, 9999}) {
    audio.stop(bad);
    audio.setVolume(bad, 0.3f);
    EXPECT_EQ(audio.getState(bad), AudioState::Stopped);
  }
  audio.stop(a);
  // The second stop meets an id whose sound is already gone.
  audio.stop(a);
  EXPECT_EQ(audio.getState(a), AudioState::Stopped);
  EXPECT_EQ(audio.getState(b), AudioState::Playing);
  audio.stopAll();
  EXPECT_EQ(audio.getState(b), AudioState::Stopped);
  EXPECT_EQ(audio.getState(c), AudioState::Stopped);
  // Far beyond the 2.61 s of a, so a callback left behind by stop() would have come due by now.
  now += 3600;
  audio.update();
  engine::MainThreadQueue::instance().drain();
  EXPECT_FALSE(called);
}

TEST_F(AudioEngineTest, MissingAndUnplayableFilesGiveTheInvalidId) {
  // Keeps the expected complaints about bad files below the log threshold. The level is global, so
  // it is put back at the end.
  engine::setLogLevel(engine::LogLevel::Error);
  AudioEngine audio;
  useSilent(audio);
  EXPECT_TRUE(audio.preload("sound/se/gold2.m4a"));
  EXPECT_FALSE(audio.preload("sound/se/none.mp3"));
  // This file exists but its content is no known sound, so preload has to look into the bytes and
  // not just find the file.
  EXPECT_FALSE(audio.preload("sound/se/broken.mp3"));
  EXPECT_EQ(audio.play2d("sound/se/none.mp3"), AudioEngine::kInvalidId);
  EXPECT_EQ(audio.play2d("sound/se/broken.mp3"), AudioEngine::kInvalidId);
  EXPECT_EQ(audio.getState(AudioEngine::kInvalidId), AudioState::Stopped);
  engine::setLogLevel(engine::LogLevel::Info);
}

TEST_F(AudioEngineTest, NoFinishCallbackRunsAfterTheEngineIsGone) {
  // Declared outside the engine's scope, so the reference in the callback would still be valid if
  // it did run.
  bool called = false;
  {
    AudioEngine audio;
    useSilent(audio);
    const int id = audio.play2d("sound/se/gold2.m4a");
    audio.setFinishCallback(id, [&](int, const std::string&) { called = true; });
    now += 10;
    // The 1.5 s sound is over, so this queues its callback. The engine is then destroyed before
    // the drain, which must not run it.
    audio.update();
  }
  engine::MainThreadQueue::instance().drain();
  EXPECT_FALSE(called);
}

// Sets an environment variable for one scope. Declared before the engine, it is destroyed after
// it, so the engine sees the same value for its whole life.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : m_name(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) m_old = old;
    ::setenv(name, value, 1);
  }
  ~EnvGuard() {
    if (m_old)
      ::setenv(m_name, m_old->c_str(), 1);
    else
      ::unsetenv(m_name);
  }

 private:
  // Not copied, so the name must outlive the guard; string literals do.
  const char* m_name;
  // Empty when the variable was not set, which differs from set to an empty string: the first is
  // unset again, the second is restored.
  std::optional<std::string> m_old;
};

TEST_F(AudioEngineTest, DevicePlaysEachFormatWhateverItsName) {
  EnvGuard driver("SDL_AUDIODRIVER", "dummy");
  AudioEngine audio;
  ASSERT_TRUE(audio.useBackend("sdl"));
  EXPECT_STREQ(audio.backendName(), "sdl");
  // One second of WAV under an MP3 name, so the decoder must be chosen by content.
  put("sound/se/wave_01.mp3", wavFile(8000, 8000));
  // Both sounds loop because this backend runs in real time, and a short sound could end before
  // the checks are reached.
  const int mpeg = audio.play2d("sound/se/push.mp3", true);
  const int wav = audio.play2d("sound/se/wave_01.mp3", true, 0.6f);
  ASSERT_NE(mpeg, AudioEngine::kInvalidId);
  ASSERT_NE(wav, AudioEngine::kInvalidId);
  EXPECT_EQ(audio.getState(mpeg), AudioState::Playing);
  audio.setVolume(wav, 0.2f);
  audio.pauseAll();
  EXPECT_EQ(audio.getState(wav), AudioState::Paused);
  audio.resumeAll();
  EXPECT_EQ(audio.getState(wav), AudioState::Playing);
  audio.stop(wav);
  EXPECT_EQ(audio.getState(wav), AudioState::Stopped);
  EXPECT_EQ(audio.getState(mpeg), AudioState::Playing);
  engine::setLogLevel(engine::LogLevel::Error);
  EXPECT_EQ(audio.play2d("sound/se/broken.mp3"), AudioEngine::kInvalidId);
  engine::setLogLevel(engine::LogLevel::Info);
  audio.stopAll();
  EXPECT_EQ(audio.getState(mpeg), AudioState::Stopped);
  const int again = audio.play2d("sound/se/push.mp3", true);
  // end() must stop what still plays, and the id must stay valid to ask about afterwards.
  audio.end();
  EXPECT_EQ(audio.getState(again), AudioState::Stopped);
}

TEST_F(AudioEngineTest, WithoutADeviceTheGamePlaysOnSilently) {
  EnvGuard driver("SDL_AUDIODRIVER", "no-such-driver");
  engine::setLogLevel(engine::LogLevel::Error);
  AudioEngine audio;
  // The call reports the failure but leaves the engine on the silent backend, so the game can go
  // on without handling the error.
  EXPECT_FALSE(audio.useBackend("sdl"));
  EXPECT_STREQ(audio.backendName(), "silent");
  // An empty name leaves the choice to the engine. With no usable driver that choice is silence,
  // and it counts as success.
  EXPECT_TRUE(audio.useBackend(""));
  EXPECT_STREQ(audio.backendName(), "silent");
  const int music = audio.play2d("sound/bgm/ending.mp3");
  EXPECT_NE(music, AudioEngine::kInvalidId);
  EXPECT_EQ(audio.getState(music), AudioState::Playing);  // 100 s on the real clock
  engine::setLogLevel(engine::LogLevel::Info);
}

}  // namespace
