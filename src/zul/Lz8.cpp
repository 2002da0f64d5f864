/// @file The LZ codec.
#include "zul/Lz8.h"

#include <cstring>
#include <memory>

namespace zul {

// Turns bytes into groups of literals and matches, and back. Lz8Press feeds the look-ahead byte by
// byte; once it holds 65, encodeItem searches the chains, writes the item's bytes, then its flag,
// and shifts the window. Item bytes must come before putFlag, because the eighth flag reserves the
// next flag byte at writePos. Lz8Expand needs no chains, since it copies from its own output.
void FlagBuff::init(unsigned char* buffer) {
  flagPos = buffer;
  writePos = buffer + 1;
  bitCount = 0;
}

void FlagBuff::putFlag(bool bit) {
  // Cleared only when its first flag arrives, so the byte reserved after a full group stays
  // unwritten if the input ends there.
  if (bitCount == 0) *flagPos = 0;
  if (bit) *flagPos |= static_cast<unsigned char>(0x80u >> bitCount);
  if (++bitCount == 8) {
    flagPos = writePos++;
    bitCount = 0;
  }
}

unsigned char* FlagBuff::flush() {
  // In a partial group the stream ends at writePos; after a full one it ends at the reserved flag
  // byte, which flagPos already marks.
  if (bitCount != 0) {
    flagPos = writePos++;
    bitCount = 0;
  }
  return flagPos;
}

void PressCue::init(const unsigned char* input, std::uint32_t size) {
  window = input;
  end = input + size;
  pos = 0;
  count = 0;
  std::memset(heads, 0xFF, sizeof heads);
  base = 0;
}

// The last input byte has no second byte; it is chained as if followed by 0. Nothing searches
// after it, so the made-up key is never looked at. Any other position reads its real second byte,
// even one not yet fed into the look-ahead.
std::uint16_t PressCue::keyAt(std::uint32_t p) const {
  std::uint32_t second = window + p + 1 < end ? window[p + 1] : 0;
  return static_cast<std::uint16_t>(window[p] + 256u * second);
}

std::uint32_t PressCue::getLength(std::uint32_t p) const {
  std::uint32_t length = 0;
  while (length < count && window[p + length] == window[pos + length]) ++length;
  return length;
}

std::uint32_t PressCue::search(int* offset) const {
  if (count < 2) return 0;
  std::uint32_t best = 0;
  for (std::uint16_t node = heads[keyAt(pos)]; node != kNone; node = older[node]) {
    // Turns a ring slot back into a window position: with base 2000, node 10 is (10 + 2048 - 2000)
    // % 2048 = 58.
    std::uint32_t p = (node + 2048u - base) % 2048u;
    std::uint32_t length = getLength(p);
    // The strict comparison keeps the nearest of equally long matches, as the chain runs newest
    // first.
    if (length > best) {
      best = length;
      *offset = static_cast<int>(p) - static_cast<int>(pos);
      if (length >= count) break;
    }
  }
  return best;
}

void PressCue::shift(std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint16_t node = nodeOf(pos);
    std::uint16_t key = keyAt(pos);
    older[node] = heads[key];
    newer[node] = kNone;
    if (heads[key] != kNone) newer[heads[key]] = node;
    heads[key] = node;
    ++pos;
    --count;
  }
  // pos can reach 1024 + 65 = 1089 before trimming, still below 2048, so no two live positions
  // share a node.
  while (pos > kWindow) {
    std::uint16_t node = nodeOf(0);
    if (newer[node] != kNone) {
      older[newer[node]] = kNone;
    } else {
      heads[window[0] + 256u * window[1]] = kNone;
    }
    ++window;
    --pos;
    base = (base + 1) % 2048;
  }
}

namespace {

void encodeItem(PressCue& cue, FlagBuff& out) {
  int offset = 0;
  std::uint32_t length = cue.search(&offset);
  if (length >= 2) {
    // Offset -5 with length 10 gives distance 1019, stored as bytes 251 and 8 * 4 + 3 = 35;
    // Lz8Expand gets back 1024 - 1019 = 5. Offset -1024 is stored as 0.
    unsigned distance = static_cast<unsigned>(offset) & 1023u;  // offset is -1 .. -1024
    out.put(static_cast<unsigned char>(distance & 0xFF));
    out.put(static_cast<unsigned char>(((length - 2) * 4 + (distance >> 8)) & 0xFF));
    out.putFlag(false);
    cue.shift(length);
  } else {
    out.put(cue.window[cue.pos]);
    out.putFlag(true);
    cue.shift(1);
  }
}

}  // namespace

std::uint32_t Lz8Press(unsigned char* out, const unsigned char* in, std::uint32_t size) {
  if (size == 0) return 0;
  // About 136 KB of chains: kept off the stack.
  auto cue = std::make_unique<PressCue>();
  FlagBuff flags;
  flags.init(out);
  cue->init(in, size);
  for (std::uint32_t i = 0; i < size; ++i) {
    cue->add();
    if (cue->count == PressCue::kMaxLength) encodeItem(*cue, flags);
  }
  while (cue->count > 0) encodeItem(*cue, flags);
  return static_cast<std::uint32_t>(flags.flush() - out);
}

unsigned char* Lz8Expand(unsigned char* out, std::uint32_t capacity, const unsigned char* in,
                         std::uint32_t size) {
  std::uint32_t read = 0;
  std::uint32_t written = 0;
  while (read < size) {
    const unsigned flags = in[read++];
    for (int bit = 7; bit >= 0; --bit) {
      if (read >= size) return nullptr;  // a flag byte with no item after it
      if (flags & (1u << bit)) {
        if (written >= capacity) return nullptr;
        out[written++] = in[read++];
      } else {
        if (size - read < 2) return nullptr;
        const std::uint32_t field = in[read] + 256u * (in[read + 1] & 3u);
        const std::uint32_t length = (in[read + 1] >> 2) + 2u;
        const std::uint32_t back = PressCue::kWindow - field;
        read += 2;
        // written never exceeds capacity, so the subtraction cannot wrap.
        if (back > written || length > capacity - written) return nullptr;
        for (std::uint32_t i = 0; i < length; ++i, ++written) out[written] = out[written - back];
      }
      if (read == size) return out + written;
    }
  }
  return out + written;
}

}  // namespace zul
