/// @file A font at one size: faces, shaping and the glyph atlas.
#include "engine/text/FontAtlas.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/base/Log.h"
#include "engine/text/FontLocator.h"

namespace engine {
namespace {

// Between glyphs, so that linear filtering never reaches a neighbour.
constexpr int kPadding = 2;

// shape skips these characters and ends a run at them, so a newline yields no glyph but still
// counts in the charIndex of what follows.
bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }

/// Spreads the coverage with a separable Gaussian, growing the bitmap by the radius on each
/// side so that nothing is cut off; the total ink stays (up to rounding).
void blurCoverage(GlyphBitmap& bitmap, int radius) {
  const int w = bitmap.width + 2 * radius, h = bitmap.height + 2 * radius;
  // The kernel falls to about 1/7 of its peak at the radius.
  const float sigma = std::max(0.5f, radius / 2.0f);
  std::vector<float> kernel(static_cast<size_t>(2 * radius + 1));
  float sum = 0;
  for (int k = -radius; k <= radius; ++k)
    sum += kernel[k + radius] = std::exp(-0.5f * k * k / (sigma * sigma));
  // For radius 2, sigma is 1 and the raw weights are about 0.135, 0.607, 1, 0.607 and 0.135.
  // Dividing by their sum, 2.484, makes them add up to 1, with 0.403 in the middle.
  for (float& k : kernel) k /= sum;

  std::vector<float> wide(static_cast<size_t>(w) * h, 0.0f);
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x) {
      float v = bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x];
      if (v == 0) continue;
      // Source column x lies at x + radius in the wider bitmap, so row[0] to row[2 * radius] are
      // centred on it.
      float* row = &wide[static_cast<size_t>(y + radius) * w + x];  // starts radius to its left
      for (int k = 0; k <= 2 * radius; ++k) row[k] += v * kernel[k];
    }
  std::vector<float> tall(wide.size(), 0.0f);
  for (int y = radius; y < radius + bitmap.height; ++y)  // only these rows hold ink so far
    for (int x = 0; x < w; ++x) {
      float v = wide[static_cast<size_t>(y) * w + x];
      if (v == 0) continue;
      // y + k runs from 0 to h - 1 over the whole loop, so the writes need no bounds check.
      for (int k = -radius; k <= radius; ++k)
        tall[static_cast<size_t>(y + k) * w + x] += v * kernel[k + radius];
    }
  bitmap.coverage.resize(tall.size());
  for (size_t i = 0; i < tall.size(); ++i)
    bitmap.coverage[i] = static_cast<unsigned char>(std::lround(std::clamp(tall[i], 0.0f, 255.0f)));
  bitmap.width = w;
  bitmap.height = h;
  // The bitmap grew on all sides, so its origin moves left and up by the radius to keep the ink
  // where it was.
  bitmap.left -= radius;
  bitmap.top += radius;
}

}  // namespace

FontAtlas* FontAtlas::create(const std::string& fontFile, int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  auto* atlas = new (std::nothrow) FontAtlas();
  if (!atlas) return nullptr;
  atlas->m_fontFile = fontFile;
  atlas->m_pixelSize = pixelSize;
  // The page side doubles until it is at least eight times the pixel size, so size 100 asks for
  // 800 or more, unless kMaxPageSize stops it sooner.
  atlas->m_pageSize = kMinPageSize;
  while (atlas->m_pageSize < kMaxPageSize && atlas->m_pageSize < 8 * pixelSize)
    atlas->m_pageSize *= 2;
  FontLocator& locator = FontLocator::instance();
  std::string path = locator.resolve(fontFile);
  auto face = std::make_unique<FontFace>();
  if (path.empty() || !face->open(path, pixelSize)) {
    // An asset that is not a font: fall back to the system face rather than show nothing.
    std::string fallback = locator.defaultFont();
    face = std::make_unique<FontFace>();
    if (fallback.empty() || fallback == path || !face->open(fallback, pixelSize)) {
      log(LogLevel::Error, "FontAtlas: no font for \"%s\"", fontFile.c_str());
      // autorelease is reached only on success, so this path has to drop the new object's
      // reference itself.
      atlas->release();
      return nullptr;
    }
    path = fallback;
  }
  // Recording the path stops faceFor from opening the same font again. From here on face 0 exists,
  // which faceFor relies on as its last resort.
  atlas->m_triedPaths[path] = true;
  atlas->m_faces.push_back(std::move(face));
  atlas->autorelease();
  return atlas;
}

