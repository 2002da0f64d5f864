/// @file Where each kind of scene transition puts the two scenes.
#include "engine/render/gles2/TransitionComposer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mat4.h"

namespace engine {
namespace {

using Source = ComposePiece::Source;

constexpr float kPi = 3.14159265358979f;
// Tiles of the tile kinds, and how much of the run one tile's own change takes.
constexpr int kTileColumns = 16;
constexpr int kTileRows = 12;
constexpr float kTileSpan = 0.35f;
constexpr int kSplitParts = 3;

float clamp01(float x) { return std::min(1.0f, std::max(0.0f, x)); }
float smooth(float x) { return x * x * (3.0f - 2.0f * x); }
// The part of the run from `from` to `to`, as 0..1.
float phase(float p, float from, float to) { return clamp01((p - from) / (to - from)); }

Mat4 about(const Vec3& point, const Mat4& m) {
  return Mat4::translation(point) * m * Mat4::translation(Vec3(-point.x, -point.y, -point.z));
}

/// Turn by angle about a unit axis through the origin.
Mat4 rotation(const Vec3& axis, float radians) {
  float c = std::cos(radians), s = std::sin(radians), t = 1.0f - c;
  float x = axis.x, y = axis.y, z = axis.z;
  Mat4 m;
  m.m[0] = t * x * x + c;
  m.m[1] = t * x * y + s * z;
  m.m[2] = t * x * z - s * y;
  m.m[4] = t * x * y - s * z;
  m.m[5] = t * y * y + c;
  m.m[6] = t * y * z + s * x;
  m.m[8] = t * x * z + s * y;
  m.m[9] = t * y * z - s * x;
  m.m[10] = t * z * z + c;
  return m;
}

class Builder {
 public:
  explicit Builder(float aspect) : m_aspect(aspect), m_eye(3.0f * std::max(aspect, 1.0f)) {}

  ComposePiece& piece(Source source, float opacity = 1.0f, float shade = 0.0f) {
    m_pieces.emplace_back();
    ComposePiece& p = m_pieces.back();
    p.source = source;
    p.opacity = opacity;
    p.shade = clamp01(shade);
    return p;
  }

  /// The part [u0, u1] x [v0, v1] of a scene's picture, from where it sits on the screen moved
  /// by m (in layout space).
  void quad(ComposePiece& p, float u0, float v0, float u1, float v1,
            const Mat4& m = Mat4::IDENTITY) {
    auto base = static_cast<uint16_t>(p.vertices.size());
    for (int i = 0; i < 4; ++i) {
      float u = (i & 1) ? u1 : u0, v = (i & 2) ? v1 : v0;
      p.vertices.push_back(vertex(m.transformPoint(layoutPoint(u, v)), u, v));
    }
    const uint16_t order[6] = {0, 1, 2, 1, 3, 2};
    for (uint16_t i : order) p.indices.push_back(static_cast<uint16_t>(base + i));
  }

  void whole(Source source, const Mat4& m = Mat4::IDENTITY, float opacity = 1.0f,
             float shade = 0.0f) {
    if (opacity <= 0.0f) return;
    quad(piece(source, opacity, shade), 0, 0, 1, 1, m);
  }

  /// A sector of a scene's picture from twelve o'clock, turning clockwise or not, `turned` of a
  /// full turn wide, cut at the screen's edges.
  void sector(Source source, float turned, bool clockwise) {
    float end = clamp01(turned) * 2.0f * kPi;
    if (end <= 0.0f) return;
    float corner = std::atan2(m_aspect, 1.0f);
    std::vector<float> angles = {0.0f};
    for (float c : {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner})
      if (c < end) angles.push_back(c);
    angles.push_back(end);
    ComposePiece& p = piece(source);
    p.vertices.push_back(vertex(Vec3(0, 0, 0), 0.5f, 0.5f));
    for (float a : angles) {
      float dx = std::sin(a) * (clockwise ? 1.0f : -1.0f), dy = std::cos(a);
      float tx = std::fabs(dx) > 1e-6f ? m_aspect / std::fabs(dx) : 1e30f;
      float ty = std::fabs(dy) > 1e-6f ? 1.0f / std::fabs(dy) : 1e30f;
      float t = std::min(tx, ty);
      Vec3 edge(dx * t, dy * t, 0);
      p.vertices.push_back(vertex(edge, (edge.x / m_aspect + 1.0f) * 0.5f, (edge.y + 1.0f) * 0.5f));
    }
    for (size_t i = 1; i + 1 < p.vertices.size(); ++i) {
      p.indices.push_back(0);
      p.indices.push_back(static_cast<uint16_t>(i));
      p.indices.push_back(static_cast<uint16_t>(i + 1));
    }
  }

