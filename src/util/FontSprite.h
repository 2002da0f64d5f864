/// @file Inline icons in labels: characters of an icon map shown as pictures that flow with
/// the text.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/ImageView.h"

namespace engine {
class Label;
}

namespace util {

/// Icon map: one UTF-8 character to a picture name below "moji/".
using MojiMap = std::unordered_map<std::string, std::string>;

/// The glyph written in place of a character that an icon covers.
constexpr const char* kMojiSquare = "\xE2\x96\xA0";  // U+25A0
/// The icon's side, in font sizes.
constexpr float kMojiIconScale = 1.1f;

/// Rewrites the label's current text, putting the square glyph in place of every character that
/// is a key of the map, and lays the character's picture over that glyph, which is hidden. The
/// icons of an earlier call (every child of the label) go first, so call it after the final
/// text is set. Characters are counted as the label numbers its letters, line breaks included.
/// A picture that cannot be loaded leaves its square showing.
void setLabelMojiIcon(engine::Label* label, const MojiMap& map);

/// Meant to add pictures to a label without marking their places in its text; what it should
/// add has never been settled, so it leaves the label as it is.
void setLabelAddIcon(engine::Label* label, const std::vector<std::string>& images);

/// An icon over one letter of a label, a child of that label. It follows its letter whenever
/// the label lays its text out again.
class FontSprite : public engine::ui::ImageView {
 public:
  /// A square of font size times scale, centred on the letter at index. Null when the picture
  /// cannot be loaded or the label has no such letter.
  static FontSprite* create(engine::Label* label, int index, const std::string& path, float scale);

  int getLetterIndex() const { return m_index; }
  float getFontSize() const { return m_fontSize; }

  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

 public:
  FontSprite() = default;

 protected:
  ~FontSprite() override = default;

 private:
  /// Where the icon's centre belongs now; false when the letter is gone.
  bool letterPosition(engine::Vec2& position) const;

  engine::Label* m_label = nullptr;  // the parent
  int m_index = 0;
  float m_fontSize = 0.0f;
};

}  // namespace util
