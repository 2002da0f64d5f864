/// @file The path network's point list: discs on the ground with up to ten one-way links each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zul/math/Vector.h"

namespace zul {

/// One path point. The fields are the points file's record, in its order; the file is written
/// and read field by field (PassPoint::savePoints / loadPoints), never as raw memory.
struct PASS_POINTDATA {
  static constexpr int kLinkMax = 10;

  float radius = 0.0f;
  math::Vector3 pos;
  std::uint16_t linkNum = 0;
  std::int16_t link[kLinkMax] = {};  ///< entries from linkNum on are not links
  std::uint16_t padding = 0;
  float linkCost[kLinkMax] = {};
  std::uint32_t linkStatus[kLinkMax] = {};
  std::int32_t attribute = 0;
  std::uint32_t inArea = 0;
  std::int32_t tag = 0;
  std::int32_t tag2 = 0;
};

static_assert(sizeof(PASS_POINTDATA) == 136, "one point is one points-file record");

class PassPoint {
 public:
  /// Point indices are stored as signed 16-bit numbers, -1 meaning none.
  static constexpr int kPointMax = 32767;
  /// Bytes per point in the points file.
  static constexpr std::size_t kRecordSize = 136;

  /// Empties the list and reserves room for n points.
  void create(int n);
  /// Appends a point without links; returns its index.
  short addPosition(math::Vector3 pos, float radius);
  void setPosition(int no, math::Vector3 pos, float radius);
  /// Adds the one-way link no -> link unless it is there already or the point is full.
  void addLink(int no, int link);
  void setLinkCost(int no, int k, float cost);
  void setLinkStatus(int no, int k, unsigned bits, bool on);
  void setAttribute(int no, int attribute);
  void setInArea(int no, unsigned inArea);
  void setTag(int no, int tag);
  void setTag2(int no, int tag2);

  /// The k-th link's point, 0xFFFF when the point has no k-th link.
  unsigned short getLinkNo(int no, int k) const;
  /// The k-th link's cost, -1.0 when the point has no k-th link.
  float getLinkCost(int no, int k) const;
  /// Euclidean distance from the point to pos, in single precision.
  float getLength(int no, const math::Vector3& pos) const;
  bool isInRadius(int no, const math::Vector3& pos) const;
  /// Sets every link's cost to the distance between its two points.
  void renewal();

  int getPointNum() const { return static_cast<int>(m_points.size()); }
  const PASS_POINTDATA& getPoint(int no) const { return m_points[no]; }
  const math::Vector3& getPosition(int no) const { return m_points[no].pos; }

  /// The points file: every record in index order, little-endian, no header.
  std::vector<std::uint8_t> savePoints() const;
  /// Replaces the list with the records of a points file (a trailing partial record is
  /// ignored). The file comes from outside: a bad record (more than ten links, a link outside
  /// the list other than -1, a radius or position that is not finite) or more than kPointMax
  /// points rejects the whole file and leaves the list unchanged. A link of -1 is no point:
  /// the route search ends that point's links there.
  bool loadPoints(const std::uint8_t* data, std::size_t size);

  /// Decodes and checks a points file without touching any list; false for a bad file.
  static bool decode(const std::uint8_t* data, std::size_t size, std::vector<PASS_POINTDATA>& out);

 protected:
  std::vector<PASS_POINTDATA> m_points;
};

/// Distance from a to b as the network measures it: the square root of the summed squares of
/// a - b, every step in single precision.
float PassDistance(const math::Vector3& a, const math::Vector3& b);

}  // namespace zul
