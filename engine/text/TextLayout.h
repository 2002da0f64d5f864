/// @file Lays shaped text out in lines: wrapping, alignment, letter and glyph positions.
///
/// Coordinates are in the label's space: origin at the bottom left of its box, y up. The box
/// is the given area (a zero side is free and follows the text), grown by `padding` on every
/// side (the outline's width, so the border stays inside the box).
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Utf8.h"
#include "engine/text/FontAtlas.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextLayoutParams {
  /// Lines wrap at this width when above zero; shorter texts keep their natural width.
  float maxLineWidth = 0;
  /// A fixed box; a zero side follows the text. A fixed width also wraps.
  Size area;
  TextHAlignment hAlign = TextHAlignment::LEFT;
  TextVAlignment vAlign = TextVAlignment::TOP;
  float padding = 0;
};

struct LaidLetter {
  /// Pen position where the character starts, and the baseline of its line.
  float x = 0;
  float baseline = 0;
  /// Vertical middle of its line.
  float middle = 0;
  float advance = 0;
  int line = 0;
};

struct LaidGlyph {
  ShapedGlyph glyph;
  /// Pen position of the glyph (offsets applied).
  float x = 0;
  float baseline = 0;
};

struct TextLayoutResult {
  std::vector<LaidLetter> letters;  // one per character, line breaks included
  std::vector<LaidGlyph> glyphs;
  Size size;
  int lineCount = 0;
  float lineHeight = 0;
};

/// Breaks at line feeds, and where a line would pass the wrap width: after a blank, or between
/// two characters when either is CJK (Japanese wraps between any two characters), or inside a
/// word too long for a line of its own. Blanks at the end of a wrapped line hang past its edge
/// and do not count toward its width.
TextLayoutResult layoutText(FontAtlas& atlas, const std::vector<Utf8Char>& chars,
                            const TextLayoutParams& params);

}  // namespace engine
