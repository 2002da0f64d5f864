/// @file Inline icons in labels.
#include "util/FontSprite.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "util/TextUtil.h"

namespace util {

void setLabelMojiIcon(engine::Label* label, const MojiMap& map) {
  if (!label) return;
  label->removeAllChildren(true);
  const std::string text = label->getString();
  std::string rewritten;
  std::vector<std::pair<int, std::string>> icons;  // letter index, picture
  int counter = 0;
  for (size_t at = 0; at < text.size(); ++counter) {
    const size_t length = std::min<size_t>(getUtf8ByteSize(text.c_str() + at), text.size() - at);
    const std::string character = text.substr(at, length);
    at += length;
    auto found = map.find(character);
    if (found == map.end()) {
      rewritten += character;
      continue;
    }
    rewritten += kMojiSquare;
    icons.emplace_back(counter, "moji/" + found->second);
  }
  label->setString(rewritten);
  // Made once the new text is laid out, so each icon starts over its own square.
  for (const auto& [index, path] : icons) {
    if (!FontSprite::create(label, index, path, kMojiIconScale)) continue;
    if (engine::Sprite* letter = label->getLetter(index)) letter->setVisible(false);
  }
}

void setLabelAddIcon(engine::Label* /*label*/, const std::vector<std::string>& /*images*/) {}

FontSprite* FontSprite::create(engine::Label* label, int index, const std::string& path,
                               float scale) {
  if (!label) return nullptr;
  engine::Vec2 letter;
  if (!label->getLetterPosition(index, letter)) return nullptr;
  auto* icon = new FontSprite();
  if (!icon->init() || !icon->loadTexture(path)) {
    icon->release();
    return nullptr;
  }
  icon->autorelease();
  icon->ignoreContentAdaptWithSize(false);
  icon->m_label = label;
  icon->m_index = index;
  icon->m_fontSize = label->getFontSize();
  const float side = icon->m_fontSize * scale;
  icon->setContentSize(engine::Size(side, side));
  icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  icon->setPosition(letter.x + icon->m_fontSize * 0.5f, letter.y);
  label->addChild(icon);
  return icon;
}

bool FontSprite::letterPosition(engine::Vec2& position) const {
  if (getParent() != m_label || !m_label->getLetterPosition(m_index, position)) return false;
  position.x += m_fontSize * 0.5f;
  return true;
}

void FontSprite::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
  engine::Vec2 position;
  if (!letterPosition(position) || position == getPosition()) {
    ImageView::draw(renderer, transform, flags);
    return;
  }
  // The label laid its text out again: move now and draw at the new place in this frame
  // already, rather than one frame late.
  setPosition(position);
  const engine::Mat4 moved = m_label->getModelViewTransform() * getNodeToParentTransform();
  ImageView::draw(renderer, moved, flags | FLAGS_TRANSFORM_DIRTY);
}

}  // namespace util
