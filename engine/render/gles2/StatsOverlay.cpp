/// @file The frame statistics drawn over the screen.
#include "engine/render/gles2/StatsOverlay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// 5 x 7 glyphs, one row of five bits per byte, top row first.
struct Glyph {
  char c;
  // Bit 0x10 is the leftmost of the five pixels and 0x01 the rightmost, so 0x1F fills a row and
  // 0x04 sets its middle pixel.
  unsigned char rows[7];
};
// A glyph's position here is also its cell number in the font texture. The letters are just those
// of the labels in text(), so a label with a new letter needs an entry here or it leaves a gap.
const Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
};
constexpr int kGlyphCount = sizeof(kGlyphs) / sizeof(kGlyphs[0]);
// A cell is one pixel wider and taller than a glyph.
constexpr int kCellW = 6, kCellH = 8;
// One more cell, all set: the backing behind the text.
constexpr int kAtlasW = (kGlyphCount + 1) * kCellW;
constexpr int kSolid = kGlyphCount;

int glyphIndex(char c) {
  for (int i = 0; i < kGlyphCount; ++i)
    if (kGlyphs[i].c == c) return i;
  return -1;
}

// Positions have y going up while the texture's first row is the glyph's top, so the lower edge y0
// takes v1. For cell 1 with a 5 x 7 glyph, u runs from 6 / kAtlasW to 11 / kAtlasW and v from 0 to
// 7/8.
void addQuad(std::vector<SpriteVertex>& v, std::vector<uint16_t>& ix, float x0, float y0, float x1,
             float y1, int cell, int cellW, int cellH, const Color4B& color) {
  float u0 = static_cast<float>(cell * kCellW) / kAtlasW;
  float u1 = static_cast<float>(cell * kCellW + cellW) / kAtlasW;
  float v0 = 0.0f, v1 = static_cast<float>(cellH) / kCellH;  // v0 is the top row
  // Indices count from the vertices already in the list, so quads can be appended one after
  // another; they are 16 bits wide, which bounds the vertices one list can address.
  auto first = static_cast<uint16_t>(v.size());
  v.push_back({Vec3(x0, y0, 0), color, Vec2(u0, v1)});
  v.push_back({Vec3(x1, y0, 0), color, Vec2(u1, v1)});
  v.push_back({Vec3(x0, y1, 0), color, Vec2(u0, v0)});
  v.push_back({Vec3(x1, y1, 0), color, Vec2(u1, v0)});
  const uint16_t order[6] = {0, 1, 2, 1, 3, 2};
  for (uint16_t i : order) ix.push_back(static_cast<uint16_t>(first + i));
}

}  // namespace

StatsOverlay::StatsOverlay() {
  std::vector<unsigned char> px(static_cast<size_t>(kAtlasW) * kCellH * 4, 0);
  auto set = [&](int x, int y) {
    unsigned char* p = &px[(static_cast<size_t>(y) * kAtlasW + x) * 4];
    p[0] = p[1] = p[2] = p[3] = 255;
  };
  for (int g = 0; g < kGlyphCount; ++g)
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (kGlyphs[g].rows[row] & (0x10 >> col)) set(g * kCellW + col, row);
  for (int y = 0; y < kCellH; ++y)
    for (int x = 0; x < kCellW; ++x) set(kSolid * kCellW + x, y);
  m_font = Texture2D::createWithPixels(px.data(), kAtlasW, kCellH, true);
  // Nearest filtering keeps enlarged pixels sharp and stops neighbouring cells from blending in at
  // a quad's edge.
  if (m_font) m_font->setFilter(Texture2D::Filter::Nearest, Texture2D::Filter::Nearest);
}

void StatsOverlay::frameDrawn(std::chrono::steady_clock::time_point now) {
  // The first call only starts the clock: each later frame then stands for one whole interval, so
  // the count divided by the time is a true rate.
  if (!m_started) {
    m_started = true;
    m_windowStart = now;
    m_framesInWindow = 0;
    return;
  }
  ++m_framesInWindow;
  double seconds = std::chrono::duration<double>(now - m_windowStart).count();
  // The rate changes only when a window of at least half a second closes, which keeps the number
  // readable: 30 frames in 0.5 s give 60.
  if (seconds >= 0.5) {
    m_fps = static_cast<float>(m_framesInWindow / seconds);
    m_framesInWindow = 0;
    m_windowStart = now;
  }
}

std::string StatsOverlay::text(unsigned drawCalls, unsigned vertices) const {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "FPS %.1f\nDRAWS %u\nVERTS %u", m_fps, drawCalls, vertices);
  return buffer;
}

void StatsOverlay::layout(const std::string& text, int screenHeight,
                          std::vector<SpriteVertex>& vertices,
                          std::vector<uint16_t>& indices) const {
  // Whole steps only, and never below 1: a height of 720 gives 3, and 200 gives 1.
  const float scale = static_cast<float>(std::max(1, screenHeight / 240));
  const float margin = 2.0f * scale;
  int lines = 1, longest = 0, current = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      current = 0;
    } else {
      longest = std::max(longest, ++current);
    }
  }
  float width = longest * kCellW * scale + 2 * margin, height = lines * kCellH * scale + 2 * margin;
  // The backing goes in first so that the glyphs, later in the index order, land on top of it.
  addQuad(vertices, indices, 0, 0, width, height, kSolid, kCellW, kCellH,
          Color4B(0, 0, 0, 160));  // premultiplied: black at 160
  // y is the bottom of the current line's cell, starting with the top line. With three lines at
  // scale 3 the height is 84 and y starts at 54; glyphs then span 57 to 78, the cell's spare row
  // lying beneath them.
  float x = margin, y = height - margin - kCellH * scale;
  for (char c : text) {
    if (c == '\n') {
      x = margin;
      y -= kCellH * scale;
      continue;
    }
    // A character without a glyph, such as the space, adds no quad but still moves x on by a cell.
    int g = glyphIndex(c);
    if (g >= 0)
      addQuad(vertices, indices, x, y + scale, x + 5 * scale, y + kCellH * scale, g, 5, 7,
              Color4B(255, 255, 255, 255));
    x += kCellW * scale;
  }
}

}  // namespace engine
