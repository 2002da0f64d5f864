/// @file Low-poly meshes and their glTF binary form.
#include "Mesh.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979f;

float rad(float degrees) { return degrees * kPi / 180.0f; }

float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Writes the low byte first by shifting, so the output is little-endian, as glTF requires,
// whatever the host's own byte order. The value 300 (0x012C) comes out as 2C 01 00 00.
void appendU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Copies each float's bit pattern into an integer of the same size, which avoids reading it
// through a pointer of another type, and lets appendU32 fix the byte order.
void appendFloats(std::string& out, const std::vector<float>& values) {
  for (float f : values) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    appendU32(out, bits);
  }
}

// Extends the string to the next multiple of four; a length that is already a multiple stays as it
// is. encode() relies on this for the glTF rule that chunks are aligned to four bytes: 10 bytes
// become 12.
void pad(std::string& out, char with) {
  while (out.size() % 4 != 0) out.push_back(with);
}

// Six significant digits keep the text short: the longest form is about a dozen characters, well
// inside the buffer.
std::string num(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(v));
  return buffer;
}

}  // namespace

// Right-handed: x cross y gives z. For corners listed counter-clockwise, the cross product of two
// edges from the first corner therefore points toward the viewer, and all the winding tests below
// depend on that.
V3 cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero-length vector gives straight up instead of dividing by zero, so a collapsed face still
// gets a normal of length 1.
V3 normalized(V3 v) {
  float l = std::sqrt(dot(v, v));
  return l > 0 ? v * (1.0f / l) : V3{0, 1, 0};
}

