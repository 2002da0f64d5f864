/*
 * Runs the audio manager on the real audio engine, with a silent backend in place of a sound
 * device. Each test gets freshly written WAV files and a clock that moves when the test adds to
 * it, so track ends and pauses are checked without waiting. The fixture installs the backend
 * first; a test then calls start() to create the manager. What the manager does is read from its
 * own answers and from the volumes the backend noted by sound id. Ids grow with each sound, so the
 * last entry of that map belongs to the latest one.
 */
#include "gc/AudioManagerImplement.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SilentAudioBackend.h"
#include "gc/SystemMessage.h"
#include "support/StationTest.h"
#include "support/ZulFixture.h"
#include "zul/MessageSender.h"

namespace {

using gc::AudioManager;

// The silent backend on a hand-stepped clock, remembering the volume each sound last got.
class VolumeBackend : public engine::SilentAudioBackend {
 public:
  // The clock is read through the pointer at each query, so a change to the fixture's time takes
  // effect at once.
  explicit VolumeBackend(const double* now) : SilentAudioBackend([now] { return *now; }) {}
  // The volume is noted before the call goes on, and entries are never erased. The size of the map
  // thus counts the sounds handed to the backend, stopped ones included.
  bool play(int id, const std::string& path, bool loop, float volume) override {
    volumes[id] = volume;
    return SilentAudioBackend::play(id, path, loop, volume);
  }
  void setVolume(int id, float volume) override { volumes[id] = volume; }
  std::map<int, float> volumes;
};

// 8-bit mono PCM silence at 1000 samples a second.
std::string wavOfSeconds(unsigned seconds) {
  // Appends the low bytes of v, lowest first, as RIFF wants them: 1000 in four bytes becomes E8 03
  // 00 00.
  auto le = [](std::string& s, unsigned v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // One sample is one byte, so this is also the length of the data chunk: 2 seconds give 2000
  // bytes.
  const unsigned samples = seconds * 1000;
  std::string fmt;
  // The format chunk in its fixed order: PCM and one channel, then sample rate and bytes per
  // second, then block size and bits per sample. That makes 16 bytes.
  for (unsigned v : {1u, 1u}) le(fmt, v, 2);
  for (unsigned v : {1000u, 1000u}) le(fmt, v, 4);
  for (unsigned v : {1u, 8u}) le(fmt, v, 2);
  std::string body = "WAVEfmt ";
  le(body, fmt.size(), 4);
  body += fmt + "data";
  le(body, samples, 4);
  // Unsigned 8-bit samples rest at 0x80, not at zero.
  body += std::string(samples, static_cast<char>(0x80));
  std::string file = "RIFF";
  // The RIFF size leaves out its own eight header bytes: 36 + 2000 = 2036 for the two-second file.
  le(file, body.size(), 4);
  return file + body;
}

class AudioManagerTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    // The manager is given relative names such as "sound/bgm.wav"; this makes them resolve to the
    // files written below.
    engine::FileUtils::instance().setAssetRoot(stationtest::writableDir());
    EXPECT_TRUE(
        engine::FileUtils::instance().createDirectory(stationtest::writableDir() + "sound"));
    put("sound/bgm.wav", wavOfSeconds(60));
    put("sound/jingle.wav", wavOfSeconds(2));
    put("sound/push.wav", wavOfSeconds(3));
    auto made = std::make_unique<VolumeBackend>(&now);
    // The plain pointer is taken before ownership moves to the engine.
    backend = made.get();
    engine::AudioEngine::instance().useBackend(std::move(made));
  }
  // Engine, queue, asset root and log level are shared by the whole process, so they are put back
  // for the tests that follow.
  void TearDown() override {
    ZulTest::TearDown();
    engine::AudioEngine::instance().end();
    engine::MainThreadQueue::instance().clear();
    engine::FileUtils::instance().setAssetRoot("");
    engine::setLogLevel(engine::LogLevel::Info);
  }
  void put(const std::string& name, const std::string& bytes) {
    std::FILE* f = std::fopen((stationtest::writableDir() + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // Creation by name, as the boot scene does it; a second call is a restart of the program.
  AudioManager& start() {
    // The old manager goes first, so the new one has to take its state from the stored settings.
    // References from an earlier call are dead after this, while the audio engine and its sounds
    // carry on.
    zul::DestroyAllSingletons();
    zul::NewClass<zul::ManagerImp>("gc::AudioManager");
    AudioManager* audio = AudioManager::getReference();
    EXPECT_NE(audio, nullptr);
    return *audio;
  }
  // An id the backend never got makes at() throw, which fails the test instead of reading as
  // volume zero.
  float volumeOf(unsigned int id) { return backend->volumes.at(static_cast<int>(id)); }

  double now = 10.0;
  VolumeBackend* backend = nullptr;
};

TEST_F(AudioManagerTest, FirstStartIsNotMutedAndPlaysAtFullVolume) {
  AudioManager& audio = start();
  EXPECT_FALSE(audio.isMute());
  audio.playMusic("sound/bgm.wav", true);
  EXPECT_TRUE(audio.isPlayMusic());
  const unsigned int push = audio.playSound("sound/push.wav", false, 1.0f);
  EXPECT_TRUE(audio.isPlaySound(push));
  EXPECT_FLOAT_EQ(volumeOf(push), 1.0f);
  EXPECT_FLOAT_EQ(backend->volumes.begin()->second, 1.0f);  // the music
}

TEST_F(AudioManagerTest, MuteStopsEverythingAndOutlivesARestart) {
  AudioManager& audio = start();
  audio.playMusic("sound/bgm.wav", true);
  const unsigned int loop = audio.playSound("sound/push.wav", 2, true, 1.0f);
  audio.setMute(true);
  EXPECT_TRUE(audio.isMute());
  EXPECT_FALSE(audio.isPlayMusic());
  EXPECT_FALSE(audio.isPlaySound(loop));

  audio.playMusic("sound/bgm.wav", true);
  EXPECT_TRUE(audio.isPlayMusic());  // playing, silently
  // The highest id is the music just started, since playMusic returns none.
  const auto silentMusic = static_cast<unsigned int>(backend->volumes.rbegin()->first);
  EXPECT_FLOAT_EQ(volumeOf(silentMusic), 0.0f);

  const std::string storeFile = engine::SettingsStore::instance().filePath();
  // A second store opened on the same file shows that the mute flag was written to disk and is not
  // just held in memory.
  EXPECT_TRUE(engine::SettingsStore(storeFile).getBool("SND_MUTE", false));
  AudioManager& again = start();
  EXPECT_TRUE(again.isMute());
  // This music was started by the previous manager and was still running in the engine.
  EXPECT_FALSE(again.isPlaySound(silentMusic));  // a muted start stops what is left
  EXPECT_FLOAT_EQ(volumeOf(again.playSound("sound/push.wav", false, 1.0f)), 0.0f);
}

TEST_F(AudioManagerTest, UnmuteRestoresFullVolumesButNotTheMusic) {
  AudioManager& audio = start();
  audio.setSoundVolume(0.3f);
  audio.setMusicVolume(0.2f);
  audio.playMusic("sound/bgm.wav", true);
  audio.setMute(true);
  audio.setMute(false);
  EXPECT_FALSE(audio.isMute());
  EXPECT_FALSE(audio.isPlayMusic());
  audio.playMusic("sound/bgm.wav", true);
  // Unmuting sets both volumes to 1 and forgets the 0.2 and 0.3 set before: the sound below gets
  // 0.6 * 1, not 0.6 * 0.3.
  EXPECT_FLOAT_EQ(volumeOf(backend->volumes.rbegin()->first), 1.0f);
  EXPECT_FLOAT_EQ(volumeOf(audio.playSound("sound/push.wav", false, 0.6f)), 0.6f);
}

TEST_F(AudioManagerTest, AChannelReplacesOnlyTheSoundStartedThroughIt) {
  AudioManager& audio = start();
  const unsigned int plain = audio.playSound("sound/push.wav", true, 1.0f);
  const unsigned int first = audio.playSound("sound/push.wav", 3, true, 1.0f);
  const unsigned int other = audio.playSound("sound/push.wav", 4, true, 1.0f);
  EXPECT_TRUE(audio.isPlaySound(plain));  // a fresh channel stopped nothing
  // Channel 3 is taken, so its former sound stops; channel 4 and the sound without a channel play
  // on.
  const unsigned int second = audio.playSound("sound/push.wav", 3, true, 1.0f);
  EXPECT_NE(second, first);
  EXPECT_FALSE(audio.isPlaySound(first));
  for (unsigned int id : {plain, other, second}) EXPECT_TRUE(audio.isPlaySound(id));

  // Channel numbers out of range are refused with the invalid id, and no running sound is touched.
  for (int channel : {-1, 10, 1000}) {
    SCOPED_TRACE(channel);
    EXPECT_EQ(audio.playSound("sound/push.wav", channel, false, 1.0f), AudioManager::kInvalidSound);
  }
  for (unsigned int id : {plain, other, second}) EXPECT_TRUE(audio.isPlaySound(id));
  // The four are plain, first, other and second; the replaced one keeps its entry.
  EXPECT_EQ(backend->volumes.size(), 4u);  // the refused calls started nothing
}

TEST_F(AudioManagerTest, PlayMusicTwiceKeepsBothAndStopMusicStopsTheLatest) {
  AudioManager& audio = start();
  audio.playMusic("sound/bgm.wav", true);
  const int firstMusic = backend->volumes.rbegin()->first;
  audio.playMusic("sound/bgm.wav", true);
  audio.stopMusic();
  EXPECT_FALSE(audio.isPlayMusic());
  // The manager remembers just the latest music, so the earlier one loops on and can be reached by
  // its id alone.
  EXPECT_TRUE(audio.isPlaySound(static_cast<unsigned int>(firstMusic)));
  audio.stopMusic();  // again: harmless
}

TEST_F(AudioManagerTest, SoundVolumeScalesOnlyLaterSoundsAndMusicVolumeActsAtOnce) {
  AudioManager& audio = start();
  audio.playMusic("sound/bgm.wav", true);
  const int music = backend->volumes.rbegin()->first;
  const unsigned int before = audio.playSound("sound/push.wav", true, 0.8f);
  audio.setSoundVolume(0.5f);
  // The sound volume is multiplied in when a sound starts: 0.6 * 0.5 = 0.3, with or without a
  // channel. The sound already running keeps its 0.8.
  EXPECT_FLOAT_EQ(volumeOf(audio.playSound("sound/push.wav", false, 0.6f)), 0.3f);
  EXPECT_FLOAT_EQ(volumeOf(audio.playSound("sound/push.wav", 0, false, 0.6f)), 0.3f);
  EXPECT_FLOAT_EQ(volumeOf(before), 0.8f);
  audio.setMusicVolume(0.4f);
  EXPECT_FLOAT_EQ(backend->volumes.at(music), 0.4f);
  EXPECT_FLOAT_EQ(volumeOf(before), 0.8f);
}

TEST_F(AudioManagerTest, MusicStopsPlayingWhenTheTrackEnds) {
  AudioManager& audio = start();
  audio.playMusic("sound/jingle.wav", false);
  // The jingle lasts 2 seconds: it still plays at 1.9 and is over at 2.1. Looped, it outlasts any
  // time.
  now += 1.9;
  EXPECT_TRUE(audio.isPlayMusic());
  now += 0.2;
  EXPECT_FALSE(audio.isPlayMusic());
  audio.playMusic("sound/jingle.wav", true);
  now += 100;
  EXPECT_TRUE(audio.isPlayMusic());
}

TEST_F(AudioManagerTest, BackgroundPausesAllAudioAndForegroundResumesIt) {
  AudioManager& audio = start();
  audio.playMusic("sound/jingle.wav", false);
  const unsigned int push = audio.playSound("sound/push.wav", 1, false, 1.0f);
  now += 1.0;
  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysBackground());
  EXPECT_FALSE(audio.isPlayMusic());
  EXPECT_FALSE(audio.isPlaySound(push));
  now += 3600;
  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysForeground());
  EXPECT_TRUE(audio.isPlayMusic());  // the hour away did not count
  EXPECT_TRUE(audio.isPlaySound(push));
  // Without the pause, 1.0 + 1.5 = 2.5 seconds have been played: past the end of the 2-second
  // jingle, but within the 3-second push sound.
  now += 1.5;
  EXPECT_FALSE(audio.isPlayMusic());
  EXPECT_TRUE(audio.isPlaySound(push));
}

TEST_F(AudioManagerTest, InvalidAndUnplayableSoundsAreHarmless) {
  AudioManager& audio = start();
  EXPECT_FALSE(audio.isPlayMusic());  // nothing started yet
  const unsigned int missing = audio.playSound("sound/none.wav", 5, false, 1.0f);
  EXPECT_EQ(missing, AudioManager::kInvalidSound);
  // The same channel again, because the failed first try must not leave it holding something the
  // second one trips over.
  EXPECT_EQ(audio.playSound("sound/none.wav", 5, false, 1.0f), AudioManager::kInvalidSound);
  // The failed id, zero and a number never handed out must all pass through stopSound and read as
  // not playing.
  for (unsigned int id : {missing, 0u, 12345u}) {
    audio.stopSound(id);
    EXPECT_FALSE(audio.isPlaySound(id));
  }
  audio.playMusic("sound/none.wav", true);
  EXPECT_FALSE(audio.isPlayMusic());
  // With no music running, both calls must cope with having nothing to act on.
  audio.setMusicVolume(0.5f);
  audio.stopMusic();
}

}  // namespace