FontAtlas::~FontAtlas() = default;

Texture2D* FontAtlas::getPage(int i) const {
  return i >= 0 && static_cast<size_t>(i) < m_pages.size() ? m_pages[i].get() : nullptr;
}

// Earlier faces win, so the requested font is used wherever it has the glyph. Otherwise the
// locator names a font, and its path is recorded before opening, so a font that fails is not
// opened again for later characters. With nothing suitable the result is face 0, which then
// supplies its missing-glyph shape. Faces are only appended, so indices already handed out stay
// valid.
uint16_t FontAtlas::faceFor(char32_t code) {
  for (size_t i = 0; i < m_faces.size(); ++i)
    if (m_faces[i]->hasGlyph(code)) return static_cast<uint16_t>(i);
  std::string path = FontLocator::instance().fontForCodePoint(code);
  if (path.empty() || m_triedPaths.count(path)) return 0;
  m_triedPaths[path] = true;
  auto face = std::make_unique<FontFace>();
  if (!face->open(path, m_pixelSize) || !face->hasGlyph(code)) return 0;
  m_faces.push_back(std::move(face));
  return static_cast<uint16_t>(m_faces.size() - 1);
}

// Picks a face for each character, cuts the text into runs of one face and lets HarfBuzz shape
// each run, since a shaper works with a single font.
std::vector<ShapedGlyph> FontAtlas::shape(const std::vector<Utf8Char>& chars) {
  std::vector<ShapedGlyph> out;
  std::vector<uint16_t> faces(chars.size(), 0);
  for (size_t i = 0; i < chars.size(); ++i)
    if (!isControl(chars[i].code)) faces[i] = faceFor(chars[i].code);

  // Standard and contextual ligatures are off, so these features do not merge a pair such as "fi"
  // and both letters keep a glyph and charIndex of their own.
  static const hb_feature_t kFeatures[] = {
      {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
      {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
  };
  hb_buffer_t* buffer = hb_buffer_create();
  size_t i = 0;
  while (i < chars.size()) {
    if (isControl(chars[i].code)) {
      ++i;
      continue;
    }
    // Faces 0, 0, 1, 0 make three runs: two characters, one, and one.
    size_t end = i + 1;
    while (end < chars.size() && !isControl(chars[end].code) && faces[end] == faces[i]) ++end;
    hb_buffer_reset(buffer);
    for (size_t k = i; k < end; ++k)
      hb_buffer_add(buffer, chars[k].code, static_cast<unsigned>(k - i));
    hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    // Script and direction are guessed from the run's own characters. In a right-to-left run the
    // glyphs come back in visual order, so charIndex falls instead of rising.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(m_faces[faces[i]]->getShaper(), buffer, kFeatures, 2);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned g = 0; g < count; ++g) {
      ShapedGlyph s;
      s.face = faces[i];
      // After shaping, codepoint holds a glyph index of this face, no longer a character code.
      s.glyph = info[g].codepoint;
      // Clusters count from the start of the run: cluster 2 in a run that begins at 5 is character
      // 7.
      s.charIndex = static_cast<uint32_t>(i + info[g].cluster);
      // Positions are in 1/64 pixel, so 640 becomes 10.
      s.advance = static_cast<float>(pos[g].x_advance) / 64.0f;
      s.offsetX = static_cast<float>(pos[g].x_offset) / 64.0f;
      s.offsetY = static_cast<float>(pos[g].y_offset) / 64.0f;
      out.push_back(s);
    }
    i = end;
  }
  hb_buffer_destroy(buffer);
  return out;
}

const AtlasGlyph& FontAtlas::getGlyph(uint16_t face, uint32_t glyph, int outlineWidth,
                                      int blurRadius) {
  // Values are limited before the key is built, so requests beyond the limits share one cache
  // entry.
  if (outlineWidth < 0) outlineWidth = 0;
  blurRadius = std::clamp(blurRadius, 0, kMaxBlurRadius);
  auto key = std::make_tuple(face, glyph, outlineWidth, blurRadius);
  auto it = m_glyphs.find(key);
  if (it != m_glyphs.end()) return it->second;
  // The entry is stored before rendering, so a glyph without ink, such as a space, or one that
  // fails keeps its default entry and is not rendered again.
  AtlasGlyph& entry = m_glyphs[key];
  GlyphBitmap bitmap;
  if (face < m_faces.size() && m_faces[face]->render(glyph, outlineWidth, bitmap) &&
      bitmap.width > 0 && bitmap.height > 0) {
    // Blurring enlarges the bitmap, so it has to happen before place reserves room.
    if (blurRadius > 0) blurCoverage(bitmap, blurRadius);
    if (place(bitmap, entry)) {
      entry.left = static_cast<float>(bitmap.left);
      entry.top = static_cast<float>(bitmap.top);
    }
  }
  return entry;
}

// Packs glyphs left to right on shelves, as high as their tallest glyph, stacked down the newest
// page. Earlier pages are not searched for free space.
bool FontAtlas::place(const GlyphBitmap& bitmap, AtlasGlyph& out) {
  int w = bitmap.width, h = bitmap.height;
  // Checked against an empty page first, so a new page opened below is sure to have room.
  if (w + kPadding > m_pageSize || h + kPadding > m_pageSize) {
    log(LogLevel::Warning, "FontAtlas: a %dx%d glyph does not fit a page", w, h);
    return false;
  }
  // On a page 512 wide with m_shelfX at 490, a glyph 30 wide needs 522 and starts the next shelf.
  if (m_shelfX + w + kPadding > m_pageSize) {  // next shelf
    m_shelfY += m_shelfHeight;
    m_shelfX = 0;
    m_shelfHeight = 0;
  }
  if (m_pages.empty() || m_shelfY + h + kPadding > m_pageSize) {
    // White ink whose colour is its coverage: two bytes a pixel draw what RGBA would.
    std::vector<unsigned char> clear(static_cast<size_t>(m_pageSize) * m_pageSize * 2, 0);
    Texture2D* page = Texture2D::createWithPixels(clear.data(), m_pageSize, m_pageSize, true,
                                                  Texture2D::Format::LuminanceAlpha);
    if (!page) return false;
    m_pages.emplace_back(page);
    m_shelfX = m_shelfY = m_shelfHeight = 0;
  }
  std::vector<unsigned char> ink(static_cast<size_t>(w) * h * 2);
  for (size_t p = 0; p < bitmap.coverage.size(); ++p)
    ink[p * 2] = ink[p * 2 + 1] = bitmap.coverage[p];  // white, premultiplied: both are coverage
  // Half the padding goes on each side, leaving one clear pixel at the page edge and two between
  // neighbours.
  int x = m_shelfX + kPadding / 2, y = m_shelfY + kPadding / 2;
  (void)m_pages.back()->updateRegion(x, y, w, h, ink.data());  // the shelf lies on the page
  // The rect covers the bitmap alone, in page pixels, without the padding.
  out.page = static_cast<int>(m_pages.size() - 1);
  out.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                  static_cast<float>(h));
  m_shelfX += w + kPadding;
  if (h + kPadding > m_shelfHeight) m_shelfHeight = h + kPadding;
  return true;
}

}  // namespace engine
