/// @file A picture widget: from an asset or an absolute file, stretched or nine-sliced, flippable.
///
/// It adapts its size to the picture by default; switched off, the picture fills the custom
/// size. The node colour tints the picture and reads back as set.
#pragma once

#include <string>

#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class ImageView : public Widget {
 public:
  static ImageView* create();
  /// Null when the file cannot be loaded.
  static ImageView* create(const std::string& file);
  bool init() override;

  /// An asset name or an absolute path (the download cache); false, picture unchanged, when it
  /// cannot be loaded. An empty name clears the picture.
  bool loadTexture(const std::string& file);
  const std::string& getTextureFile() const { return m_file; }

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_renderer->isScale9Enabled(); }
  void setCapInsets(const Rect& insets) { m_renderer->setCapInsets(insets); }
  const Rect& getCapInsets() const { return m_renderer->getCapInsets(); }

  void setFlippedX(bool flipped) override;
  void setFlippedY(bool flipped) override;

  Size getVirtualRendererSize() const override { return m_renderer->getOriginalSize(); }
  Node* getVirtualRenderer() override { return m_renderer; }

 public:
  ImageView() = default;

 protected:
  ~ImageView() override = default;
  void onSizeChanged() override;

 private:
  Scale9Sprite* m_renderer = nullptr;  // a protected child
  std::string m_file;
};

}  // namespace ui
}  // namespace engine
