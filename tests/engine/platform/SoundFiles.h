/// @file Small sound files made in memory for the audio tests: silent WAV, MPEG audio frames and
/// Ogg pages with just the headers the length probe reads.
#pragma once

#include <cstdint>
#include <string>

namespace stationtest {

inline void putLe(std::string& s, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>(i < 8 ? (v >> (8 * i)) & 0xFF : 0);
}

/// 8-bit mono PCM silence, with an optional chunk before the data.
inline std::string wavFile(uint32_t rate, uint32_t samples, bool listChunk = false,
                           bool openSize = false) {
  std::string fmt;
  putLe(fmt, 1, 2);     // PCM
  putLe(fmt, 1, 2);     // mono
  putLe(fmt, rate, 4);  // sample rate
  putLe(fmt, rate, 4);  // byte rate
  putLe(fmt, 1, 2);     // block align
  putLe(fmt, 8, 2);     // bits
  std::string body = "WAVEfmt ";
  putLe(body, fmt.size(), 4);
  body += fmt;
  if (listChunk) {
    body += "LIST";
    putLe(body, 3, 4);
    body += std::string("abc\0", 4);  // odd size, padded
  }
  body += "data";
  putLe(body, openSize ? 0xFFFFFFFFu : samples, 4);
  body += std::string(samples, static_cast<char>(0x80));
  std::string file = "RIFF";
  putLe(file, body.size(), 4);
  return file + body;
}

/// MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz (417 bytes each) or MPEG-2 layer III at
/// 64 kbit/s and 22.05 kHz (208 bytes each), with silent payloads.
inline std::string mpegFrames(int frames, bool mpeg2 = false, bool id3 = false,
                              bool summaryFrame = false) {
  std::string out;
  if (id3) {
    out += "ID3";
    out += std::string("\x04\x00\x00\x00\x00\x01\x00", 7);  // body of 128 bytes
    out += std::string(128, '\0');
  }
  const std::string header =
      mpeg2 ? std::string("\xFF\xF3\x80\xC0", 4) : std::string("\xFF\xFB\x90\xC0", 4);
  const size_t length = mpeg2 ? 208 : 417;
  const int sideInfo = mpeg2 ? 9 : 17;  // mono
  for (int i = 0; i < frames + (summaryFrame ? 1 : 0); ++i) {
    std::string frame = header + std::string(length - 4, '\0');
    if (summaryFrame && i == 0) frame.replace(4 + sideInfo, 4, "Info");
    out += frame;
  }
  return out;
}

inline std::string oggPage(int64_t granule, uint32_t serial, uint32_t sequence,
                           const std::string& packet) {
  std::string p("OggS\0\0", 6);
  putLe(p, static_cast<uint64_t>(granule), 8);
  putLe(p, serial, 4);
  putLe(p, sequence, 4);
  putLe(p, 0, 4);  // the probe does not check the CRC
  const size_t segments = packet.size() / 255 + 1;
  p += static_cast<char>(segments);
  for (size_t i = 0; i + 1 < segments; ++i) p += static_cast<char>(255);
  p += static_cast<char>(packet.size() % 255);
  return p + packet;
}

/// An Ogg Vorbis stream at rate whose last page ends at lastGranule, followed by a page on which
/// no packet ends, or an Opus stream with the given pre-skip.
inline std::string oggFile(uint32_t rate, int64_t lastGranule, bool opus = false,
                           uint16_t preSkip = 0) {
  std::string head;
  if (opus) {
    head = "OpusHead";
    head += '\x01';
    head += '\x01';
    putLe(head, preSkip, 2);
    putLe(head, rate, 4);
    putLe(head, 0, 3);
  } else {
    head = "\x01vorbis";
    putLe(head, 0, 4);
    head += '\x01';
    putLe(head, rate, 4);
    putLe(head, 0, 12);
    head += '\xB8';
    head += '\x01';
  }
  const uint32_t serial = 0x1234;
  return oggPage(0, serial, 0, head) + oggPage(lastGranule / 2, serial, 1, std::string(300, 'x')) +
         oggPage(lastGranule, serial, 2, std::string(100, 'y')) +
         oggPage(-1, serial, 3, std::string(255, 'z'));
}

}  // namespace stationtest
