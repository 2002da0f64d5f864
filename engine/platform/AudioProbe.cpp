/// @file Sound file format and playing time from the headers.
#include "engine/platform/AudioProbe.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Finds a sound's format and playing time from its bytes without decoding the audio. probeAudio()
// chooses by the leading tags: WAV, Ogg, or MPEG frames after an optional ID3v2 tag; it returns a
// default result when none fits. For WAV and Ogg, seconds stays -1 when the headers do not give a
// time. The little-endian readers build numbers byte by byte, so alignment and the machine's byte
// order do not matter, but they check no bounds: the caller must know the bytes are there.
uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
int64_t le64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return static_cast<int64_t>(v);
}

// The range is tested before the comparison, so callers may pass an offset beyond the end and
// simply get false.
bool startsWith(const unsigned char* data, size_t size, size_t at, const char* tag) {
  const size_t n = std::strlen(tag);
  return at + n <= size && std::memcmp(data + at, tag, n) == 0;
}

// ---- WAV ----

AudioProbeResult probeWav(const unsigned char* d, size_t size) {
  AudioProbeResult r{AudioFormat::Wav, -1.0};
  uint32_t byteRate = 0;
  // Chunks start after the 12 bytes of "RIFF", size and "WAVE".
  size_t at = 12;
  while (at + 8 <= size) {
    const uint32_t len = le32(d + at + 4);
    const size_t body = at + 8;
    if (startsWith(d, size, at, "fmt ") && body + 12 <= size) {
      byteRate = le32(d + body + 8);
    } else if (startsWith(d, size, at, "data")) {
      // A stream writer may leave the size open; what is there is what plays.
      const size_t available = size - body;
      const size_t bytes = len > available ? available : len;
      // Needs the "fmt " chunk to come before the data; otherwise the rate is still 0 and the time
      // stays -1. 176400 bytes at 88200 a second give 2 seconds.
      if (byteRate > 0) r.seconds = double(bytes) / byteRate;
      return r;
    }
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at = body + len + (len & 1);
  }
  return r;
}

// ---- Ogg ----

constexpr size_t kOggHeader = 27;

AudioProbeResult probeOgg(const unsigned char* d, size_t size) {
  AudioProbeResult r{AudioFormat::Ogg, -1.0};
  if (size < kOggHeader) return r;
  const uint32_t serial = le32(d + 14);
  // Byte 26 counts the entries of the segment table that follows the header, one byte each; the
  // first packet begins after them.
  const size_t first = kOggHeader + d[26];
  double rate = 0;
  int64_t preSkip = 0;
  if (startsWith(d, size, first, "\x01vorbis") && first + 16 <= size) {
    rate = le32(d + first + 12);
  } else if (startsWith(d, size, first, "OpusHead") && first + 12 <= size) {
    rate = 48000;  // Opus positions always count at 48 kHz
    preSkip = le16(d + first + 10);
  }
  if (rate <= 0) return r;
  // Searches backwards for the last page of the first stream, whose position marks the end of the
  // sound. The search starts where a whole header still fits: with 1000 bytes, at 973. Pages with
  // another serial are passed over.
  for (size_t at = size - kOggHeader + 1; at-- > 0;) {
    if (!startsWith(d, size, at, "OggS") || d[at + 4] != 0 || le32(d + at + 14) != serial) continue;
    const int64_t granule = le64(d + at + 6);
    if (granule < 0) continue;  // -1: no packet ends on this page
    // The Opus pre-skip is not heard, so it comes off: (48312 - 312) / 48000 is 1 second.
    r.seconds = double(granule > preSkip ? granule - preSkip : 0) / rate;
    return r;
  }
  return r;
}

// ---- MPEG audio ----

struct MpegFrame {
  size_t length = 0;
  int samples = 0;
  int sampleRate = 0;
  int sideInfo = 0;
};

