/// @file Lays shaped text out in lines.
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Turns shaped text into lines and then into pen positions. The text is shaped once and the glyph
// advances are summed per character. A greedy pass cuts the characters into lines, and the line
// widths and count give the box size. Only then can alignment be applied, because it needs the
// finished box. Letters are placed first and glyphs are placed relative to their letters.
bool isBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

/// Scripts written without spaces, where a line may end between any two characters.
bool isWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||    // CJK radicals, punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||    // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
         (c >= 0x1F300 && c <= 0x1FAFF) ||  // pictographs
         (c >= 0x20000 && c <= 0x3FFFF);    // ideographs beyond the basic plane
}

// Consecutive lines meet end to begin, so together they cover each character exactly once; the
// placement loop relies on this to fill every entry of the letters. The range includes a closing
// line feed and trailing blanks, but the width does not.
struct Line {
  size_t begin = 0;
  size_t end = 0;  // one past the last character
  float width = 0;
};

}  // namespace

TextLayoutResult layoutText(FontAtlas& atlas, const std::vector<Utf8Char>& chars,
                            const TextLayoutParams& params) {
  TextLayoutResult out;
  out.lineHeight = atlas.getLineHeight();
  std::vector<ShapedGlyph> shaped = atlas.shape(chars);
  const size_t n = chars.size();
  std::vector<float> advance(n, 0.0f);
  // Several glyphs may belong to one character, so their advances add up; a character without a
  // glyph keeps advance 0.
  for (const ShapedGlyph& g : shaped)
    if (g.charIndex < n) advance[g.charIndex] += g.advance;

  // A fixed box width takes precedence over maxLineWidth. With neither above zero the limit is
  // infinite, so only line feeds end a line.
  float wrap = params.area.width > 0 ? params.area.width : params.maxLineWidth;
  if (wrap <= 0) wrap = std::numeric_limits<float>::infinity();

  std::vector<Line> lines;
  auto finish = [&](size_t begin, size_t end) {
    Line line{begin, end, 0.0f};
    float pen = 0, visible = 0;
    for (size_t k = begin; k < end; ++k) {
      if (chars[k].code == '\n') continue;
      pen += advance[k];
      // The width follows the pen only at non-blank characters: "ab  " at 10 per character is 20
      // wide, not 40.
      if (!isBlank(chars[k].code)) visible = pen;
    }
    line.width = visible;
    lines.push_back(line);
  };

  size_t lineStart = 0;
  size_t lastBreak = 0;  // 0: no break opportunity on this line yet
  float pen = 0;
  for (size_t i = 0; i < n; ++i) {
    char32_t c = chars[i].code;
    if (c == '\n') {
      finish(lineStart, i + 1);
      lineStart = i + 1;
      lastBreak = 0;
      pen = 0;
      continue;
    }
    // The break is recorded before the overflow test, so a character that overflows can itself
    // open the next line. Blanks are excluded and thus stay on the line they follow.
    if (i > lineStart && !isBlank(c) &&
        (isBlank(chars[i - 1].code) || isWide(c) || isWide(chars[i - 1].code)))
      lastBreak = i;
    // With wrap 50 and 10 per character, "aaa bbb" overflows at index 5 (50 + 10). The last break
    // is 4, so the first line is [0, 4) with width 30, and the pen restarts at 10 for the "b"
    // carried over. The check against lineStart guarantees each wrapped line at least one
    // character, however narrow the limit; the 0.01 absorbs float rounding.
    if (!isBlank(c) && i > lineStart && pen + advance[i] > wrap + 0.01f) {
      size_t at = lastBreak > lineStart ? lastBreak : i;
      finish(lineStart, at);
      lineStart = at;
      lastBreak = 0;
      pen = 0;
      for (size_t k = at; k < i; ++k) pen += advance[k];
    }
    pen += advance[i];
  }
  // Empty text reaches neither branch: it has no lines, and a free side of its box is only the
  // padding.
  if (lineStart < n)
    finish(lineStart, n);
  else if (n > 0)  // a text ending in a line feed opens one more, empty, line
    lines.push_back(Line{n, n, 0.0f});

  out.lineCount = static_cast<int>(lines.size());
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  float textHeight = out.lineCount * out.lineHeight;
  float boxW = params.area.width > 0 ? params.area.width : std::ceil(widest);
  float boxH = params.area.height > 0 ? params.area.height : std::ceil(textHeight);
  float p = std::max(0.0f, params.padding);
  out.size = Size(boxW + 2 * p, boxH + 2 * p);

  // Height of the text block's top above the unpadded box's bottom. For a box of 100 and text of
  // 40 it is 100 at the top, 70 centred and 40 at the bottom.
  float top = boxH;
  if (params.vAlign == TextVAlignment::CENTER) top = (boxH + textHeight) * 0.5f;
  if (params.vAlign == TextVAlignment::BOTTOM) top = textHeight;
  float ascender = atlas.getAscender(), descender = atlas.getDescender();
  // Line height left over beyond ascender and descender is split evenly above and below. With 30,
  // 20 and 6 the gap is 2, so a line whose top is at 100 has its baseline at 78.
  float gap = std::max(0.0f, out.lineHeight - ascender - descender) * 0.5f;

  out.letters.resize(n);
  std::vector<float> letterX(n, 0.0f);
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float x = p;
    if (params.hAlign == TextHAlignment::CENTER) x += (boxW - line.width) * 0.5f;
    if (params.hAlign == TextHAlignment::RIGHT) x += boxW - line.width;
    float baseline = std::round(p + top - li * out.lineHeight - gap - ascender);
    float middle = p + top - (li + 0.5f) * out.lineHeight;
    for (size_t k = line.begin; k < line.end; ++k) {
      LaidLetter& letter = out.letters[k];
      letter.x = x;
      letter.baseline = baseline;
      letter.middle = middle;
      letter.advance = chars[k].code == '\n' ? 0.0f : advance[k];
      letter.line = static_cast<int>(li);
      x += letter.advance;
    }
  }

  out.glyphs.reserve(shaped.size());
  // Glyphs sharing a letter follow one another: at letter x 40, advances 6 and 4 put their pens at
  // 40 and 46. Offsets shift only the glyph itself, not the pen.
  std::vector<float> penInLetter(n, 0.0f);
  for (const ShapedGlyph& g : shaped) {
    if (g.charIndex >= n) continue;
    const LaidLetter& letter = out.letters[g.charIndex];
    LaidGlyph laid;
    laid.glyph = g;
    laid.x = letter.x + penInLetter[g.charIndex] + g.offsetX;
    laid.baseline = letter.baseline + g.offsetY;
    penInLetter[g.charIndex] += g.advance;
    out.glyphs.push_back(laid);
  }
  return out;
}

}  // namespace engine
