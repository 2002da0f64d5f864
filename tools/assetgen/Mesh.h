/// @file Low-poly meshes built from boxes, prisms and turned shapes, flat-shaded (every face its
/// own vertices and normal), written as glTF 2.0 binary files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct V3 {
  float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
V3 cross(V3 a, V3 b);
V3 normalized(V3 v);

/// A colour, 0..1 per channel.
struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};
/// From 0..255 channels.
Rgba rgb(int r, int g, int b, int a = 255);
/// Colour scaled toward black (f < 1) or white (f > 1), alpha kept.
Rgba shade(Rgba c, float f);

/// An affine placement: rotation about y in degrees, then translation, applied to the shape's
/// own coordinates.
struct Place {
  V3 at;
  float turnY = 0;
  float tiltX = 0;  // degrees about x, applied before the turn
  float tiltZ = 0;  // degrees about z, applied before the tilt about x
};

class Mesh {
 public:
  /// Vertices of the train meshes carry a palette slot instead of a colour: their texture
  /// coordinate is (slot + 0.5, glow), glow 1 for faces that light up at night.
  void setSlot(int slot, bool glow = false);
  void clearSlot() { m_slot = -1; }
  void setPlace(const Place& place) { m_place = place; }
  void resetPlace() { m_place = Place(); }

  /// One flat triangle or quad (corners counter-clockwise seen from the front).
  void tri(V3 a, V3 b, V3 c, Rgba color);
  void quad(V3 a, V3 b, V3 c, V3 d, Rgba color);
  /// A quad with a colour per corner (for soft edges).
  void quadColors(V3 a, V3 b, V3 c, V3 d, Rgba ca, Rgba cb, Rgba cc, Rgba cd);
  /// A quad with its own texture coordinates per corner.
  void quadUV(V3 a, V3 b, V3 c, V3 d, std::array<float, 8> uv, Rgba color);

  /// Axis-aligned box; top and sides may differ (the sides are shaded a touch darker so edges
  /// read even under flat light). Faces listed in skip ("top", "bottom") are left out.
  void box(V3 lo, V3 hi, Rgba color);
  void box(V3 lo, V3 hi, Rgba top, Rgba sides, bool withBottom = false);
  /// The four sides of a box, for one whose top lies under another surface.
  void walls(V3 lo, V3 hi, Rgba sides);
  /// A vertical prism over a convex or star-shaped outline in x/z (counter-clockwise seen from
  /// above), from y0 to y1.
  void prism(const std::vector<std::array<float, 2>>& outline, float y0, float y1, Rgba top,
             Rgba sides);
  /// A prism along x: the outline is in z/y, from x0 to x1 (used for roofs and car bodies).
  void prismX(const std::vector<std::array<float, 2>>& outlineZY, float x0, float x1, Rgba ends,
              Rgba sides);
  /// A prism along z: the outline is in x/y, from z0 to z1.
  void prismZ(const std::vector<std::array<float, 2>>& outlineXY, float z0, float z1, Rgba ends,
              Rgba sides);
  /// Upright cylinder (or cone when r1 differs from r0) with the given number of sides.
  void cylinder(V3 base, float r0, float r1, float height, int sides, Rgba color, bool caps = true);
  /// Cylinder lying along x, centred on (y, z) = centre.
  void cylinderX(float x0, float x1, float y, float z, float r, int sides, Rgba color);
  /// Low-poly ball.
  void ball(V3 centre, float radius, int rings, int segments, Rgba color);

  size_t vertexCount() const { return m_pos.size() / 3; }

  // Material of the whole mesh.
  bool blend = false;
  bool doubleSided = false;
  /// An encoded PNG packed into the file as the base-colour picture; empty for none.
  std::vector<unsigned char> picture;
  /// Palette trailer colours, RGBA bytes; none when empty.
  std::vector<std::array<uint8_t, 4>> palette;
  /// Texture coordinates are written when the mesh is textured or uses palette slots.
  bool withUV = false;

  /// The complete file: glTF binary, then the palette trailer when there is a palette.
  std::string encode() const;

 private:
  void vertex(V3 p, V3 n, Rgba c, float u, float v);
  V3 place(V3 p) const;
  V3 placeDir(V3 d) const;

  std::vector<float> m_pos, m_nrm, m_col, m_uv;
  std::vector<uint32_t> m_idx;
  Place m_place;
  int m_slot = -1;
  bool m_glow = false;
};

}  // namespace assetgen
