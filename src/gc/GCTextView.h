/// @file A layer that types text out one character at a time, each character a label that
/// fades in.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "gc/NodeBase.h"

namespace gc {

/// Made by name: gc::NewCall<engine::Node>("gc::GCTextView"). Characters are placed left to
/// right from (0, 0) of the view, each centred vertically on its line, and wrap one font size
/// before the view's right edge; further lines go downward. "。", "、", the full-width space and
/// line ends hold the typing back. "~t" and three digits R, G, B switch the colour of the
/// characters after it.
class GCTextView : public NodeBase<engine::Layer> {
 public:
  /// Sees every character (a whole UTF-8 sequence) before it is placed and may rewrite it;
  /// isLast is set for the last character of the text.
  using CharCallback = std::function<void(std::string& character, bool isLast)>;

  /// Must come before the first text: the size is also the advance per character. The line
  /// height becomes 1.7 times the size.
  virtual void setFont(const std::string& path, int size) = 0;
  /// x is kept but unused by the layout; y is the line height.
  virtual void setFontMargin(float x, float y) = 0;
  /// Seconds per character.
  virtual void setTypeSpeed(float seconds) = 0;
  /// Removes every character at once and stops typing.
  virtual void clear() = 0;
  /// Appends text to what is still to be typed, replaces the callback, and restarts typing at
  /// the next step without waiting for the current pause.
  virtual void setText(const std::string& text, CharCallback onChar) = 0;
  /// Nothing left to type.
  virtual bool isTextEnd() const = 0;
  /// These three apply to characters placed afterwards.
  virtual void setTextColor(const engine::Color4B& color) = 0;
  virtual void setOutline(const engine::Color4B& color, int size) = 0;
  virtual void setShadow(const engine::Color4B& color, const engine::Size& offset) = 0;

 protected:
  ~GCTextView() override = default;
};

}  // namespace gc
