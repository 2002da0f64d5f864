/// @file The picture of a widget, whole or sliced in nine.
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>
#include <utility>

#include "engine/render/TextureCache.h"
#include "engine/scene/Draw2D.h"

namespace engine {
namespace ui {
namespace {

/// Edges of three slices along one axis: fixed borders a and b around a stretching middle.
void edges(float content, float a, float b, float out[4]) {
  // Taken before either border changes, so both shrink by the same factor.
  float fixed = a + b;
  if (fixed > content && fixed > 0) {  // too small for the borders: they shrink together
    // Borders of 20 and 30 in a content of 25 become 10 and 15, which leaves edges 0, 10, 10, 25
    // and an empty middle.
    a *= content / fixed;
    b *= content / fixed;
  }
  out[0] = 0;
  out[1] = a;
  out[2] = content - b;
  out[3] = content;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() { return makeAutoreleased<Scale9Sprite>(); }

bool Scale9Sprite::setTexture(const std::string& file) {
  if (file.empty()) {
    setTexture(static_cast<Texture2D*>(nullptr));
    return true;
  }
  Texture2D* texture = TextureCache::instance().addImage(file);
  // The old picture stays in place on failure.
  if (!texture) return false;
  setTexture(texture);
  return true;
}

void Scale9Sprite::setTexture(Texture2D* texture) {
  m_texture = texture;
  // The whole texture replaces any part that an earlier sprite frame had selected.
  m_rect = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  // Null is ignored here, whereas a null texture clears the picture.
  if (!frame) return;
  m_texture = frame->getTexture();
  m_rect = frame->getRect();
}

const std::vector<SpriteVertex>& Scale9Sprite::buildVertices() {
  // Both lists are emptied before the early return, so a missing picture or an empty rectangle
  // leaves draw with nothing to queue.
  m_vertices.clear();
  m_indices.clear();
  if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return m_vertices;
  const Size& size = getContentSize();
  float iw = m_rect.size.width, ih = m_rect.size.height;
  float tw = static_cast<float>(m_texture->getPixelsWide());
  float th = static_cast<float>(m_texture->getPixelsHigh());
  Color4B c =
      vertexColor(getDisplayedColor(), getDisplayedOpacity(), m_texture->hasPremultipliedAlpha());

  int cells = m_scale9 ? 3 : 1;
  float xs[4], ys[4], us[4], vs[4];
  if (m_scale9) {
    Rect in = m_capInsets;
    // One empty side is enough to replace the insets on both axes.
    if (in.size.width <= 0 || in.size.height <= 0) in = Rect(iw / 3, ih / 3, iw / 3, ih / 3);
    // Turns the centre slice into border widths: in a picture 30 wide, a centre from 5 to 20 gives
    // left 5 and right 10.
    float left = in.origin.x, right = iw - in.getMaxX();
    float top = in.origin.y, bottom = ih - in.getMaxY();
    // Picture edges, from its left and from its top.
    float pu[4] = {0, left, iw - right, iw};
    // Measured down from the picture's top, while the vertex rows go up; the loop below reads it
    // backwards unless flipped.
    float pv[4] = {0, top, ih - bottom, ih};
    // Vertex columns count from the left and rows from the bottom; a flip shows the picture's
    // far border first.
    edges(size.width, m_flipX ? right : left, m_flipX ? left : right, xs);
    // Rows start at the bottom, so the bottom border comes first.
    edges(size.height, m_flipY ? top : bottom, m_flipY ? bottom : top, ys);
    for (int k = 0; k < 4; ++k) {
      // With borders 5 and 10 on a widget 100 wide, a flip gives columns 0, 10, 95, 100 that read
      // the picture at 30, 20, 5, 0, so each border keeps its own width.
      us[k] = (m_rect.origin.x + (m_flipX ? pu[3 - k] : pu[k])) / tw;
      vs[k] = (m_rect.origin.y + (m_flipY ? pv[k] : pv[3 - k])) / th;
    }
  } else {
    xs[0] = 0, xs[1] = size.width;
    ys[0] = 0, ys[1] = size.height;
    us[0] = m_rect.origin.x / tw, us[1] = (m_rect.origin.x + iw) / tw;
    // Row 0 is the bottom of the quad and takes the lower edge of the picture, which has the
    // larger v.
    vs[0] = (m_rect.origin.y + ih) / th, vs[1] = m_rect.origin.y / th;
    if (m_flipX) std::swap(us[0], us[1]);
    if (m_flipY) std::swap(vs[0], vs[1]);
  }
  // One more vertex than cells along each side.
  int n = cells + 1;
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col)
      m_vertices.push_back({Vec3(xs[col], ys[row], 0), c, Vec2(us[col], vs[row])});
  for (int row = 0; row < cells; ++row)
    for (int col = 0; col < cells; ++col) {
      // When sliced, row 1 and column 2 give bl 6, br 7, tl 10 and tr 11.
      uint16_t bl = static_cast<uint16_t>(row * n + col);
      uint16_t br = static_cast<uint16_t>(bl + 1);
      uint16_t tl = static_cast<uint16_t>(bl + n);
      uint16_t tr = static_cast<uint16_t>(tl + 1);
      // Both triangles run counter-clockwise and share the edge from br to tl.
      m_indices.insert(m_indices.end(), {bl, br, tl, br, tr, tl});
    }
  return m_vertices;
}

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  // Rebuilt at each draw, so changes to size, colour or flips need no separate update.
  buildVertices();
  if (m_vertices.empty()) return;
  // These pointers lead into member vectors, which must not change while the queued command still
  // needs them.
  TrianglesCommand::Triangles tris{m_vertices.data(), static_cast<uint32_t>(m_vertices.size()),
                                   m_indices.data(), static_cast<uint32_t>(m_indices.size())};
  queueTriangles(renderer, m_commands.next(), getGlobalZOrder(), m_texture->getId(),
                 programIdFor(m_program), m_blend, tris, transform, flags);
}

}  // namespace ui
}  // namespace engine