  Vec3 layoutPoint(float u, float v) const {
    return Vec3((u * 2.0f - 1.0f) * m_aspect, v * 2.0f - 1.0f, 0.0f);
  }
  float aspect() const { return m_aspect; }
  std::vector<ComposePiece> take() { return std::move(m_pieces); }
  void add(ComposePiece&& piece) {
    if (!piece.indices.empty()) m_pieces.push_back(std::move(piece));
  }

  ComposeVertex vertex(const Vec3& q, float u, float v) const {
    // Seen from the eye on the +z axis: nearer points (z > 0) come out larger.
    float w = std::max(0.05f, (m_eye - q.z) / m_eye);
    return ComposeVertex{q.x / m_aspect, q.y, 0.0f, w, u, v};
  }

 private:
  float m_aspect;
  float m_eye;
  std::vector<ComposePiece> m_pieces;
};

/// A scene's picture as a page that curls over about an upright cylinder lying on it, from its
/// right edge toward its left: at amount 0 it lies flat, at 1 it has turned away altogether.
/// Past the curl line the page wraps round the cylinder and, beyond half a turn, lies face down
/// on itself. The page is drawn as narrow upright strips, each shaded by how far it has turned:
/// the bend darkens as it turns from the light, and the strips seen from behind show the back
/// of the page, darker still.
void pageCurl(Builder& b, Source source, float amount) {
  if (amount <= 0.0f) {
    b.whole(source);
    return;
  }
  if (amount >= 1.0f) return;
  constexpr int kStrips = 96;
  constexpr float kRadius = 0.3f;
  const float a = b.aspect();
  // The line starts at the right edge and goes until every part of the page, cylinder and
  // face-down part alike, is beyond the left edge.
  const float last = std::min(-a - kRadius, -0.5f * kPi * kRadius) - 0.05f;
  const float line = a + (last - a) * smooth(amount);

  auto bend = [&](float x, float* angle) {
    float past = x - line;
    if (past <= 0.0f) {
      *angle = 0.0f;
      return Vec3(x, 0.0f, 0.0f);
    }
    float turned = past / kRadius;
    *angle = std::min(turned, kPi);
    if (turned <= kPi)
      return Vec3(line + kRadius * std::sin(turned), 0.0f, kRadius * (1.0f - std::cos(turned)));
    return Vec3(line - (past - kPi * kRadius), 0.0f, 2.0f * kRadius);
  };

  // Strips are drawn from the flat page up to the face-down part, which lies on top; the flat
  // strips left of the line make one piece.
  ComposePiece flat;
  flat.source = source;
  std::vector<ComposePiece> turned;
  for (int i = 0; i < kStrips; ++i) {
    float u0 = static_cast<float>(i) / kStrips, u1 = static_cast<float>(i + 1) / kStrips;
    float angle = 0.0f, unused = 0.0f;
    (void)bend(b.layoutPoint(0.5f * (u0 + u1), 0.0f).x, &angle);
    ComposePiece* piece = &flat;
    if (angle > 0.0f) {
      turned.emplace_back();
      piece = &turned.back();
      piece->source = source;
      piece->shade = angle <= 0.5f * kPi ? 0.45f * std::sin(angle) : 0.45f + 0.2f * std::sin(angle);
    }
    Vec3 left = bend(b.layoutPoint(u0, 0.0f).x, &unused);
    Vec3 right = bend(b.layoutPoint(u1, 0.0f).x, &unused);
    auto base = static_cast<uint16_t>(piece->vertices.size());
    for (int k = 0; k < 4; ++k) {
      const Vec3& edge = (k & 1) ? right : left;
      float v = (k & 2) ? 1.0f : 0.0f;
      piece->vertices.push_back(
          b.vertex(Vec3(edge.x, v * 2.0f - 1.0f, edge.z), (k & 1) ? u1 : u0, v));
    }
    const uint16_t order[6] = {0, 1, 2, 1, 3, 2};
    for (uint16_t k : order) piece->indices.push_back(static_cast<uint16_t>(base + k));
  }
  b.add(std::move(flat));
  for (ComposePiece& piece : turned) b.add(std::move(piece));
}

void fadeThroughColor(Builder& b, float p) {
  if (p < 0.5f) {
    b.whole(Source::Out);
    b.whole(Source::Color, Mat4::IDENTITY, p * 2.0f);
  } else {
    b.whole(Source::In);
    b.whole(Source::Color, Mat4::IDENTITY, (1.0f - p) * 2.0f);
  }
}

/// The first half turns the outgoing card away about the axis, the second half brings the
/// incoming card in from the other side; the zooming forms shrink to half size midway.
void flip(Builder& b, float p, const Vec3& axis, float sign, bool zoom) {
  float scale = zoom ? 1.0f - 0.5f * std::sin(kPi * p) : 1.0f;
  Mat4 s = Mat4::scale(Vec3(scale, scale, scale));
  if (p < 0.5f) {
    float angle = sign * 0.5f * kPi * (p * 2.0f);
    b.whole(Source::Out, s * rotation(axis, angle), 1.0f, 0.6f * p * 2.0f);
  } else {
    float angle = -sign * 0.5f * kPi * (1.0f - (p - 0.5f) * 2.0f);
    b.whole(Source::In, s * rotation(axis, angle), 1.0f, 0.6f * (1.0f - (p - 0.5f) * 2.0f));
  }
}

/// The outgoing scene as tiles, each shrinking away once the wave (a position 0..1 per tile)
/// reaches it, over the incoming scene.
template <class Wave>
void shrinkingTiles(Builder& b, float p, int columns, int rows, bool rowsOnly, Wave wave) {
  b.whole(Source::In);
  ComposePiece& out = b.piece(Source::Out);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      float t = clamp01((p - wave(c, r) * (1.0f - kTileSpan)) / kTileSpan);
      float s = 1.0f - t;
      if (s <= 0.0f) continue;
      float u0 = static_cast<float>(c) / columns, u1 = static_cast<float>(c + 1) / columns;
      float v0 = static_cast<float>(r) / rows, v1 = static_cast<float>(r + 1) / rows;
      Vec3 centre = b.layoutPoint((u0 + u1) * 0.5f, (v0 + v1) * 0.5f);
      Mat4 m = about(centre, Mat4::scale(Vec3(rowsOnly ? 1.0f : s, s, 1.0f)));
      b.quad(out, u0, v0, u1, v1, m);
    }
}

void turnOffTiles(Builder& b, float p) {
  constexpr int n = kTileColumns * kTileRows;
  // A fixed shuffle, so that every run turns the tiles in the same order.
  int order[n];
  for (int i = 0; i < n; ++i) order[i] = i;
  uint32_t state = 0x2545F491u;
  for (int i = n - 1; i > 0; --i) {
    state = state * 1664525u + 1013904223u;
    std::swap(order[i], order[(state >> 8) % static_cast<uint32_t>(i + 1)]);
  }
  int shown = static_cast<int>(std::floor(p * n + 1e-4f));
  b.whole(Source::Out);
  if (shown <= 0) return;
  ComposePiece& in = b.piece(Source::In);
  for (int k = 0; k < shown && k < n; ++k) {
    int c = order[k] % kTileColumns, r = order[k] / kTileColumns;
    b.quad(in, static_cast<float>(c) / kTileColumns, static_cast<float>(r) / kTileRows,
           static_cast<float>(c + 1) / kTileColumns, static_cast<float>(r + 1) / kTileRows);
  }
}

void split(Builder& b, float p, bool rows) {
  b.whole(Source::In);
  ComposePiece& out = b.piece(Source::Out);
  float e = p * p;  // they start slowly and leave fast
  for (int i = 0; i < kSplitParts; ++i) {
    float a = static_cast<float>(i) / kSplitParts, z = static_cast<float>(i + 1) / kSplitParts;
    float dir = (i % 2 == 0) ? -1.0f : 1.0f;
    if (rows) {
      b.quad(out, 0, a, 1, z, Mat4::translation(Vec3(dir * 2.0f * b.aspect() * e, 0, 0)));
    } else {
      b.quad(out, a, 0, z, 1, Mat4::translation(Vec3(0, -dir * 2.0f * e, 0)));
    }
  }
}

void jumpZoom(Builder& b, float p) {
  const float a = b.aspect();
  if (p < 0.5f) {
    float s = 1.0f - 0.5f * smooth(phase(p, 0.0f, 0.25f));
    float f = phase(p, 0.25f, 0.5f);
    Mat4 m = Mat4::translation(Vec3(-2.0f * a * f, 0.4f * std::sin(kPi * f), 0)) *
             Mat4::scale(Vec3(s, s, 1));
    b.whole(Source::Out, m);
  } else {
    float f = phase(p, 0.5f, 0.75f);
    float s = 0.5f + 0.5f * smooth(phase(p, 0.75f, 1.0f));
    Mat4 m = Mat4::translation(Vec3(2.0f * a * (1.0f - f), 0.4f * std::sin(kPi * f), 0)) *
             Mat4::scale(Vec3(s, s, 1));
    b.whole(Source::In, m);
  }
}

/// dx, dy: the side the incoming scene comes from, as -1, 0 or 1.
void moveIn(Builder& b, float p, float dx, float dy, bool pushOut) {
  Vec3 span(dx * 2.0f * b.aspect(), dy * 2.0f, 0);
  if (pushOut) {
    b.whole(Source::Out, Mat4::translation(span * -p));
  } else {
    b.whole(Source::Out);
  }
  b.whole(Source::In, Mat4::translation(span * (1.0f - p)));
}

}  // namespace

