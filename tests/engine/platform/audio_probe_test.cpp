/*
 * Feeds generated byte strings straight to the audio probe and checks the format and length it
 * reads from them, or that it refuses them.
 */
#include "engine/platform/AudioProbe.h"

#include <gtest/gtest.h>

#include "SoundFiles.h"

namespace {

using engine::AudioFormat;
using namespace stationtest;

TEST(AudioProbe, TellsFormatAndLengthFromTheContent) {
  // Lengths follow from sample counts: 12000 / 8000 = 1.5 s. An open data size falls back to the
  // bytes present, the extra summary frame is not counted, and Opus gives (96312 - 312) / 48000 =
  // 2 s whatever rate its header names.
  const struct {
    const char* what;
    std::string bytes;
    AudioFormat format;
    double seconds;
  } cases[] = {
      {"wav", wavFile(8000, 12000), AudioFormat::Wav, 1.5},
      {"wav with a padded chunk first", wavFile(8000, 12000, true), AudioFormat::Wav, 1.5},
      {"wav with an open data size", wavFile(1000, 500, false, true), AudioFormat::Wav, 0.5},
      {"mpeg-1 layer III", mpegFrames(100), AudioFormat::Mp3, 100 * 1152 / 44100.0},
      {"tagged, with a summary frame", mpegFrames(50, false, true, true), AudioFormat::Mp3,
       50 * 1152 / 44100.0},
      {"mpeg-2 layer III", mpegFrames(30, true), AudioFormat::Mp3, 30 * 576 / 22050.0},
      {"ogg vorbis", oggFile(44100, 132300), AudioFormat::Ogg, 3.0},
      {"ogg opus", oggFile(44100, 96000 + 312, true, 312), AudioFormat::Ogg, 2.0},
  };
  for (const auto& c : cases) {
    const auto r = engine::probeAudio(c.bytes);
    EXPECT_EQ(r.format, c.format) << c.what;
    EXPECT_NEAR(r.seconds, c.seconds, 1e-9) << c.what;
  }
}

TEST(AudioProbe, RefusesWhatIsNoSoundItPlays) {
  // The lone MPEG header announces a 417-byte frame, but the 604-byte input holds only filler at
  // that offset. The tag claims 127 * 128 + 127 = 16383 bytes in a 10-byte file.
  const std::string cases[] = {
      std::string(),
      std::string("\0\0\0\x20"
                  "ftypM4A ",
                  12),  // AAC in an MP4 box: nothing here decodes it
      "plain text that is no sound",
      std::string("\xFF\xFB\x90\xC0", 4) + std::string(600, 'q'),  // one sync word, no second frame
      std::string("ID3\x04\x00\x00\x00\x00\x7F\x7F", 10),          // a tag longer than the file
  };
  for (const auto& bytes : cases)
    EXPECT_EQ(engine::probeAudio(bytes).format, AudioFormat::Unknown) << bytes;
}

}  // namespace
