/// @file The path network's point list and its points-file layout.
#include "zul/PassPoint.h"

#include <cmath>
#include <new>

#include "engine/base/Assert.h"
#include "zul/LittleEndian.h"

namespace zul {

namespace {

bool isLinkSlot(int k) { return k >= 0 && k < PASS_POINTDATA::kLinkMax; }

/// Point numbers are the caller's own, handed out by addPosition: one outside the list is a
/// mistake of the calling code, and the call is refused.
bool isPoint(int no, int count) {
  const bool inside = no >= 0 && no < count;
  ENGINE_ASSERT(inside, "a point number names a point of the list");
  return inside;
}

// Byte offsets of the points-file record.
constexpr std::size_t kOffRadius = 0;
constexpr std::size_t kOffPos = 4;
constexpr std::size_t kOffLinkNum = 16;
// Ten 16-bit links fill bytes 18 to 37; two bytes of padding at 38 bring the 4-byte costs to
// offset 40.
constexpr std::size_t kOffLink = 18;
constexpr std::size_t kOffLinkCost = 40;
constexpr std::size_t kOffLinkStatus = 80;
constexpr std::size_t kOffAttribute = 120;
constexpr std::size_t kOffInArea = 124;
constexpr std::size_t kOffTag = 128;
constexpr std::size_t kOffTag2 = 132;

void encodeRecord(const PASS_POINTDATA& p, std::uint8_t* out) {
  le::putF32(out + kOffRadius, p.radius);
  le::putF32(out + kOffPos, p.pos.x);
  le::putF32(out + kOffPos + 4, p.pos.y);
  le::putF32(out + kOffPos + 8, p.pos.z);
  le::putU16(out + kOffLinkNum, p.linkNum);
  // Every slot is written, including those at or beyond linkNum, so a decoded record gets its
  // unused slots back unchanged.
  for (int k = 0; k < PASS_POINTDATA::kLinkMax; ++k) {
    le::putU16(out + kOffLink + 2 * k, static_cast<std::uint16_t>(p.link[k]));
    le::putF32(out + kOffLinkCost + 4 * k, p.linkCost[k]);
    le::putU32(out + kOffLinkStatus + 4 * k, p.linkStatus[k]);
  }
  // This is the padding at bytes 38 and 39, written as zero whatever p.padding holds.
  le::putU16(out + kOffLink + 20, 0);
  le::putU32(out + kOffAttribute, static_cast<std::uint32_t>(p.attribute));
  le::putU32(out + kOffInArea, p.inArea);
  le::putU32(out + kOffTag, static_cast<std::uint32_t>(p.tag));
  le::putU32(out + kOffTag2, static_cast<std::uint32_t>(p.tag2));
}

void decodeRecord(const std::uint8_t* in, PASS_POINTDATA& p) {
  p.radius = le::getF32(in + kOffRadius);
  p.pos = math::Vector3{le::getF32(in + kOffPos), le::getF32(in + kOffPos + 4),
                        le::getF32(in + kOffPos + 8)};
  p.linkNum = le::getU16(in + kOffLinkNum);
  for (int k = 0; k < PASS_POINTDATA::kLinkMax; ++k) {
    // The signed cast turns a stored 0xFFFF into -1, the "no point" value that isSound accepts.
    p.link[k] = static_cast<std::int16_t>(le::getU16(in + kOffLink + 2 * k));
    p.linkCost[k] = le::getF32(in + kOffLinkCost + 4 * k);
    p.linkStatus[k] = le::getU32(in + kOffLinkStatus + 4 * k);
  }
  p.padding = 0;
  p.attribute = static_cast<std::int32_t>(le::getU32(in + kOffAttribute));
  p.inArea = le::getU32(in + kOffInArea);
  p.tag = static_cast<std::int32_t>(le::getU32(in + kOffTag));
  p.tag2 = static_cast<std::int32_t>(le::getU32(in + kOffTag2));
}

// count is the number of records in the same file, so a link may name a point that comes later in
// it. Slots from linkNum on are not looked at.
bool isSound(const PASS_POINTDATA& p, int count) {
  if (!std::isfinite(p.radius) || !std::isfinite(p.pos.x) || !std::isfinite(p.pos.y) ||
      !std::isfinite(p.pos.z)) {
    return false;
  }
  // This has to come before the loop: linkNum is 16 bits read from the file and would otherwise
  // index past the link array.
  if (p.linkNum > PASS_POINTDATA::kLinkMax) return false;
  for (int k = 0; k < p.linkNum; ++k) {
    // -1 is "no point": the route search ends the point's links there, so such a file works.
    if (p.link[k] < -1 || p.link[k] >= count) return false;
  }
  return true;
}

}  // namespace

float PassDistance(const math::Vector3& a, const math::Vector3& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Only capacity is reserved; the list stays empty and addPosition numbers its points from 0 again.
// The test on n keeps a negative value from becoming a huge size in the cast.
void PassPoint::create(int n) {
  m_points.clear();
  if (n > 0) m_points.reserve(static_cast<std::size_t>(n));
}

short PassPoint::addPosition(math::Vector3 pos, float radius) {
  PASS_POINTDATA p;
  p.pos = pos;
  p.radius = radius;
  m_points.push_back(p);
  return static_cast<short>(m_points.size() - 1);
}

// Costs of links to and from the moved point still hold the old distances until renewal runs.
void PassPoint::setPosition(int no, math::Vector3 pos, float radius) {
  if (!isPoint(no, getPointNum())) return;
  m_points[no].pos = pos;
  m_points[no].radius = radius;
}

// Adds one direction only; PassData::setLink calls it twice for a two-way link. A link already
// present is not added again, and the new slot's cost is not set here: renewal computes it.
void PassPoint::addLink(int no, int link) {
  if (!isPoint(no, getPointNum()) || !isPoint(link, getPointNum())) return;
  PASS_POINTDATA& p = m_points[no];
  for (int k = 0; k < p.linkNum; ++k) {
    if (p.link[k] == link) return;
  }
  // An eleventh link is dropped: the record has room for ten.
  if (p.linkNum >= PASS_POINTDATA::kLinkMax) return;
  p.link[p.linkNum++] = static_cast<std::int16_t>(link);
}

// A cost set here lasts until the next renewal, which overwrites it with the distance if the slot
// is in use and its link names a point of the list.
void PassPoint::setLinkCost(int no, int k, float cost) {
  if (isPoint(no, getPointNum()) && isLinkSlot(k)) m_points[no].linkCost[k] = cost;
}

void PassPoint::setLinkStatus(int no, int k, unsigned bits, bool on) {
  if (!isPoint(no, getPointNum()) || !isLinkSlot(k)) return;
  std::uint32_t& status = m_points[no].linkStatus[k];
  // Only the given bits change: with status 5 and bits 3, switching on gives 7 and switching off
  // gives 4.
  status = on ? (status | bits) : (status & ~bits);
}

void PassPoint::setAttribute(int no, int attribute) {
  if (isPoint(no, getPointNum())) m_points[no].attribute = attribute;
}
void PassPoint::setInArea(int no, unsigned inArea) {
  if (isPoint(no, getPointNum())) m_points[no].inArea = inArea;
}
void PassPoint::setTag(int no, int tag) {
  if (isPoint(no, getPointNum())) m_points[no].tag = tag;
}
void PassPoint::setTag2(int no, int tag2) {
  if (isPoint(no, getPointNum())) m_points[no].tag2 = tag2;
}

// 0xFFFF means no link; a used slot that holds -1 reads the same way after the cast.
unsigned short PassPoint::getLinkNo(int no, int k) const {
  if (!isPoint(no, getPointNum())) return 0xFFFF;
  const PASS_POINTDATA& p = m_points[no];
  if (k < 0 || k >= p.linkNum) return 0xFFFF;
  return static_cast<unsigned short>(p.link[k]);
}

float PassPoint::getLinkCost(int no, int k) const {
  if (!isPoint(no, getPointNum())) return -1.0f;
  const PASS_POINTDATA& p = m_points[no];
  // The bound is linkNum, not kLinkMax, so a cost that setLinkCost stored in an unused slot reads
  // as -1 until a link fills that slot.
  if (k < 0 || k >= p.linkNum) return -1.0f;
  return p.linkCost[k];
}

// The number is not checked here or in isInRadius; callers must pass a valid one, as
// PassMoveSystem::step does by testing nowNo first.
float PassPoint::getLength(int no, const math::Vector3& pos) const {
  return PassDistance(m_points[no].pos, pos);
}

bool PassPoint::isInRadius(int no, const math::Vector3& pos) const {
  // The comparison is strict: at distance 5 from a point of radius 5 the position is outside, and
  // a radius of 0 contains nothing.
  return getLength(no, pos) < m_points[no].radius;
}

// Sets each link's cost to the straight distance between the current positions, so it must run
// after points move or links are added and before routes are computed. PassData's renewal calls it
// before copying the costs into its graph.
void PassPoint::renewal() {
  const int count = getPointNum();
  for (PASS_POINTDATA& p : m_points) {
    for (int k = 0; k < p.linkNum && k < PASS_POINTDATA::kLinkMax; ++k) {
      const int to = p.link[k];
      // A link outside the list (only a caller's mistake can make one) keeps its cost.
      if (to < 0 || to >= count) continue;
      p.linkCost[k] = PassDistance(p.pos, m_points[to].pos);
    }
  }
}

std::vector<std::uint8_t> PassPoint::savePoints() const {
  std::vector<std::uint8_t> out(m_points.size() * kRecordSize);
  for (std::size_t i = 0; i < m_points.size(); ++i)
    encodeRecord(m_points[i], &out[i * kRecordSize]);
  return out;
}

bool PassPoint::decode(const std::uint8_t* data, std::size_t size,
                       std::vector<PASS_POINTDATA>& out) {
  // Null data counts as no records, and trailing bytes short of a whole record are ignored. Zero
  // records still decode successfully to an empty list, which PassData::load rejects itself.
  const std::size_t count = data ? size / kRecordSize : 0;
  // Checked before the resize, so an oversized input is refused without allocating for it.
  if (count > static_cast<std::size_t>(kPointMax)) return false;
  std::vector<PASS_POINTDATA> points;
  try {
    points.resize(count);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    decodeRecord(data + i * kRecordSize, points[i]);
    if (!isSound(points[i], static_cast<int>(count))) return false;
  }
  // Records are decoded into a local list and swapped in only once all have passed, so a failure
  // leaves the caller's list as it was.
  out.swap(points);
  return true;
}

// Replaces the points alone; a route table computed for the earlier points is not touched, whereas
// PassData::load replaces both together.
bool PassPoint::loadPoints(const std::uint8_t* data, std::size_t size) {
  return decode(data, size, m_points);
}

}  // namespace zul
