/// @file The route table and its table-file layout.
#include "zul/PassTable.h"

#include <new>

#include "engine/base/Assert.h"
#include "zul/LittleEndian.h"

namespace zul {

void PassTable::create(int n) {
  m_num = n > 0 ? n : 0;
  m_cells.assign(static_cast<std::size_t>(m_num) * m_num, PASS_TABLEDATA());
}

void PassTable::reset() { m_cells.assign(m_cells.size(), PASS_TABLEDATA()); }

void PassTable::setCost(int start, int goal, short next, float cost) {
  // Reads outside the table answer "no route"; a write outside it is the caller's mistake.
  ENGINE_ASSERT(inside(start, goal), "a route cell is written inside the table");
  if (!inside(start, goal)) return;
  PASS_TABLEDATA& cell = row(start)[goal];
  cell.targetNo = next;
  cell.cost = cost;
}

float PassTable::getCost(int start, int goal) const {
  return inside(start, goal) ? getRow(start)[goal].cost : PASS_TABLEDATA().cost;
}

unsigned short PassTable::getTargetNo(int start, int goal) const {
  const short next = inside(start, goal) ? getRow(start)[goal].targetNo : -1;
  return static_cast<unsigned short>(next);
}

std::vector<std::uint8_t> PassTable::saveTable() const {
  std::vector<std::uint8_t> out(m_cells.size() * kCellSize);
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    std::uint8_t* cell = &out[i * kCellSize];
    le::putF32(cell, m_cells[i].cost);
    le::putU16(cell + 4, static_cast<std::uint16_t>(m_cells[i].targetNo));
    le::putU16(cell + 6, 0);
  }
  return out;
}

bool PassTable::decode(const std::uint8_t* data, std::size_t size, int n,
                       std::vector<PASS_TABLEDATA>& out) {
  if (n < 0) return false;
  // The file must hold the whole table: its size, not the point count alone, decides what is
  // allocated, so a large points file with a small or missing table costs nothing.
  const std::size_t total = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  if ((total > 0 && data == nullptr) || size != total * kCellSize) return false;
  std::vector<PASS_TABLEDATA> cells;
  try {
    cells.resize(total);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::size_t i = 0; i < total; ++i) {
    const std::uint8_t* in = data + i * kCellSize;
    const auto next = static_cast<std::int16_t>(le::getU16(in + 4));
    if (next < -1 || next >= n) return false;
    cells[i].cost = le::getF32(in);
    cells[i].targetNo = next;
  }
  out.swap(cells);
  return true;
}

bool PassTable::loadTable(const std::uint8_t* data, std::size_t size, int n) {
  std::vector<PASS_TABLEDATA> cells;
  if (!decode(data, size, n, cells)) return false;
  m_cells.swap(cells);
  m_num = n;
  return true;
}

}  // namespace zul
