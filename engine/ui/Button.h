/// @file A push button: a picture per state (normal, pressed, disabled; any may be empty) and
/// an optional title label in its middle.
///
/// The pressed picture shows while a touch is down inside the button, the disabled one while
/// the button is not bright; a missing picture falls back to the normal one, and with no
/// pictures at all only the title shows. The button adapts its size to the normal picture
/// unless a custom size is set with adaptation off (or nine-slicing on).
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;

namespace ui {

class Button : public Widget {
 public:
  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "");
  bool init() override;

  /// Each false when its file cannot be loaded (that state then keeps its previous picture).
  bool loadTextures(const std::string& normal, const std::string& pressed,
                    const std::string& disabled);
  bool loadTextureNormal(const std::string& file);
  bool loadTexturePressed(const std::string& file);
  bool loadTextureDisabled(const std::string& file);

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_scale9; }
  void setCapInsets(const Rect& insets);

  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleColor(const Color3B& color);
  Color3B getTitleColor() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const { return m_titleFontSize; }
  /// An asset font; the system font stands in when it is absent.
  void setTitleFontName(const std::string& fontFile);
  const std::string& getTitleFontName() const { return m_titleFont; }
  /// The title label, made on first use.
  Label* getTitleRenderer();

  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override;
  /// The picture shown now, for tests and the helpers: 0 normal, 1 pressed, 2 disabled.
  int getShownState() const { return m_shown; }
  Scale9Sprite* getStateRenderer(int state) const { return m_renderers[state]; }

 public:
  Button() = default;

 protected:
  ~Button() override = default;
  void onSizeChanged() override;
  void onPressStateChanged() override;

 private:
  bool load(int state, const std::string& file);

  Scale9Sprite* m_renderers[3] = {nullptr, nullptr, nullptr};  // protected children
  bool m_loaded[3] = {false, false, false};
  int m_shown = 0;
  bool m_scale9 = false;
  Label* m_title = nullptr;  // a protected child, made on first use
  std::string m_titleFont;
  float m_titleFontSize = 14;
};

}  // namespace ui
}  // namespace engine
