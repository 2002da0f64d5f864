/// @file Pictures drawn in code: shapes filled with 4 x 4 supersampled edges, gradients and
/// noise, encoded as PNG.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Mesh.h"

namespace assetgen {

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

  int width() const { return m_w; }
  int height() const { return m_h; }

  /// Paints colour over every pixel inside the shape (inside(x, y) in pixel units, y down),
  /// limited to the box [x0, x1) x [y0, y1).
  void fill(const std::function<bool(float, float)>& inside, Rgba color, float x0, float y0,
            float x1, float y1);
  void rect(float x0, float y0, float x1, float y1, Rgba color);
  void roundRect(float x0, float y0, float x1, float y1, float radius, Rgba color);
  void circle(float cx, float cy, float r, Rgba color);
  void ring(float cx, float cy, float r0, float r1, Rgba color);
  /// A thick segment with round ends.
  void line(float ax, float ay, float bx, float by, float width, Rgba color);
  /// Filled polygon (any winding; even-odd rule).
  void polygon(const std::vector<float>& xy, Rgba color);
  /// Colour per pixel from a function of the pixel centre, replacing what is there.
  void paint(const std::function<Rgba(float, float)>& at);
  /// Radial glow: colour with alpha falling from the centre to 0 at radius.
  void glow(float cx, float cy, float r, Rgba color, float power = 2.0f);

  /// Lays another picture over this one with its top-left corner at (x, y).
  void draw(const Canvas& over, int x, int y);

  std::vector<unsigned char> png() const;

 private:
  void blend(int x, int y, Rgba c, float coverage);

  int m_w, m_h;
  std::vector<float> m_px;  // straight RGBA
};

/// A deterministic noise generator (xorshift), the same sequence for the same seed everywhere.
class Noise {
 public:
  explicit Noise(uint32_t seed) : m_s(seed ? seed : 1u) {}
  uint32_t next() {
    m_s ^= m_s << 13;
    m_s ^= m_s >> 17;
    m_s ^= m_s << 5;
    return m_s;
  }
  /// In [0, 1).
  float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }
  /// In [lo, hi).
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

 private:
  uint32_t m_s;
};

/// Smooth value noise in [0, 1] over the plane, period wrap cells across (tiles when wrap > 0).
float valueNoise(float x, float y, uint32_t seed, int wrap = 0);

}  // namespace assetgen
