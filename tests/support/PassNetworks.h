/// @file Path networks shaped like the station's (a 5-row grid, facility boxes that block links,
/// facility entrance points off the grid) and seeded random ones, for the route-table tests
/// and benchmark. Header-only, so the benchmark can use it too.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "zul/PassData.h"

namespace stationtest {

/// A placed object's blocking box on the ground (y from 0 to 1).
struct PassBox {
  float minX, minZ, maxX, maxZ;
};

/// Whether the straight way from a to b, raised to height 0.1, touches the box.
inline bool passBlocked(const zul::math::Vector3& a, const zul::math::Vector3& b,
                        const PassBox& box) {
  const float p[3] = {a.x, 0.1f, a.z};
  const float d[3] = {b.x - a.x, 0.0f, b.z - a.z};
  const float lo[3] = {box.minX, 0.0f, box.minZ};
  const float hi[3] = {box.maxX, 1.0f, box.maxZ};
  float t0 = 0.0f, t1 = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0f) {
      if (p[i] < lo[i] || p[i] > hi[i]) return false;
      continue;
    }
    float ta = (lo[i] - p[i]) / d[i], tb = (hi[i] - p[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

/// The station grid for homeNum h: 5 rows of 5h points, row-neighbours linked both ways,
/// column-neighbours one way from each side, each link left out when a box is in the way.
inline void buildStationGrid(zul::PassData& data, int homeNum, const std::vector<PassBox>& boxes) {
  const int w = 5 * homeNum;
  data.create(25 * homeNum);
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < w; ++c) data.addPosition({c + 0.5f, 0.0f, -(r + 0.5f)}, 0.2f);
  }
  auto open = [&](int a, int b) {
    for (const PassBox& box : boxes) {
      if (passBlocked(data.getPosition(a), data.getPosition(b), box)) return false;
    }
    return true;
  };
  const int n = data.getPointNum();
  for (int i = 0; i < n; ++i) {
    if ((i + 1) % w != 0 && open(i, i + 1)) data.setLink(i, i + 1);
    if (i < n - w && open(i, i + w)) data.setLinkForward(i, i + w);
    if (i - w >= 0 && open(i, i - w)) data.setLinkForward(i, i - w);
  }
}

/// Adds a facility's entrance point, linked both ways to the nearest linked grid point.
inline int addEntrance(zul::PassData& data, int gridCount, zul::math::Vector3 pos, int use,
                       int record) {
  int nearest = -1;
  float best = 1e30f;
  for (int i = 0; i < gridCount; ++i) {
    const float d = data.getLength(i, pos);
    if (data.getPoint(i).linkNum != 0 && d < best) {
      best = d;
      nearest = i;
    }
  }
  const int no = data.addPosition(pos, 0.2f);
  data.setAttribute(no, use);
  data.setTag(no, record);
  if (nearest >= 0) data.setLink(no, nearest);
  return no;
}

/// A station of size homeNum with `facilities` boxed facilities spread along it, each with an
/// entrance in front of and behind its box. The seed varies rows and offsets.
inline void buildStation(zul::PassData& data, int homeNum, int facilities, unsigned seed) {
  const int w = 5 * homeNum;
  std::mt19937 rng(seed);
  std::vector<PassBox> boxes;
  std::vector<zul::math::Vector3> entrances;
  for (int f = 0; f < facilities; ++f) {
    const int x0 =
        2 + static_cast<int>((f * (w - 6)) / std::max(facilities, 1)) + static_cast<int>(rng() % 2);
    const int r = 1 + static_cast<int>(rng() % 3);
    const float wide = 1.3f + static_cast<float>(rng() % 4) * 0.2f;
    boxes.push_back({x0 + 0.2f, -(r + 0.8f), x0 + 0.2f + wide, -(r + 0.2f)});
    entrances.push_back({x0 + 0.9f + 0.1f * static_cast<float>(rng() % 5), 0.0f, -(r + 0.05f)});
    entrances.push_back({x0 + 0.35f + 0.1f * static_cast<float>(rng() % 5), 0.0f, -(r + 0.95f)});
  }
  buildStationGrid(data, homeNum, boxes);
  const int grid = data.getPointNum();
  for (std::size_t e = 0; e < entrances.size(); ++e) {
    addEntrance(data, grid, entrances[e], 100 + static_cast<int>(e / 2), static_cast<int>(e / 2));
  }
}

/// A seeded random network of n points: positions on a half-unit lattice (many equal route
/// lengths), duplicated (zero-length links), raised, or on the line between two earlier points
/// with all three linked (the two short links, rounded, can add up to less than the long one);
/// links to near points one or both ways, a few long links, a few links of a point to itself
/// and some points without any link of their own.
inline void buildRandomNetwork(zul::PassData& data, int n, unsigned seed) {
  std::mt19937 rng(seed);
  auto unit = [&] { return static_cast<float>(rng() % 100000) / 100000.0f; };
  const float side = std::sqrt(static_cast<float>(n)) * 1.5f;
  std::vector<std::pair<int, int>> between(static_cast<std::size_t>(n), {-1, -1});
  data.create(n);
  for (int i = 0; i < n; ++i) {
    zul::math::Vector3 pos{unit() * side, 0.0f, -unit() * side};
    const unsigned kind = rng() % 12;
    if (kind < 3) {
      pos = {std::round(pos.x * 2.0f) / 2.0f, 0.0f, std::round(pos.z * 2.0f) / 2.0f};
    } else if (kind == 3 && i > 0) {
      pos = data.getPosition(static_cast<int>(rng() % i));
    } else if (kind == 4) {
      pos.y = unit() * 0.5f;
    } else if (kind == 5 && i > 1) {
      const int a = static_cast<int>(rng() % i), b = static_cast<int>(rng() % i);
      const zul::math::Vector3 pa = data.getPosition(a), pb = data.getPosition(b);
      const float t = 0.2f + 0.6f * unit();
      pos = {pa.x + (pb.x - pa.x) * t, pa.y + (pb.y - pa.y) * t, pa.z + (pb.z - pa.z) * t};
      between[static_cast<std::size_t>(i)] = {a, b};
    }
    data.addPosition(pos, 0.2f);
  }
  for (int i = 0; i < n; ++i) {
    const auto [a, b] = between[static_cast<std::size_t>(i)];
    if (a < 0 || a == b) continue;
    data.setLink(a, i);
    data.setLink(i, b);
    data.setLink(a, b);
  }
  std::vector<std::pair<float, int>> near;
  for (int i = 0; i < n; ++i) {
    if (rng() % 20 == 0) continue;
    near.clear();
    for (int j = 0; j < n; ++j) {
      if (j != i) near.push_back({data.getLength(j, data.getPosition(i)), j});
    }
    const std::size_t keep = std::min<std::size_t>(near.size(), 6);
    std::partial_sort(near.begin(), near.begin() + keep, near.end());
    const int links = 1 + static_cast<int>(rng() % 3);
    for (int k = 0; k < links && k < static_cast<int>(keep); ++k) {
      const int j = near[rng() % keep].second;
      if (rng() % 4 == 0) {
        data.setLinkForward(i, j);
      } else {
        data.setLink(i, j);
      }
    }
    if (rng() % 25 == 0) data.setLink(i, static_cast<int>(rng() % n));
    if (rng() % 50 == 0) data.setLinkForward(i, i);
  }
}

}  // namespace stationtest