std::vector<ComposePiece> composeTransition(TransitionKind kind, float progress, float aspect) {
  const float p = clamp01(progress);
  Builder b(aspect > 0.0f ? aspect : 1.0f);
  const float a = b.aspect();
  const Vec3 yAxis(0, 1, 0), xAxis(1, 0, 0);
  const Vec3 diagonal(0.70710678f, 0.70710678f, 0);
  switch (kind) {
    case TransitionKind::JumpZoom:
      jumpZoom(b, p);
      break;
    case TransitionKind::ProgressRadialCCW:
      b.whole(Source::Out);
      b.sector(Source::In, p, false);
      break;
    case TransitionKind::ProgressRadialCW:
      b.whole(Source::Out);
      b.sector(Source::In, p, true);
      break;
    case TransitionKind::ProgressHorizontal:
      b.whole(Source::Out);
      if (p > 0.0f) b.quad(b.piece(Source::In), 0, 0, p, 1);
      break;
    case TransitionKind::ProgressVertical:
      b.whole(Source::Out);
      if (p > 0.0f) b.quad(b.piece(Source::In), 0, 0, 1, p);
      break;
    case TransitionKind::ProgressInOut:
      b.whole(Source::Out);
      if (p > 0.0f)
        b.quad(b.piece(Source::In), 0.5f - p * 0.5f, 0.5f - p * 0.5f, 0.5f + p * 0.5f,
               0.5f + p * 0.5f);
      break;
    case TransitionKind::ProgressOutIn: {
      b.whole(Source::In);
      float h = (1.0f - p) * 0.5f;
      if (h > 0.0f) b.quad(b.piece(Source::Out), 0.5f - h, 0.5f - h, 0.5f + h, 0.5f + h);
      break;
    }
    case TransitionKind::TurnOffTiles:
      turnOffTiles(b, p);
      break;
    case TransitionKind::CrossFade:
      b.whole(Source::Out);
      b.whole(Source::In, Mat4::IDENTITY, p);
      break;
    case TransitionKind::FadeBlack:
    case TransitionKind::FadeWhite:
    case TransitionKind::FadePink:
      fadeThroughColor(b, p);
      break;
    case TransitionKind::PageForward:
      // The outgoing page curls away and uncovers the incoming one.
      b.whole(Source::In);
      pageCurl(b, Source::Out, p);
      break;
    case TransitionKind::PageBackward:
      // The incoming page curls back down over the outgoing one.
      b.whole(Source::Out);
      pageCurl(b, Source::In, 1.0f - p);
      break;
    case TransitionKind::FadeTR:
      shrinkingTiles(b, p, kTileColumns, kTileRows, false, [](int c, int r) {
        return 0.5f * (static_cast<float>(c) / (kTileColumns - 1) +
                       static_cast<float>(r) / (kTileRows - 1));
      });
      break;
    case TransitionKind::FadeBL:
      shrinkingTiles(b, p, kTileColumns, kTileRows, false, [](int c, int r) {
        return 1.0f - 0.5f * (static_cast<float>(c) / (kTileColumns - 1) +
                              static_cast<float>(r) / (kTileRows - 1));
      });
      break;
    case TransitionKind::FadeUp:
      shrinkingTiles(b, p, 1, kTileRows, true,
                     [](int, int r) { return static_cast<float>(r) / (kTileRows - 1); });
      break;
    case TransitionKind::FadeDown:
      shrinkingTiles(b, p, 1, kTileRows, true,
                     [](int, int r) { return 1.0f - static_cast<float>(r) / (kTileRows - 1); });
      break;
    case TransitionKind::SplitRows:
      split(b, p, true);
      break;
    case TransitionKind::SplitCols:
      split(b, p, false);
      break;
    case TransitionKind::FlipXLeftOver:
      flip(b, p, yAxis, 1.0f, false);
      break;
    case TransitionKind::FlipXRightOver:
      flip(b, p, yAxis, -1.0f, false);
      break;
    case TransitionKind::FlipYUpOver:
      flip(b, p, xAxis, 1.0f, false);
      break;
    case TransitionKind::FlipYDownOver:
      flip(b, p, xAxis, -1.0f, false);
      break;
    case TransitionKind::FlipAngularLeftOver:
      flip(b, p, diagonal, 1.0f, false);
      break;
    case TransitionKind::FlipAngularRightOver:
      flip(b, p, diagonal, -1.0f, false);
      break;
    case TransitionKind::ZoomFlipXLeftOver:
      flip(b, p, yAxis, 1.0f, true);
      break;
    case TransitionKind::ZoomFlipXRightOver:
      flip(b, p, yAxis, -1.0f, true);
      break;
    case TransitionKind::ZoomFlipYUpOver:
      flip(b, p, xAxis, 1.0f, true);
      break;
    case TransitionKind::ZoomFlipYDownOver:
      flip(b, p, xAxis, -1.0f, true);
      break;
    case TransitionKind::ZoomFlipAngularLeftOver:
      flip(b, p, diagonal, 1.0f, true);
      break;
    case TransitionKind::ZoomFlipAngularRightOver:
      flip(b, p, diagonal, -1.0f, true);
      break;
    case TransitionKind::ShrinkGrow: {
      // The outgoing scene shrinks toward the right third while the incoming one grows from the
      // left third over it.
      float so = 1.0f - p, si = p;
      if (so > 0.0f)
        b.whole(Source::Out, about(Vec3(a / 3.0f, 0, 0), Mat4::scale(Vec3(so, so, 1))));
      if (si > 0.0f)
        b.whole(Source::In, about(Vec3(-a / 3.0f, 0, 0), Mat4::scale(Vec3(si, si, 1))));
      break;
    }
    case TransitionKind::RotoZoom:
      if (p < 0.5f) {
        float t = p * 2.0f;
        if (t < 1.0f)
          b.whole(Source::Out,
                  Mat4::rotationZ(4.0f * kPi * t) * Mat4::scale(Vec3(1.0f - t, 1.0f - t, 1)));
      } else {
        float t = (p - 0.5f) * 2.0f;
        if (t > 0.0f)
          b.whole(Source::In,
                  Mat4::rotationZ(4.0f * kPi * (t - 1.0f)) * Mat4::scale(Vec3(t, t, 1)));
      }
      break;
    case TransitionKind::MoveInL:
      moveIn(b, p, -1, 0, false);
      break;
    case TransitionKind::MoveInR:
      moveIn(b, p, 1, 0, false);
      break;
    case TransitionKind::MoveInT:
      moveIn(b, p, 0, 1, false);
      break;
    case TransitionKind::MoveInB:
      moveIn(b, p, 0, -1, false);
      break;
    case TransitionKind::SlideInL:
      moveIn(b, p, -1, 0, true);
      break;
    case TransitionKind::SlideInR:
      moveIn(b, p, 1, 0, true);
      break;
    case TransitionKind::SlideInT:
      moveIn(b, p, 0, 1, true);
      break;
    case TransitionKind::SlideInB:
      moveIn(b, p, 0, -1, true);
      break;
  }
  return b.take();
}

}  // namespace engine
