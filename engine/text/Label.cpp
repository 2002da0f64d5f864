/// @file A text node.
#include "engine/text/Label.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Draw2D.h"
#include "engine/scene/Sprite.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontAtlasCache.h"

namespace engine {
namespace {

// One batch holds at most this many quads: its indices are 16-bit.
constexpr size_t kMaxQuads = 65536 / 4;

// Multiplies two channels where 255 stands for 1, rounding to nearest: 10 and 100 give (1000 +
// 127) / 255 = 4, where plain division would give 3. A factor of 255 leaves the other unchanged.
uint8_t mul(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

// Beyond these a glyph would not fit an atlas page or a border would swamp its glyph.
constexpr float kMaxPixelSize = 512;
constexpr int kMaxOutline = 64;

// Atlases exist in whole pixels, so 20.4 and 20 share one, 20.5 becomes 21 and 600 is held to 512.
// The negated test also sends NaN to 1.
int pixelSizeOf(float fontSize) {
  if (!(fontSize >= 1)) return 1;
  return static_cast<int>(std::lround(std::clamp(fontSize, 1.0f, kMaxPixelSize)));
}

}  // namespace

Label* Label::create() { return makeAutoreleased<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  Label* label = create();
  if (!label) return nullptr;
  // The fields are filled in directly and before setFontFile(), which picks the atlas from the
  // font size and then lays everything out once. A size that is zero, negative or NaN becomes 12.
  label->m_fontSize = fontSize > 0 ? fontSize : 12;
  label->m_dimensions = dimensions;
  label->m_hAlign = hAlign;
  label->m_vAlign = vAlign;
  label->m_text = text;
  label->m_chars = splitUtf8(text);
  if (!label->setFontFile(fontFile)) return nullptr;
  return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& /*fontName*/,
                                   float fontSize) {
  return createWithTTF(text, "", fontSize);
}

bool Label::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

Label::~Label() = default;

void Label::setString(const std::string& text) {
  if (text == m_text) return;
  // Letter sprites are keyed by character index, which means nothing in the new text, so they go
  // before the layout runs again.
  dropLetters();
  m_text = text;
  m_chars = splitUtf8(text);
  relayout();
}

bool Label::setFontFile(const std::string& fontFile) {
  FontAtlas* atlas = FontAtlasCache::instance().getFontAtlas(fontFile, pixelSizeOf(m_fontSize));
  // On failure the previous atlas, file name and layout all stay in use.
  if (!atlas) return false;
  m_fontFile = fontFile;
  m_atlas = atlas;
  relayout();
  return true;
}

void Label::setFontSize(float size) {
  if (!(size > 0) || size == m_fontSize) return;
  m_fontSize = size;
  if (FontAtlas* atlas = FontAtlasCache::instance().getFontAtlas(m_fontFile, pixelSizeOf(size)))
    m_atlas = atlas;
  relayout();
}

// No new layout is needed, as the fill colour is read at each draw. Letter sprites carry their own
// copy, so the ones still attached are updated here.
void Label::setTextColor(const Color4B& color) {
  m_textColor = color;
  for (auto& entry : m_letters) {
    if (entry.second->getParent() != this) continue;
    entry.second->setColor(Color3B(color.r, color.g, color.b));
    entry.second->setOpacity(color.a);
  }
}

void Label::enableOutline(const Color4B& color, int width) {
  m_outlineColor = color;
  // The width is compared after clamping, so asking for 100 twice lays out once, at 64. A change
  // of colour alone needs no layout, while the width is part of its padding.
  if (std::clamp(width, 0, kMaxOutline) == m_outlineWidth) return;
  m_outlineWidth = std::clamp(width, 0, kMaxOutline);
  relayout();
}

// The shadow is applied at draw time only: it neither moves glyphs nor enlarges the content size.
void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
  m_shadow = true;
  m_shadowColor = color;
  m_shadowOffset = offset;
  m_shadowBlur = std::clamp(blurRadius, 0, FontAtlas::kMaxBlurRadius);
}

void Label::disableEffect() {
  m_shadow = false;
  if (m_outlineWidth != 0) {
    m_outlineWidth = 0;
    relayout();
  }
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  if (h == m_hAlign && v == m_vAlign) return;
  m_hAlign = h;
  m_vAlign = v;
  relayout();
}

void Label::setDimensions(float width, float height) {
  // Zero comes first in std::max so that NaN, like a negative size, turns into 0.
  Size size(std::max(0.0f, width), std::max(0.0f, height));
  if (size == m_dimensions) return;
  m_dimensions = size;
  relayout();
}

void Label::setMaxLineWidth(float width) {
  width = std::max(0.0f, width);
  if (width == m_maxLineWidth) return;
  m_maxLineWidth = width;
  relayout();
}

// Rebuilds the layout from the current text, atlas and settings, so setters call it after storing
// their values. Letter sprites still attached are moved to their new places; detached ones are
// left alone.
void Label::relayout() {
  if (!m_atlas) {
    m_layout = TextLayoutResult();
    setContentSize(Size());
    return;
  }
  TextLayoutParams params;
  params.maxLineWidth = m_maxLineWidth;
  params.area = m_dimensions;
  params.hAlign = m_hAlign;
  params.vAlign = m_vAlign;
  params.padding = static_cast<float>(m_outlineWidth);
  m_layout = layoutText(*m_atlas, m_chars, params);
  setContentSize(m_layout.size);
  for (auto& entry : m_letters)
    if (entry.second->getParent() == this) placeLetter(entry.first, entry.second.get());
}

Sprite* Label::letterSprite(uint32_t index) const {
  auto it = m_letters.find(index);
  // A letter taken out of the label counts as absent, so the label draws that character itself
  // again and getLetter() makes a new sprite for it.
  if (it == m_letters.end() || it->second->getParent() != this) return nullptr;
  return it->second.get();
}

Sprite* Label::getLetter(int index) {
  if (index < 0 || index >= getStringLength() || !m_atlas) return nullptr;
  if (Sprite* s = letterSprite(static_cast<uint32_t>(index))) return s;
  Sprite* sprite = Sprite::create();
  if (!sprite) return nullptr;
  m_letters[static_cast<uint32_t>(index)] = sprite;
  addChild(sprite);
  placeLetter(index, sprite);
  return sprite;
}

bool Label::getLetterPosition(int index, Vec2& position) const {
  if (index < 0 || static_cast<size_t>(index) >= m_layout.letters.size()) return false;
  const LaidLetter& letter = m_layout.letters[index];
  // The left edge and the line's middle, the same point placeLetter() gives a sprite anchored at
  // (0, 0.5).
  position = Vec2(letter.x, letter.middle);
  return true;
}

// Gives the sprite a box of the letter's advance by the line height, with the glyph inside it
// where the label would draw it. The glyph is fetched without outline or blur, because the label
// keeps drawing those layers itself.
void Label::placeLetter(int index, Sprite* sprite) {
  if (static_cast<size_t>(index) >= m_layout.letters.size()) return;
  const LaidLetter& letter = m_layout.letters[index];
  Size box(letter.advance, m_layout.lineHeight);
  const LaidGlyph* glyph = nullptr;
  for (const LaidGlyph& g : m_layout.glyphs)
    if (g.glyph.charIndex == static_cast<uint32_t>(index)) {
      glyph = &g;
      break;
    }
  const AtlasGlyph* ag =
      glyph ? &m_atlas->getGlyph(glyph->glyph.face, glyph->glyph.glyph, 0) : nullptr;
  if (ag && ag->page >= 0) {
    sprite->setTexture(m_atlas->getPage(ag->page));
    float boxBottom = letter.middle - m_layout.lineHeight * 0.5f;
    // Offset of the bitmap's lower left corner in the box. With middle 50 and line height 20 the
    // box starts at 40; baseline 44, top 12 and height 14 then put the bitmap 2 pixels above that.
    Vec2 offset(std::round(glyph->x + ag->left) - letter.x,
                glyph->baseline + ag->top - ag->rect.size.height - boxBottom);
    sprite->setTextureRect(ag->rect, offset, box);
  } else {
    // A blank still gets its box, so the sprite has a size and position even with nothing to show.
    sprite->setTexture(nullptr);
    sprite->setContentSize(box);
  }
  sprite->setAnchorPoint(Vec2(0.0f, 0.5f));
  sprite->setPosition(letter.x, letter.middle);
  sprite->setColor(Color3B(m_textColor.r, m_textColor.g, m_textColor.b));
  sprite->setOpacity(m_textColor.a);
}

void Label::dropLetters() {
  std::map<uint32_t, RefPtr<Sprite>> letters;
  // The map is emptied first, so nothing running during removal finds the old letters; the local
  // references keep the sprites alive through the loop.
  letters.swap(m_letters);
  for (auto& entry : letters)
    if (entry.second->getParent() == this) removeChild(entry.second.get());
}

// Queues the layers back to front. The outline bitmaps cover the glyph as well as its border, so
// the fill has to come after them.
void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!m_atlas || m_layout.glyphs.empty()) return;
  if (m_shadow) drawLayer(renderer, Layer::Shadow, transform, flags);
  if (m_outlineWidth > 0) drawLayer(renderer, Layer::Outline, transform, flags);
  drawLayer(renderer, Layer::Fill, transform, flags);
}

