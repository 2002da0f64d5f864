/// @file A text node: a font file and size, colour, outline, shadow, alignment, wrapping, and
/// per-letter sprites.
///
/// The content size is the size of the rendered text (or the fixed dimensions), grown by the
/// outline width on every side. Layout happens whenever a property changes; glyphs are
/// rasterised into the font's atlas only when first drawn or asked for as a letter.
///
/// Letters are numbered by character as splitUtf8 counts them, line breaks included, so the
/// inline-icon helper's character counter and getLetter agree for any text (4-byte characters
/// count one). A letter sprite is made on first request and becomes a child of the label: its
/// position is the letter's pen position on the vertical middle of its line, anchor (0, 0.5),
/// content size (advance, line height); it draws the letter's fill. Hiding it hides the whole
/// letter, outline and shadow included. A new string drops the letter sprites of the old one.
/// Children fade and tint with the label.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Utf8.h"
#include "engine/render/Program2D.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/CommandPool.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"

namespace engine {

class FontAtlas;
class Sprite;

class Label : public Node {
 public:
  static Label* create();
  /// fontFile: an asset font, else the system font stands in. Null only when no font at all
  /// can be opened.
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(),
                              TextHAlignment hAlign = TextHAlignment::LEFT,
                              TextVAlignment vAlign = TextVAlignment::TOP);
  /// The system font; the name is kept but any installed face may serve.
  static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                     float fontSize);

  bool init() override;

  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  /// Letters, line breaks included.
  int getStringLength() const { return static_cast<int>(m_chars.size()); }
  int getStringNumLines() const { return m_layout.lineCount; }

  bool setFontFile(const std::string& fontFile);
  const std::string& getFontFile() const { return m_fontFile; }
  void setFontSize(float size);
  float getFontSize() const { return m_fontSize; }
  float getLineHeight() const { return m_layout.lineHeight; }

  /// Alpha included; multiplied by the node's displayed colour and opacity.
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return m_textColor; }
  void enableOutline(const Color4B& color, int width);
  bool isOutlineEnabled() const { return m_outlineWidth > 0; }
  int getOutlineSize() const { return m_outlineWidth; }
  const Color4B& getOutlineColor() const { return m_outlineColor; }
  /// The shadow is the glyphs' shape (with the outline when there is one), softened by a
  /// Gaussian reaching blurRadius pixels out (at most FontAtlas::kMaxBlurRadius); 0 is sharp.
  void enableShadow(const Color4B& color, const Size& offset, int blurRadius);
  bool isShadowEnabled() const { return m_shadow; }
  const Color4B& getShadowColor() const { return m_shadowColor; }
  const Size& getShadowOffset() const { return m_shadowOffset; }
  int getShadowBlurRadius() const { return m_shadowBlur; }
  /// Outline and shadow off.
  void disableEffect();

  void setAlignment(TextHAlignment h) { setAlignment(h, m_vAlign); }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, m_vAlign); }
  void setVerticalAlignment(TextVAlignment v) { setAlignment(m_hAlign, v); }
  TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
  TextVAlignment getVerticalAlignment() const { return m_vAlign; }
  /// A fixed box; a zero side follows the text; a fixed width wraps.
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return m_dimensions; }
  /// Wraps longer lines; 0 turns wrapping off.
  void setMaxLineWidth(float width);
  float getMaxLineWidth() const { return m_maxLineWidth; }

  /// Null for an index outside the text.
  Sprite* getLetter(int index);
  /// Position and line of a letter without making its sprite; false outside the text.
  bool getLetterPosition(int index, Vec2& position) const;
  const TextLayoutResult& getLayout() const { return m_layout; }
  FontAtlas* getFontAtlas() const { return m_atlas.get(); }

  void setProgram(Program2D program) { m_program = program; }
  Program2D getProgram() const { return m_program; }

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 public:
  Label() = default;

 protected:
  ~Label() override;

 private:
  struct Batch {
    TrianglesCommand command;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
  };
  enum class Layer { Shadow, Outline, Fill };

  void relayout();
  void placeLetter(int index, Sprite* sprite);
  void dropLetters();
  /// The letter's sprite when it is still this label's child.
  Sprite* letterSprite(uint32_t index) const;
  void drawLayer(Renderer* renderer, Layer layer, const Mat4& transform, uint32_t flags);

  std::string m_text;
  std::vector<Utf8Char> m_chars;
  std::string m_fontFile;
  float m_fontSize = 12;
  RefPtr<FontAtlas> m_atlas;
  Color4B m_textColor{255, 255, 255, 255};
  int m_outlineWidth = 0;
  Color4B m_outlineColor{0, 0, 0, 255};
  bool m_shadow = false;
  Color4B m_shadowColor{0, 0, 0, 255};
  Size m_shadowOffset;
  int m_shadowBlur = 0;
  TextHAlignment m_hAlign = TextHAlignment::LEFT;
  TextVAlignment m_vAlign = TextVAlignment::TOP;
  Size m_dimensions;
  float m_maxLineWidth = 0;
  Program2D m_program = Program2D::Ordinary;
  TextLayoutResult m_layout;
  std::map<uint32_t, RefPtr<Sprite>> m_letters;
  CommandPool<Batch> m_batches;
};

}  // namespace engine
