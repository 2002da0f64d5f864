// Path network fuzzing: file bytes that must be refused or loaded safely, and small networks
// built from the input on which the fast route table must equal the depth-first reference
// bit for bit, and along which a walker must stay inside the points.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "zul/PassData.h"
#include "zul/PassMoveSystem.h"

namespace {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  float coordinate() {
    const std::uint8_t kind = byte();
    if (kind < 240) return static_cast<float>(static_cast<std::int8_t>(byte())) / 4.0f;
    float raw;  // any bit pattern now and then: huge, tiny, infinite, not a number
    const std::uint32_t bits = static_cast<std::uint32_t>(byte()) | (byte() << 8) | (byte() << 16) |
                               (static_cast<std::uint32_t>(byte()) << 24);
    std::memcpy(&raw, &bits, sizeof raw);
    return raw;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

void checkFile(const std::uint8_t* data, std::size_t size) {
  zul::PassData d;
  const std::size_t split = size > 0 ? data[0] * zul::PassPoint::kRecordSize / 16 : 0;
  const std::size_t pointSize = split < size ? split : size;
  if (!d.load(data, pointSize, data + pointSize, size - pointSize)) return;
  zul::PassMoveSystem m;
  m.passData = &d;
  m.RouteSearch(0, static_cast<short>(d.getPointNum() - 1));
  for (int i = 0; i < 64 && m.RouteFuzzyMove(m.targetPos, 1); ++i) {
  }
}

void checkNetwork(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const int n = 1 + in.byte() % 24;
  zul::PassData fast;
  for (int i = 0; i < n; ++i) {
    const float x = in.coordinate(), y = in.coordinate(), z = in.coordinate();
    fast.addPosition({x, y, z}, 0.2f);
  }
  for (int i = 0; i < n; ++i) {
    const int links = in.byte() % 5;
    for (int k = 0; k < links; ++k) fast.addLink(i, in.byte() % n);
  }
  zul::PassData reference = fast;
  std::atomic<float> percent{0.0f};
  reference.renewalReference(percent);
  for (unsigned threads : {1u, 3u}) {
    fast.renewal(percent, threads);
    if (fast.saveTable() != reference.saveTable()) __builtin_trap();
  }
  zul::PassMoveSystem m;
  m.passData = &fast;
  m.RouteSearch(static_cast<short>(in.byte() % n), static_cast<short>(in.byte() % n));
  for (int i = 0; i < 4 * n && m.RouteFuzzyMove(m.targetPos, in.byte() % 3); ++i) {
    if (m.nowNo < 0 || m.nowNo >= n) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  checkFile(data, size);
  checkNetwork(data, size);
  return 0;
}
