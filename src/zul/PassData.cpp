/// @file The path network and its route table: the depth-first reference search and the fast
/// per-first-hop search that reproduces it cell for cell.
#include "zul/PassData.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zul {

namespace {

// The links of every point as flat arrays (each point's list cut at its first link outside
// the network, as the route search reads it). Small enough to stay in cache while a row runs.
struct LinkGraph {
  std::vector<int> begin;  // point i's links are begin[i] .. begin[i + 1] - 1
  std::vector<int> to;
  std::vector<float> cost;
};

LinkGraph buildGraph(const PassPoint& points) {
  const int n = points.getPointNum();
  LinkGraph g;
  g.begin.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 0; i < n; ++i) {
    const PASS_POINTDATA& p = points.getPoint(i);
    for (int k = 0; k < p.linkNum && k < PASS_POINTDATA::kLinkMax; ++k) {
      if (p.link[k] < 0 || p.link[k] >= n) break;
      g.to.push_back(p.link[k]);
      g.cost.push_back(p.linkCost[k]);
    }
    g.begin[i + 1] = static_cast<int>(g.to.size());
  }
  return g;
}

// Maps a float's bits to an unsigned number with the same order (for all non-NaN values).
std::uint32_t orderBits(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

float fromOrderBits(std::uint32_t bits) {
  bits = (bits & 0x80000000u) ? (bits & 0x7FFFFFFFu) : ~bits;
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// A binary min-heap of (cost, point) packed in one number, cost bits above, so that ordering
// the numbers orders the costs.
class CostHeap {
 public:
  bool empty() const { return m_items.empty(); }
  void clear() { m_items.clear(); }

  void push(std::uint32_t costBits, int point) {
    m_items.push_back((static_cast<std::uint64_t>(costBits) << 32) |
                      static_cast<std::uint32_t>(point));
    std::push_heap(m_items.begin(), m_items.end(), std::greater<std::uint64_t>());
  }

  void pop(std::uint32_t& costBits, int& point) {
    std::pop_heap(m_items.begin(), m_items.end(), std::greater<std::uint64_t>());
    const std::uint64_t item = m_items.back();
    m_items.pop_back();
    costBits = static_cast<std::uint32_t>(item >> 32);
    point = static_cast<int>(item & 0xFFFFFFFFu);
  }

 private:
  std::vector<std::uint64_t> m_items;
};

// Computes one row of the table exactly as the depth-first search does.
//
// The depth-first search treats the start's links in list order. Link k first resets the
// neighbour's cell to the direct link, then relaxes outward from it; every cell it lowers gets
// that link's neighbour as next hop, and a cell changes only on a strict improvement. What a
// first hop's pass leaves behind does not depend on the order in which it visits the points:
// each cell ends at the cheapest route through that neighbour all of whose points it improves
// (costs summed hop by hop in single precision), or keeps its value when no such route beats
// it. Because link costs are not negative and a rounded sum never falls when its first term
// grows, a label-setting search per first hop, pruned by the row as it stands, finds exactly
// those cells and costs. Ties between first hops then fall as in the depth-first search: the
// earlier link keeps a cell that a later one only equals.
class RowSearch {
 public:
  explicit RowSearch(const LinkGraph& graph) : m_graph(graph) {}

  /// Fills row `start` (n cells) from scratch.
  void run(int start, PASS_TABLEDATA* row) {
    const LinkGraph& g = m_graph;
    std::fill(row, row + (g.begin.size() - 1), PASS_TABLEDATA());
    for (int e = g.begin[start]; e < g.begin[start + 1]; ++e) {
      const int first = g.to[e];
      row[first].cost = g.cost[e];
      row[first].targetNo = static_cast<std::int16_t>(first);
      spread(start, first, row);
    }
  }

 private:
  void spread(int start, int first, PASS_TABLEDATA* row) {
    const LinkGraph& g = m_graph;
    const int* begin = g.begin.data();
    const int* to = g.to.data();
    const float* cost = g.cost.data();
    const auto hop = static_cast<std::int16_t>(first);
    m_queue.clear();
    m_queue.push(orderBits(row[first].cost), first);
    while (!m_queue.empty()) {
      std::uint32_t bits;
      int cur;
      m_queue.pop(bits, cur);
      if (bits != orderBits(row[cur].cost)) continue;  // lowered again since it was queued
      const float here = fromOrderBits(bits);
      for (int e = begin[cur]; e < begin[cur + 1]; ++e) {
        const int next = to[e];
        if (next == start) continue;
        const float reach = cost[e] + here;
        if (reach < row[next].cost) {
          row[next].cost = reach;
          row[next].targetNo = hop;
          m_queue.push(orderBits(reach), next);
        }
      }
    }
  }

  const LinkGraph& m_graph;
  CostHeap m_queue;
};

}  // namespace

void PassData::create(int n) { PassPoint::create(n); }

void PassData::setLink(int a, int b) {
  addLink(a, b);
  addLink(b, a);
}

void PassData::setLinkForward(int a, int b) { addLink(a, b); }

unsigned short PassData::getNearPoint(math::Vector3 pos) const {
  // Point numbers are 16-bit wherever they are stored; so is the count the search runs to.
  const auto count = static_cast<std::int16_t>(m_points.size());
  unsigned short best = 0xFFFF;
  float bestLength = 100000.0f;
  for (int i = 0; i < count; ++i) {
    const float length = getLength(i, pos);
    if (length < bestLength && m_points[i].linkNum != 0) {
      bestLength = length;
      best = static_cast<unsigned short>(i);
    }
  }
  return best;
}

void PassData::getNearPoint(math::Vector3 a, math::Vector3 b, short* nearA, short* nearB) const {
  const unsigned short foundA = getNearPoint(a);
  const unsigned short foundB = getNearPoint(b);
  if (foundA != 0xFFFF && nearA) *nearA = static_cast<short>(foundA);
  if (foundB != 0xFFFF && nearB) *nearB = static_cast<short>(foundB);
}

void PassData::renewal(std::atomic<float>& percent, unsigned threads) {
  renewal([&percent](float value) { percent.store(value, std::memory_order_release); }, threads);
}

bool PassData::renewal(const Progress& progress, unsigned threads,
                       const std::atomic<bool>* cancel) {
  auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_acquire); };
  const int n = getPointNum();
  // Each row is made fresh by the thread that computes it, while it is in that thread's cache.
  m_num = n;
  m_cells.resize(static_cast<std::size_t>(n) * n);
  PassPoint::renewal();
  const LinkGraph graph = buildGraph(*this);
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min(threads, static_cast<unsigned>(std::max(n, 1)));

  if (threads == 1) {
    RowSearch search(graph);
    for (int s = 0; s < n; ++s) {
      if (cancelled()) return false;
      progress(static_cast<float>(s) / static_cast<float>(n));
      search.run(s, row(s));
    }
  } else {
    progress(0.0f);
    std::atomic<int> nextRow{0};
    std::mutex progressMutex;
    int finished = 0;
    auto work = [&] {
      RowSearch search(graph);
      for (int s = nextRow.fetch_add(1); s < n; s = nextRow.fetch_add(1)) {
        if (cancelled()) {
          nextRow.store(n);
          return;
        }
        search.run(s, row(s));
        std::lock_guard<std::mutex> lock(progressMutex);
        if (++finished < n) progress(static_cast<float>(finished) / static_cast<float>(n));
      }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) {
      // Fewer threads only make it slower: the rows go to whoever is running.
      try {
        pool.emplace_back(work);
      } catch (const std::system_error&) {
        break;
      }
    }
    work();
    for (std::thread& t : pool) t.join();
  }
  if (cancelled()) return false;
  progress(1.0f);
  return true;
}

