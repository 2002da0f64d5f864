/// @file A picture widget.
#include "engine/ui/ImageView.h"

namespace engine {
namespace ui {

ImageView* ImageView::create() { return makeAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& file) {
  ImageView* view = create();
  if (view && !view->loadTexture(file)) return nullptr;
  return view;
}

bool ImageView::init() {
  if (!Widget::init()) return false;
  m_renderer = Scale9Sprite::create();
  if (!m_renderer) return false;
  addProtectedChild(m_renderer, -1);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  ignoreContentAdaptWithSize(true);
  return true;
}

bool ImageView::loadTexture(const std::string& file) {
  if (!m_renderer->setTexture(file)) return false;
  m_file = file;
  updateContentSizeWithContent();
  return true;
}

void ImageView::setScale9Enabled(bool enabled) {
  m_renderer->setScale9Enabled(enabled);
  // A sliced picture is drawn at the size it is given, so the widget stops adapting to it.
  if (enabled) {
    Size shown = getContentSize();
    ignoreContentAdaptWithSize(false);
    if (getCustomSize() == Size()) setContentSize(shown);
  }
  onSizeChanged();
}

void ImageView::setFlippedX(bool flipped) {
  Widget::setFlippedX(flipped);
  m_renderer->setFlippedX(flipped);
}

void ImageView::setFlippedY(bool flipped) {
  Widget::setFlippedY(flipped);
  m_renderer->setFlippedY(flipped);
}

void ImageView::onSizeChanged() { m_renderer->setContentSize(getContentSize()); }

}  // namespace ui
}  // namespace engine
