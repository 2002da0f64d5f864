/// @file The path network's all-pairs route table: per start and goal, the route's length and
/// the first point to walk to.
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zul {

/// One route-table cell, as the table file stores it.
struct PASS_TABLEDATA {
  float cost = FLT_MAX;        ///< FLT_MAX in a fresh cell: no route known
  std::int16_t targetNo = -1;  ///< first hop; -1 in a fresh cell
  std::uint16_t padding = 0;
};

static_assert(sizeof(PASS_TABLEDATA) == 8, "one cell is one table-file cell");

class PassTable {
 public:
  /// Bytes per cell in the table file.
  static constexpr std::size_t kCellSize = 8;

  /// N = n, every one of the N x N cells fresh.
  void create(int n);
  /// Every cell fresh again, N kept.
  void reset();
  void setCost(int start, int goal, short next, float cost);
  /// A cell outside the table reads as a fresh one.
  float getCost(int start, int goal) const;
  /// The first hop as unsigned 16-bit; 0xFFFF means no route.
  unsigned short getTargetNo(int start, int goal) const;

  /// N, the number of points the table was made for.
  int getTableNum() const { return m_num; }
  const PASS_TABLEDATA* getRow(int start) const {
    return m_cells.data() + static_cast<std::size_t>(start) * m_num;
  }

  /// The table file: the N x N cells row by row, little-endian, no header.
  std::vector<std::uint8_t> saveTable() const;
  /// Makes an n x n table from a table file of exactly n x n cells. A file of any other size,
  /// a next hop outside -1 .. n-1, or a table too large to allocate rejects the whole file
  /// and leaves the table unchanged; nothing is allocated for a file of the wrong size.
  [[nodiscard]] bool loadTable(const std::uint8_t* data, std::size_t size, int n);

  /// Decodes and checks a table file for n points into out without touching any table.
  [[nodiscard]] static bool decode(const std::uint8_t* data, std::size_t size, int n,
                                   std::vector<PASS_TABLEDATA>& out);

 protected:
  bool inside(int start, int goal) const {
    return start >= 0 && goal >= 0 && start < m_num && goal < m_num;
  }
  PASS_TABLEDATA* row(int start) {
    return m_cells.data() + static_cast<std::size_t>(start) * m_num;
  }

  int m_num = 0;
  std::vector<PASS_TABLEDATA> m_cells;
};

}  // namespace zul