Rgba rgb(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// With a channel of 0.4, f = 0.5 gives 0.2, f = 1.5 gives 0.4 + 0.6 * 0.5 = 0.7 and f = 2 gives
// full white. Results outside 0..1 are clamped.
Rgba shade(Rgba c, float f) {
  auto ch = [f](float v) {
    float out = f <= 1.0f ? v * f : v + (1.0f - v) * (f - 1.0f);
    return out < 0 ? 0.0f : (out > 1 ? 1.0f : out);
  };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Affects the vertices added from now on, until the next setSlot() or clearSlot(). withUV stays
// set after clearSlot(), because the slots already stored in the texture coordinates must still be
// written.
void Mesh::setSlot(int slot, bool glow) {
  m_slot = slot;
  m_glow = glow;
  withUV = true;
}

// Rotates about z, then x, then y; the order matters because rotations do not commute. Taken one
// at a time, 90 degrees of tiltZ turns +x to +y, of tiltX turns +y to +z, and of turnY turns +z to
// +x.
V3 Mesh::placeDir(V3 d) const {
  float cz = std::cos(rad(m_place.tiltZ)), sz = std::sin(rad(m_place.tiltZ));
  d = {d.x * cz - d.y * sz, d.x * sz + d.y * cz, d.z};
  float cx = std::cos(rad(m_place.tiltX)), sx = std::sin(rad(m_place.tiltX));
  d = {d.x, d.y * cx - d.z * sx, d.y * sx + d.z * cx};
  float c = std::cos(rad(m_place.turnY)), s = std::sin(rad(m_place.turnY));
  return {d.x * c + d.z * s, d.y, -d.x * s + d.z * c};
}

// The rotation is about the shape's own origin and the offset comes last, so a part modelled far
// from its origin swings sideways when tilted. With the default placement the point is unchanged.
V3 Mesh::place(V3 p) const { return placeDir(p) + m_place.at; }

// Appends one entry to four parallel arrays: 3 floats of position, 3 of normal, 4 of colour and 2
// of texture coordinates. They must grow together, since one index addresses all of them and
// vertexCount() is derived from the positions alone.
void Mesh::vertex(V3 p, V3 n, Rgba c, float u, float v) {
  m_pos.insert(m_pos.end(), {p.x, p.y, p.z});
  m_nrm.insert(m_nrm.end(), {n.x, n.y, n.z});
  // A slotted vertex is stored opaque white whatever the caller passed, so the shading that box()
  // and the other shapes apply has no effect on it.
  if (m_slot >= 0) c = Rgba();
  m_col.insert(m_col.end(), {c.r, c.g, c.b, c.a});
  if (m_slot >= 0) {
    // The half keeps the number clear of whole values, so cutting off the fraction gives the slot
    // back even after small rounding: slot 3 is stored as 3.5. The caller's own texture
    // coordinates are replaced.
    u = static_cast<float>(m_slot) + 0.5f;
    v = m_glow ? 1.0f : 0.0f;
  }
  m_uv.insert(m_uv.end(), {u, v});
}

// Corners are placed first and the normal is taken from the results, so it needs no rotation of
// its own.
void Mesh::tri(V3 a, V3 b, V3 c, Rgba color) {
  a = place(a);
  b = place(b);
  c = place(c);
  V3 n = normalized(cross(b - a, c - a));
  // Must be read before the new vertices are appended, since it is the index that the first of
  // them will get.
  uint32_t base = static_cast<uint32_t>(vertexCount());
  vertex(a, n, color, 0, 0);
  vertex(b, n, color, 0, 0);
  vertex(c, n, color, 0, 0);
  m_idx.insert(m_idx.end(), {base, base + 1, base + 2});
}

void Mesh::quad(V3 a, V3 b, V3 c, V3 d, Rgba color) {
  quadUV(a, b, c, d, {0, 0, 1, 0, 1, 1, 0, 1}, color);
}

// uv holds a u, v pair per corner in the order a to d. One normal, from the placed corners, serves
// all four, so a quad that is not quite flat is still lit as a single facet.
void Mesh::quadUV(V3 a, V3 b, V3 c, V3 d, std::array<float, 8> uv, Rgba color) {
  a = place(a);
  b = place(b);
  c = place(c);
  d = place(d);
  V3 n = normalized(cross(b - a, c - a));
  if (dot(n, n) < 0.5f) n = normalized(cross(c - a, d - a));
  uint32_t base = static_cast<uint32_t>(vertexCount());
  vertex(a, n, color, uv[0], uv[1]);
  vertex(b, n, color, uv[2], uv[3]);
  vertex(c, n, color, uv[4], uv[5]);
  vertex(d, n, color, uv[6], uv[7]);
  // Two triangles, a-b-c and a-c-d, share the diagonal from a to c and keep the winding of the
  // quad.
  m_idx.insert(m_idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The normal comes from a, b and c alone, so these three must not lie on one line. Differing
// corner colours blend across the face when it is drawn.
void Mesh::quadColors(V3 a, V3 b, V3 c, V3 d, Rgba ca, Rgba cb, Rgba cc, Rgba cd) {
  a = place(a);
  b = place(b);
  c = place(c);
  d = place(d);
  V3 n = normalized(cross(b - a, c - a));
  uint32_t base = static_cast<uint32_t>(vertexCount());
  vertex(a, n, ca, 0, 0);
  vertex(b, n, cb, 0, 0);
  vertex(c, n, cc, 0, 0);
  vertex(d, n, cd, 0, 0);
  m_idx.insert(m_idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::box(V3 lo, V3 hi, Rgba color) { box(lo, hi, color, shade(color, 0.86f)); }

// lo must not exceed hi on any axis: the corner orders here and in walls() face outward under that
// assumption. Callers whose direction can flip sort the two ends first.
void Mesh::box(V3 lo, V3 hi, Rgba top, Rgba sides, bool withBottom) {
  V3 p011{lo.x, hi.y, hi.z}, p111{hi.x, hi.y, hi.z}, p110{hi.x, hi.y, lo.z}, p010{lo.x, hi.y, lo.z};
  quad(p011, p111, p110, p010, top);  // +y
  walls(lo, hi, sides);
  if (withBottom) {
    V3 p000{lo.x, lo.y, lo.z}, p100{hi.x, lo.y, lo.z}, p001{lo.x, lo.y, hi.z},
        p101{hi.x, lo.y, hi.z};
    quad(p000, p100, p101, p001, shade(sides, 0.6f));  // -y
  }
}

// The fixed factors tell the sides apart without any light. For a box given one colour, the top
// keeps it, +z gets 0.86 of it, -z about 0.79 (0.86 * 0.92) and both x sides about 0.83.
void Mesh::walls(V3 lo, V3 hi, Rgba sides) {
  V3 p000{lo.x, lo.y, lo.z}, p100{hi.x, lo.y, lo.z}, p010{lo.x, hi.y, lo.z}, p110{hi.x, hi.y, lo.z},
      p001{lo.x, lo.y, hi.z}, p101{hi.x, lo.y, hi.z}, p011{lo.x, hi.y, hi.z},
      p111{hi.x, hi.y, hi.z};
  quad(p001, p101, p111, p011, sides);                // +z
  quad(p100, p000, p010, p110, shade(sides, 0.92f));  // -z
  quad(p101, p100, p110, p111, shade(sides, 0.96f));  // +x
  quad(p000, p001, p011, p010, shade(sides, 0.96f));  // -x
}

// Builds a side quad and a top triangle per outline edge, the triangles fanning out from the
// average of the corners, which must therefore see the whole outline. There is no bottom face, and
// an empty outline adds nothing.
void Mesh::prism(const std::vector<std::array<float, 2>>& o, float y0, float y1, Rgba top,
                 Rgba sides) {
  size_t n = o.size();
  float cx = 0, cz = 0;
  for (const auto& p : o) {
    cx += p[0] / n;
    cz += p[1] / n;
  }
  for (size_t i = 0; i < n; ++i) {
    const auto& a = o[i];
    const auto& b = o[(i + 1) % n];
    V3 a0{a[0], y0, a[1]}, b0{b[0], y0, b[1]}, a1{a[0], y1, a[1]}, b1{b[0], y1, b[1]};
    // Wind each side so that it faces away from the middle.
    V3 out{(a[0] + b[0]) / 2 - cx, 0, (a[1] + b[1]) / 2 - cz};
    // Tests the winding against the direction from the middle to the edge and swaps the ends if
    // needed, so the outline may run either way round.
    V3 n0 = cross(b0 - a0, a1 - a0);
    if (dot(n0, out) >= 0)
      quad(a0, b0, b1, a1, sides);
    else
      quad(b0, a0, a1, b1, sides);
    V3 c1{cx, y1, cz};
    if (cross(b1 - c1, a1 - c1).y >= 0)
      tri(c1, b1, a1, top);
    else
      tri(c1, a1, b1, top);
  }
}

// An outline pair is (z, y), so the first number becomes z and the second y. Edges along the
// underside become faces too, and both ends are closed, which needs x0 below x1.
void Mesh::prismX(const std::vector<std::array<float, 2>>& o, float x0, float x1, Rgba ends,
                  Rgba sides) {
  size_t n = o.size();
  float cz = 0, cy = 0;
  for (const auto& p : o) {
    cz += p[0] / n;
    cy += p[1] / n;
  }
  for (size_t i = 0; i < n; ++i) {
    const auto& a = o[i];
    const auto& b = o[(i + 1) % n];
    V3 a0{x0, a[1], a[0]}, b0{x0, b[1], b[0]}, a1{x1, a[1], a[0]}, b1{x1, b[1], b[0]};
    V3 out{0, (a[1] + b[1]) / 2 - cy, (a[0] + b[0]) / 2 - cz};
    if (dot(cross(b0 - a0, a1 - a0), out) >= 0)
      quad(a0, b0, b1, a1, sides);
    else
      quad(b0, a0, a1, b1, sides);
    V3 c0{x0, cy, cz}, c1{x1, cy, cz};
    // The end at x0 has to face -x and the one at x1 +x, hence the opposite comparisons for the
    // same pair of corners.
    if (cross(a0 - c0, b0 - c0).x <= 0)
      tri(c0, a0, b0, ends);
    else
      tri(c0, b0, a0, ends);
    if (cross(a1 - c1, b1 - c1).x >= 0)
      tri(c1, a1, b1, ends);
    else
      tri(c1, b1, a1, ends);
  }
}

// The same method as prismX() with pairs read as (x, y); z0 must be below z1 for the ends to face
// outward.
void Mesh::prismZ(const std::vector<std::array<float, 2>>& o, float z0, float z1, Rgba ends,
                  Rgba sides) {
  size_t n = o.size();
  float cx = 0, cy = 0;
  for (const auto& p : o) {
    cx += p[0] / n;
    cy += p[1] / n;
  }
  for (size_t i = 0; i < n; ++i) {
    const auto& a = o[i];
    const auto& b = o[(i + 1) % n];
    V3 a0{a[0], a[1], z0}, b0{b[0], b[1], z0}, a1{a[0], a[1], z1}, b1{b[0], b[1], z1};
    V3 out{(a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy, 0};
    if (dot(cross(b0 - a0, a1 - a0), out) >= 0)
      quad(a0, b0, b1, a1, sides);
    else
      quad(b0, a0, a1, b1, sides);
    V3 c0{cx, cy, z0}, c1{cx, cy, z1};
    if (cross(a0 - c0, b0 - c0).z <= 0)
      tri(c0, a0, b0, ends);
    else
      tri(c0, b0, a0, ends);
    if (cross(a1 - c1, b1 - c1).z >= 0)
      tri(c1, a1, b1, ends);
    else
      tri(c1, b1, a1, ends);
  }
}

// Closes the top at most: no bottom is made even with caps set. A height of 0 flattens the sides
// and leaves the top as a disc. It takes at least 3 sides to enclose a volume.
void Mesh::cylinder(V3 base, float r0, float r1, float height, int sides, Rgba color, bool caps) {
  std::vector<std::array<float, 2>> ring0, ring1;
  for (int i = 0; i < sides; ++i) {
    // The half step puts corners on either side of the axes instead of on them. With 4 sides the
    // first corner is at 45 degrees, so the result is a square post parallel to the axes, r *
    // 0.707 from middle to face.
    float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
    ring0.push_back({base.x + r0 * std::cos(a), base.z + r0 * std::sin(a)});
    ring1.push_back({base.x + r1 * std::cos(a), base.z + r1 * std::sin(a)});
  }
  float y0 = base.y, y1 = base.y + height;
  for (int i = 0; i < sides; ++i) {
    int j = (i + 1) % sides;
    V3 a0{ring0[i][0], y0, ring0[i][1]}, b0{ring0[j][0], y0, ring0[j][1]};
    V3 a1{ring1[i][0], y1, ring1[i][1]}, b1{ring1[j][0], y1, ring1[j][1]};
    V3 out{(a0.x + b0.x) / 2 - base.x, 0, (a0.z + b0.z) / 2 - base.z};
    // Brightness varies around the body from 1.0 down to 0.8 so that neighbouring facets can be
    // told apart: with 8 sides, facet 0 gets 1.0 and facet 2, where the cosine is 0, gets 0.8.
    Rgba side = shade(color, 0.8f + 0.2f * std::fabs(std::cos(2 * kPi * i / sides)));
    // At a top radius of practically zero the upper ring is a single point, so a side is one
    // triangle and there is no cap to add.
    if (r1 <= 0.0001f) {
      if (dot(cross(b0 - a0, a1 - a0), out) >= 0)
        tri(a0, b0, a1, side);
      else
        tri(b0, a0, a1, side);
      continue;
    }
    if (dot(cross(b0 - a0, a1 - a0), out) >= 0)
      quad(a0, b0, b1, a1, side);
    else
      quad(b0, a0, a1, b1, side);
    if (caps) {
      V3 c1{base.x, y1, base.z};
      if (cross(b1 - c1, a1 - c1).y >= 0)
        tri(c1, b1, a1, color);
      else
        tri(c1, a1, b1, color);
    }
  }
}

// Makes the ring as (z, y) pairs, the order prismX() reads, and lets it close both ends.
void Mesh::cylinderX(float x0, float x1, float y, float z, float r, int sides, Rgba color) {
  std::vector<std::array<float, 2>> ring;
  for (int i = 0; i < sides; ++i) {
    float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
    ring.push_back({z + r * std::cos(a), y + r * std::sin(a)});
  }
  prismX(ring, x0, x1, color, shade(color, 0.85f));
}

// Rings run from the top pole (ring 0) to the bottom pole. The first and last bands touch a pole,
// where two corners coincide, so they use triangles, and the bands between use quads. At least 2
// rings are needed, one band per pole.
void Mesh::ball(V3 c, float r, int rings, int segments, Rgba color) {
  auto at = [&](int ring, int seg) {
    float t = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    float p = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segments);
    return V3{c.x + r * std::sin(t) * std::cos(p), c.y + r * std::cos(t),
              c.z + r * std::sin(t) * std::sin(p)};
  };
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      V3 a = at(i, j), b = at(i, j + 1), d = at(i + 1, j), e = at(i + 1, j + 1);
      V3 mid = (a + e) * 0.5f - c;
      // Darkens downward as a built-in shading: with 4 rings the top band gets 1.0 and the lowest
      // 0.85 + 0.15 * 0.25, about 0.89.
      Rgba col = shade(color, 0.85f + 0.15f * (1.0f - static_cast<float>(i) / rings));
      if (i == 0) {
        if (dot(cross(d - a, e - a), mid) >= 0)
          tri(a, d, e, col);
        else
          tri(a, e, d, col);
      } else if (i == rings - 1) {
        if (dot(cross(b - a, d - a), mid) >= 0)
          tri(a, b, d, col);
        else
          tri(a, d, b, col);
      } else if (dot(cross(b - a, d - a), mid) >= 0) {
        quad(a, b, e, d, col);
      } else {
        quad(a, d, e, b, col);
      }
    }
  }
}

// The binary part is assembled first because the JSON has to state its offsets and lengths; the
// JSON is then padded before the header records its size.
std::string Mesh::encode() const {
  const size_t n = vertexCount();
  const bool uv = withUV || !picture.empty();
  // Up to 65535 vertices the highest index is 65534, which fits 16 bits and leaves out 65535, a
  // value glTF does not allow as a 16-bit index.
  const bool wide = n > 65535;
  // Binary chunk: positions, normals, colours, [texture coordinates], indices, [picture].
  std::string bin;
  size_t posOff = bin.size();
  appendFloats(bin, m_pos);
  size_t nrmOff = bin.size();
  appendFloats(bin, m_nrm);
  size_t colOff = bin.size();
  appendFloats(bin, m_col);
  size_t uvOff = bin.size();
  if (uv) appendFloats(bin, m_uv);
  size_t idxOff = bin.size();
  for (uint32_t i : m_idx) {
    if (wide) {
      appendU32(bin, i);
    } else {
      bin.push_back(static_cast<char>(i & 0xFF));
      bin.push_back(static_cast<char>(i >> 8));
    }
  }
  // Measured before padding, so the view covers real indices only: one triangle with 16-bit
  // indices is 6 bytes, followed by 2 bytes of padding.
  size_t idxLen = bin.size() - idxOff;
  pad(bin, '\0');
  size_t picOff = bin.size();
  bin.append(reinterpret_cast<const char*>(picture.data()), picture.size());
  pad(bin, '\0');

  // glTF requires the bounds of the positions. The start values lie beyond any sensible
  // coordinate, so the first vertex replaces them.
  V3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (size_t i = 0; i < n; ++i) {
    const float* p = &m_pos[i * 3];
    lo = {std::fmin(lo.x, p[0]), std::fmin(lo.y, p[1]), std::fmin(lo.z, p[2])};
    hi = {std::fmax(hi.x, p[0]), std::fmax(hi.y, p[1]), std::fmax(hi.z, p[2])};
  }

  // Views are numbered by their position in this list and the accessors use the same numbers.
  // Texture coordinates come after the indices here, though not in the bytes, so that 0 to 3 keep
  // their meaning when there are none.
  std::string views = "{\"buffer\":0,\"byteOffset\":" + std::to_string(posOff) +
                      ",\"byteLength\":" + std::to_string(n * 12) + "}";
  views += ",{\"buffer\":0,\"byteOffset\":" + std::to_string(nrmOff) +
           ",\"byteLength\":" + std::to_string(n * 12) + "}";
  views += ",{\"buffer\":0,\"byteOffset\":" + std::to_string(colOff) +
           ",\"byteLength\":" + std::to_string(n * 16) + "}";
  views += ",{\"buffer\":0,\"byteOffset\":" + std::to_string(idxOff) +
           ",\"byteLength\":" + std::to_string(idxLen) + "}";
  if (uv)
    views += ",{\"buffer\":0,\"byteOffset\":" + std::to_string(uvOff) +
             ",\"byteLength\":" + std::to_string(n * 8) + "}";
  int picView = uv ? 5 : 4;
  if (!picture.empty())
    views += ",{\"buffer\":0,\"byteOffset\":" + std::to_string(picOff) +
             ",\"byteLength\":" + std::to_string(picture.size()) + "}";

  std::string count = std::to_string(n);
  std::string acc = "{\"bufferView\":0,\"componentType\":5126,\"count\":" + count +
                    ",\"type\":\"VEC3\",\"min\":[" + num(lo.x) + "," + num(lo.y) + "," + num(lo.z) +
                    "],\"max\":[" + num(hi.x) + "," + num(hi.y) + "," + num(hi.z) + "]}";
  acc += ",{\"bufferView\":1,\"componentType\":5126,\"count\":" + count + ",\"type\":\"VEC3\"}";
  acc += ",{\"bufferView\":2,\"componentType\":5126,\"count\":" + count + ",\"type\":\"VEC4\"}";
  acc += ",{\"bufferView\":3,\"componentType\":" + std::string(wide ? "5125" : "5123") +
         ",\"count\":" + std::to_string(m_idx.size()) + ",\"type\":\"SCALAR\"}";
  if (uv)
    acc += ",{\"bufferView\":4,\"componentType\":5126,\"count\":" + count + ",\"type\":\"VEC2\"}";

  std::string attributes = "\"POSITION\":0,\"NORMAL\":1,\"COLOR_0\":2";
  if (uv) attributes += ",\"TEXCOORD_0\":4";
  std::string material = "{\"pbrMetallicRoughness\":{\"baseColorFactor\":[1,1,1,1]";
  if (!picture.empty()) material += ",\"baseColorTexture\":{\"index\":0}";
  material +=
      ",\"metallicFactor\":0},\"doubleSided\":" + std::string(doubleSided ? "true" : "false");
  if (blend) material += ",\"alphaMode\":\"BLEND\"";
  material += "}";

  std::string json = "{\"asset\":{\"version\":\"2.0\",\"generator\":\"station assetgen\"},";
  json += "\"scene\":0,\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}],";
  json += "\"meshes\":[{\"primitives\":[{\"attributes\":{" + attributes +
          "},\"indices\":3,\"material\":0}]}],";
  json += "\"materials\":[" + material + "],";
  if (!picture.empty()) {
    json += "\"samplers\":[{\"magFilter\":9729,\"minFilter\":9729}],";
    json += "\"textures\":[{\"sampler\":0,\"source\":0}],";
    json +=
        "\"images\":[{\"bufferView\":" + std::to_string(picView) + ",\"mimeType\":\"image/png\"}],";
  }
  json += "\"buffers\":[{\"byteLength\":" + std::to_string(bin.size()) + "}],";
  json += "\"bufferViews\":[" + views + "],";
  json += "\"accessors\":[" + acc + "]}";
  pad(json, ' ');

  std::string out = "glTF";
  appendU32(out, 2);
  // The 12-byte file header plus both chunks with their 8-byte headers. The palette trailer is
  // left out of the sum, so it lies after the end that the glTF header declares.
  appendU32(out, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
  appendU32(out, static_cast<uint32_t>(json.size()));
  out += "JSON";
  out += json;
  appendU32(out, static_cast<uint32_t>(bin.size()));
  // The explicit length is needed because the tag contains a zero byte, at which a plain string
  // append would stop.
  out.append("BIN\0", 4);
  out += bin;

  // With 11 colours the trailer is 4 + 44 + 4 + 4 = 56 bytes. A reader takes the count from the
  // last 4 bytes, checks the tag before it, then steps back 4 bytes per colour.
  if (!palette.empty()) {
    // Read from the end: the tag and count last, the tag again before the colours.
    out.append("PAL\0", 4);
    for (const auto& c : palette) out.append(reinterpret_cast<const char*>(c.data()), 4);
    out.append("PAL\0", 4);
    appendU32(out, static_cast<uint32_t>(palette.size()));
  }
  return out;
}

}  // namespace assetgen
