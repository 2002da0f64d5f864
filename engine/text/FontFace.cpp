/// @file One font file at one pixel size, through FreeType and HarfBuzz.
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb-ft.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/text/FontFile.h"

namespace engine {
namespace {

// Opens a font from shared file bytes, reads its metrics and turns its glyphs into coverage
// bitmaps, with a border on request. open() has to succeed first: it sets up the FreeType face and
// the HarfBuzz font over it, and until then hasGlyph() and render() return false. Faces come from
// the one FreeType library started here on first use; a failed start is kept as null, and open()
// then fails without trying again.
FT_Library library() {
  // Lives for the process: faces of cached atlases may outlast any owner we could name.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      log(LogLevel::Error, "FontFace: FreeType does not start");
      l = nullptr;
    }
    return l;
  }();
  return lib;
}

// Steps by pitch because FreeType may pad rows beyond the width. Gray bytes are copied as they
// are; in one-bit rows the leftmost pixel is the high bit, so x = 10 reads byte 1 with mask 0x20.
// Other pixel modes leave the coverage at zero.
void copyBitmap(const FT_Bitmap& bm, GlyphBitmap& out) {
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < out.height; ++y) {
    const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < out.width; ++x) {
      unsigned char v = 0;
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
        v = row[x];
      else if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      out.coverage[static_cast<size_t>(y) * out.width + x] = v;
    }
  }
}

}  // namespace

FontFace::~FontFace() {
  if (m_shaper) hb_font_destroy(m_shaper);
  if (m_face) FT_Done_Face(m_face);
}

bool FontFace::open(const std::string& path, int pixelSize) {
  FT_Library lib = library();
  // An object opens once; a second call is refused and leaves the current face and shaper alone.
  if (!lib || m_face) return false;
  std::shared_ptr<const FontFile> file = FontFile::open(path);
  FT_Face face = nullptr;
  if (!file || FT_New_Memory_Face(lib, file->data(), static_cast<FT_Long>(file->size()), 0,
                                  &face) != 0) {
    log(LogLevel::Warning, "FontFace: \"%s\" is not a font FreeType reads", path.c_str());
    return false;
  }
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1, pixelSize))) != 0) {
    // Bitmap-only faces offer fixed sizes; take the first.
    if (face->num_fixed_sizes <= 0 || FT_Select_Size(face, 0) != 0) {
      FT_Done_Face(face);
      log(LogLevel::Warning, "FontFace: \"%s\" has no size %d", path.c_str(), pixelSize);
      return false;
    }
  }
  m_file = std::move(file);
  m_face = face;
  m_path = path;
  // FreeType gives 26.6 fixed point, so 1216 becomes 19 pixels. Its descender is negative below
  // the baseline and is negated here: -320 becomes 5.
  m_ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
  m_descender = -static_cast<float>(face->size->metrics.descender) / 64.0f;
  m_lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
  if (m_lineHeight <= 0) m_lineHeight = m_ascender + m_descender;
  m_shaper = hb_ft_font_create_referenced(face);
  // The same unhinted loading as in render(), so shaped advances agree with the bitmaps drawn.
  hb_ft_font_set_load_flags(m_shaper, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING);
  return true;
}

bool FontFace::hasGlyph(char32_t code) const {
  return m_face && FT_Get_Char_Index(m_face, code) != 0;
}

bool FontFace::render(uint32_t glyphIndex, int outlineWidth, GlyphBitmap& out) const {
  out = GlyphBitmap();
  if (!m_face) return false;
  if (FT_Load_Glyph(m_face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) != 0) return false;
  FT_GlyphSlot slot = m_face->glyph;
  // Only outlines can be stroked; a glyph stored as a bitmap is rendered without its border.
  if (outlineWidth <= 0 || slot->format != FT_GLYPH_FORMAT_OUTLINE) {
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    copyBitmap(slot->bitmap, out);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    return true;
  }
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(slot, &glyph) != 0) return false;
  FT_Stroker stroker = nullptr;
  bool ok = FT_Stroker_New(library(), &stroker) == 0;
  if (ok) {
    // The radius is in 1/64 pixel: a border of 2 pixels passes 128.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outlineWidth) * 64, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    // Each call frees the glyph it replaces on success and leaves it in place on failure, so one
    // FT_Done_Glyph at the end suits both outcomes.
    ok = FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0 &&
         FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    FT_Stroker_Done(stroker);
  }
  if (ok) {
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    copyBitmap(bitmapGlyph->bitmap, out);
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
  }
  FT_Done_Glyph(glyph);
  return ok;
}

}  // namespace engine