void PassData::renewalReference(std::atomic<float>& percent) {
  const int n = getPointNum();
  PassTable::create(n);
  PassPoint::renewal();
  for (int s = 0; s < n; ++s) {
    percent.store(static_cast<float>(s) / static_cast<float>(n), std::memory_order_release);
    const PASS_POINTDATA& p = m_points[s];
    for (int k = 0; k < p.linkNum && k < PASS_POINTDATA::kLinkMax; ++k) {
      const int b = p.link[k];
      if (b < 0 || b >= n) break;
      row(s)[b].cost = p.linkCost[k];
      row(s)[b].targetNo = static_cast<std::int16_t>(b);
      makeRouteGuide(s, b, b, p.linkCost[k]);
    }
  }
  percent.store(1.0f, std::memory_order_release);
}

void PassData::makeRouteGuide(int start, int first, int cur, float cost) {
  const int n = getPointNum();
  if (m_num != n || start < 0 || start >= n || cur < 0 || cur >= n) return;
  struct Frame {
    const PASS_POINTDATA* point;
    int k;       // next link of `point` to look at
    float cost;  // route length from start to `point`
  };
  const PASS_POINTDATA* points = m_points.data();
  PASS_TABLEDATA* cells = row(start);
  const auto hop = static_cast<std::int16_t>(first);
  // Each frame is pushed by a strict improvement of a cell, so the depth is bounded by the
  // number of improvements, not by the point count: the stack grows as far as needed.
  std::vector<Frame> stack(64);
  Frame* base = stack.data();
  std::size_t depth = 1;
  base[0] = {points + cur, 0, cost};
  while (depth > 0) {
    Frame& f = base[depth - 1];
    const PASS_POINTDATA& p = *f.point;
    const int k = f.k++;
    const int next = k < p.linkNum && k < PASS_POINTDATA::kLinkMax ? p.link[k] : -1;
    if (next < 0 || next >= n) {
      --depth;
      continue;
    }
    if (next == start) continue;
    const float reach = p.linkCost[k] + f.cost;
    if (!(reach < cells[next].cost)) continue;
    cells[next].cost = reach;
    cells[next].targetNo = hop;
    if (depth == stack.size()) {
      stack.resize(2 * depth);
      base = stack.data();
    }
    base[depth++] = {points + next, 0, reach};
  }
}

bool PassData::load(const std::uint8_t* points, std::size_t pointSize, const std::uint8_t* table,
                    std::size_t tableSize) {
  std::vector<PASS_POINTDATA> newPoints;
  if (!PassPoint::decode(points, pointSize, newPoints) || newPoints.empty()) return false;
  const int n = static_cast<int>(newPoints.size());
  std::vector<PASS_TABLEDATA> newCells;
  if (!PassTable::decode(table, tableSize, n, newCells)) return false;
  m_points.swap(newPoints);
  m_cells.swap(newCells);
  m_num = n;
  return true;
}

}  // namespace zul