// Builds one quad per visible glyph for a single layer, groups the quads by atlas page and queues
// a triangle command for each group.
void Label::drawLayer(Renderer* renderer, Layer layer, const Mat4& transform, uint32_t flags) {
  const Color3B& tint = getDisplayedColor();
  uint8_t opacity = getDisplayedOpacity();
  Color4B base = layer == Layer::Fill      ? m_textColor
                 : layer == Layer::Outline ? m_outlineColor
                                           : m_shadowColor;
  Color4B c(mul(base.r, tint.r), mul(base.g, tint.g), mul(base.b, tint.b), mul(base.a, opacity));
  Color4B vc = vertexColor(Color3B(c.r, c.g, c.b), c.a, true);
  // The shadow uses the outline width too, so it has the shape of the bordered text.
  int outline = layer == Layer::Fill ? 0 : m_outlineWidth;
  int blur = layer == Layer::Shadow ? m_shadowBlur : 0;
  Vec2 shift = layer == Layer::Shadow ? Vec2(m_shadowOffset.width, m_shadowOffset.height) : Vec2();

  struct Quad {
    int page;
    std::array<SpriteVertex, 4> v;
  };
  std::vector<Quad> quads;
  quads.reserve(m_layout.glyphs.size());
  const float pageSize = static_cast<float>(m_atlas->getPageSize());
  for (const LaidGlyph& g : m_layout.glyphs) {
    // A hidden letter sprite hides its character in every layer. A visible one draws its own fill,
    // so only the shadow and outline are drawn here.
    if (Sprite* s = letterSprite(g.glyph.charIndex))
      if (!s->isVisible() || layer == Layer::Fill) continue;
    const AtlasGlyph& ag = m_atlas->getGlyph(g.glyph.face, g.glyph.glyph, outline, blur);
    if (ag.page < 0) continue;
    // Rounding puts the bitmap on a whole pixel within the label, and the shift is added
    // afterwards so a fractional shadow offset survives: 10.4 + 1 gives 11, and a shift of 2.5
    // makes it 13.5.
    float x0 = std::round(g.x + ag.left) + shift.x;
    float y1 = g.baseline + ag.top + shift.y;
    float w = ag.rect.size.width, h = ag.rect.size.height;
    // Pixels to texture coordinates: on a 512 page, x = 128 and width 32 give 0.25 to 0.3125.
    float u0 = ag.rect.origin.x / pageSize, u1 = (ag.rect.origin.x + w) / pageSize;
    float v0 = ag.rect.origin.y / pageSize, v1 = (ag.rect.origin.y + h) / pageSize;
    Quad q;
    q.page = ag.page;
    // Label y grows upwards but page rows run from the top, so the lower corners take v1 and the
    // upper ones v0.
    q.v[0] = {Vec3(x0, y1 - h, 0), vc, Vec2(u0, v1)};
    q.v[1] = {Vec3(x0 + w, y1 - h, 0), vc, Vec2(u1, v1)};
    q.v[2] = {Vec3(x0, y1, 0), vc, Vec2(u0, v0)};
    q.v[3] = {Vec3(x0 + w, y1, 0), vc, Vec2(u1, v0)};
    quads.push_back(q);
  }
  // Brings glyphs of one page together to save draw commands; being stable, the sort keeps text
  // order within a page.
  std::stable_sort(quads.begin(), quads.end(),
                   [](const Quad& a, const Quad& b) { return a.page < b.page; });
  for (size_t i = 0; i < quads.size();) {
    // A run ends at a page change or at 16384 quads, whose last vertex index is 65535: 40000
    // glyphs on one page make runs of 16384, 16384 and 7232.
    size_t end = i;
    while (end < quads.size() && quads[end].page == quads[i].page && end - i < kMaxQuads) ++end;
    Batch& batch = m_batches.next();
    batch.vertices.clear();
    batch.indices.resize((end - i) * 6);
    for (size_t k = i; k < end; ++k) {
      uint16_t first = static_cast<uint16_t>(batch.vertices.size());
      batch.vertices.insert(batch.vertices.end(), quads[k].v.begin(), quads[k].v.end());
      appendQuadIndices(first, &batch.indices[(k - i) * 6]);
    }
    // Taken only once both vectors are complete, since growing them could move the data these
    // pointers refer to.
    TrianglesCommand::Triangles tris{
        batch.vertices.data(), static_cast<uint32_t>(batch.vertices.size()), batch.indices.data(),
        static_cast<uint32_t>(batch.indices.size())};
    queueTriangles(renderer, batch.command, getGlobalZOrder(),
                   m_atlas->getPage(quads[i].page)->getId(), programIdFor(m_program),
                   BlendFunc::ALPHA_PREMULTIPLIED, tris, transform, flags);
    i = end;
  }
}

}  // namespace engine