bool readMpegFrame(const unsigned char* p, size_t left, MpegFrame& f) {
  if (left < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
  const int version = (p[1] >> 3) & 3;      // 0: 2.5, 2: 2, 3: 1
  const int layer = 4 - ((p[1] >> 1) & 3);  // 1..3; 4 is reserved
  const int bitrateIndex = p[2] >> 4;
  const int rateIndex = (p[2] >> 2) & 3;
  // These values are reserved or give no computable length. Refusing them also keeps the table
  // lookups below within bounds.
  if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
    return false;
  static const int kBitrates[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static const int kRates[3] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const int bitrate = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000;
  // The table holds the MPEG-1 rates; version 2 halves them and 2.5 quarters them: 44100, 22050,
  // 11025.
  const int rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  const int padding = (p[2] >> 1) & 1;
  const bool mono = (p[3] >> 6) == 3;
  if (layer == 1) {
    f.length = size_t((12 * bitrate / rate + padding) * 4);
    f.samples = 384;
  } else if (layer == 2 || mpeg1) {
    // The division drops the fraction, and the padding bit makes up for it: 128000 bits a second
    // at 44100 Hz gives 417 bytes, or 418 with padding.
    f.length = size_t(144 * bitrate / rate + padding);
    f.samples = 1152;
  } else {
    f.length = size_t(72 * bitrate / rate + padding);
    f.samples = 576;
  }
  f.sampleRate = rate;
  f.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  // probeMpeg() advances by this length, so it must not be zero.
  return f.length >= 4;
}

size_t id3v2Size(const unsigned char* d, size_t size) {
  if (!startsWith(d, size, 0, "ID3") || size < 10) return 0;
  // Each size byte carries 7 bits: 0, 0, 2, 1 means 2 * 128 + 1 = 257, and 267 with the tag's
  // header. The result may exceed the file, which looksLikeMpeg() checks.
  const size_t body = size_t(d[6] & 0x7F) << 21 | size_t(d[7] & 0x7F) << 14 |
                      size_t(d[8] & 0x7F) << 7 | (d[9] & 0x7F);
  const size_t footer = (d[5] & 0x10) ? 10 : 0;
  return 10 + body + footer;
}

bool looksLikeMpeg(const unsigned char* d, size_t size, size_t start) {
  MpegFrame f;
  if (start >= size || !readMpegFrame(d + start, size - start, f)) return false;
  // Without a tag, a second frame where the first one ends keeps random bytes from passing.
  const size_t next = start + f.length;
  MpegFrame g;
  return start > 0 || next >= size || readMpegFrame(d + next, size - next, g);
}

AudioProbeResult probeMpeg(const unsigned char* d, size_t size, size_t start) {
  AudioProbeResult r{AudioFormat::Mp3, -1.0};
  double seconds = 0;
  bool first = true;
  MpegFrame f;
  for (size_t at = start; at < size && readMpegFrame(d + at, size - at, f);
       at += f.length, first = false) {
    // An encoder's summary frame ("Xing", "Info", "VBRI") carries no sound.
    const bool summary = first && (startsWith(d, size, at + 4 + f.sideInfo, "Xing") ||
                                   startsWith(d, size, at + 4 + f.sideInfo, "Info") ||
                                   startsWith(d, size, at + 36, "VBRI"));
    if (!summary) seconds += double(f.samples) / f.sampleRate;
  }
  r.seconds = seconds;
  return r;
}

}  // namespace

AudioProbeResult probeAudio(const unsigned char* data, size_t size) {
  if (startsWith(data, size, 0, "RIFF") && startsWith(data, size, 8, "WAVE"))
    return probeWav(data, size);
  if (startsWith(data, size, 0, "OggS")) return probeOgg(data, size);
  const size_t tag = id3v2Size(data, size);
  if (looksLikeMpeg(data, size, tag)) return probeMpeg(data, size, tag);
  return {};
}

}  // namespace engine
