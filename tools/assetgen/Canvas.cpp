/// @file Pictures drawn in code.
#include "Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Works in unsigned arithmetic, where overflow wraps by definition, so negative coordinates are
// fine too. The shifts fold high bits into the low ones, and valueNoise keeps just the low 16.
uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Receives the encoder's output; context is the vector that png() passes along. Appending keeps
// the result right however many pieces arrive.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

float valueNoise(float x, float y, uint32_t seed, int wrap) {
  // floor, not a bare cast, keeps the fraction in range left of zero: x = -0.25 gives cell -1 and
  // fraction 0.75.
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  auto cell = [&](int cx, int cy) {
    if (wrap > 0) {
      // The remainder takes the sign of cx, hence the second step: with wrap 4, cx = -1 gives -1
      // and then 3.
      cx = ((cx % wrap) + wrap) % wrap;
      cy = ((cy % wrap) + wrap) % wrap;
    }
    return (hash(cx, cy, seed) & 0xFFFF) / 65535.0f;
  };
  // Smoothstep weights have slope 0 at both ends, so neighbouring cells join without a crease;
  // 0.25 becomes 0.15625 and 0.5 stays 0.5.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = cell(ix, iy), b = cell(ix + 1, iy), c = cell(ix, iy + 1), d = cell(ix + 1, iy + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

Canvas::Canvas(int width, int height, Rgba fill) : m_w(width), m_h(height) {
  m_px.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < m_px.size(); i += 4) {
    m_px[i] = fill.r;
    m_px[i + 1] = fill.g;
    m_px[i + 2] = fill.b;
    m_px[i + 3] = fill.a;
  }
}

// Source-over blending for straight alpha, shared by fill, draw and glow. Positions off the canvas
// are dropped, so callers may overhang it.
void Canvas::blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= m_w || y >= m_h || coverage <= 0) return;
  float* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
  float a = clamp01(c.a * coverage);
  float outA = a + p[3] * (1 - a);
  if (outA <= 0) return;
  for (int i = 0; i < 3; ++i) {
    float src = i == 0 ? c.r : (i == 1 ? c.g : c.b);
    // Dividing by outA undoes the alpha weighting: half coverage of an opaque colour on an empty
    // pixel gives alpha 0.5 and the unmixed colour. The check above keeps the divisor from being
    // 0.
    p[i] = (src * a + p[i] * p[3] * (1 - a)) / outA;
  }
  p[3] = outA;
}

void Canvas::fill(const std::function<bool(float, float)>& inside, Rgba color, float x0,
                  float y0, float x1, float y1) {
  // Clipped to the canvas. Pixels outside this box are not sampled, so a box that is too tight
  // cuts the shape off.
  int ix0 = std::max(0, static_cast<int>(std::floor(x0))),
      iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  int ix1 = std::min(m_w, static_cast<int>(std::ceil(x1))),
      iy1 = std::min(m_h, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      // Counts 16 sample points, at 1/8, 3/8, 5/8 and 7/8 of the pixel each way; 8 hits give
      // coverage 0.5.
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++hits;
      if (hits) blend(x, y, color, hits / 16.0f);
    }
}

void Canvas::rect(float x0, float y0, float x1, float y1, Rgba color) {
  fill([&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, color, x0, y0,
       x1, y1);
}

void Canvas::roundRect(float x0, float y0, float x1, float y1, float r, Rgba color) {
  fill(
      [&](float x, float y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
        // The sample is measured against the nearest centre of rounding: in a box from (0, 0) to
        // (50, 50) with r = 8, the point (2, 2) is compared with (8, 8), and 72 > 64 leaves it
        // out.
        float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
      },
      color, x0, y0, x1, y1);
}

void Canvas::circle(float cx, float cy, float r, Rgba color) {
  fill([&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
       color, cx - r, cy - r, cx + r, cy + r);
}

void Canvas::ring(float cx, float cy, float r0, float r1, Rgba color) {
  fill(
      [&](float x, float y) {
        float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= r1 * r1 && d >= r0 * r0;
      },
      color, cx - r1, cy - r1, cx + r1, cy + r1);
}

void Canvas::line(float ax, float ay, float bx, float by, float width, Rgba color) {
  float h = width / 2;
  float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  fill(
      [&](float x, float y) {
        // Projects the sample onto the segment. Clamping t makes the ends round, and a segment of
        // length 0 becomes a dot.
        float t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f) : 0;
        float px = ax + t * dx - x, py = ay + t * dy - y;
        return px * px + py * py <= h * h;
      },
      color, std::min(ax, bx) - h, std::min(ay, by) - h, std::max(ax, bx) + h,
      std::max(ay, by) + h);
}

void Canvas::polygon(const std::vector<float>& xy, Rgba color) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    x0 = std::min(x0, xy[i]);
    x1 = std::max(x1, xy[i]);
    y0 = std::min(y0, xy[i + 1]);
    y1 = std::max(y1, xy[i + 1]);
  }
  size_t n = xy.size() / 2;
  fill(
      [&](float x, float y) {
        bool in = false;
        // j trails i and starts at the last point, which closes the outline without repeating the
        // first.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
          float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
          // The first test passes only when the edge crosses this row, so yj - yi cannot be 0 in
          // the division.
          if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
      },
      color, x0, y0, x1 + 1, y1 + 1);
}

void Canvas::draw(const Canvas& over, int x, int y) {
  for (int sy = 0; sy < over.m_h; ++sy)
    for (int sx = 0; sx < over.m_w; ++sx) {
      const float* p = &over.m_px[(static_cast<size_t>(sy) * over.m_w + sx) * 4];
      blend(x + sx, y + sy, Rgba{p[0], p[1], p[2], p[3]}, 1.0f);
    }
}

void Canvas::paint(const std::function<Rgba(float, float)>& at) {
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x) {
      // One sample per pixel, so a sharp border inside the function comes out unsmoothed.
      Rgba c = at(x + 0.5f, y + 0.5f);
      float* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
}

void Canvas::glow(float cx, float cy, float r, Rgba color, float power) {
  int x0 = std::max(0, static_cast<int>(cx - r)), x1 = std::min(m_w, static_cast<int>(cx + r) + 1);
  int y0 = std::max(0, static_cast<int>(cy - r)), y1 = std::min(m_h, static_cast<int>(cy + r) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float d = std::sqrt((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy));
      // Past the radius the base of pow would be negative. Within it alpha falls with the power:
      // at half the radius and power 2 a quarter is left.
      if (d >= r) continue;
      blend(x, y, color, std::pow(1 - d / r, power));
    }
}

std::vector<unsigned char> Canvas::png() const {
  std::vector<unsigned char> rgba(m_px.size());
  for (size_t i = 0; i < m_px.size(); ++i)
    rgba[i] = static_cast<unsigned char>(std::lround(clamp01(m_px[i]) * 255.0f));
  std::vector<unsigned char> out;
  // The last argument is the row stride in bytes, four for each pixel.
  stbi_write_png_to_func(appendBytes, &out, m_w, m_h, 4, rgba.data(), m_w * 4);
  return out;
}

}  // namespace assetgen
