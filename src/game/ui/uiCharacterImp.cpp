/// @file The character picture panel.
#include "game/ui/uiCharacterImp.h"

#include "engine/base/Log.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Registers the panel by name; its constructor reads a picture index and a placement from the
// argument list, checks the index against the table and pins the sprite to a corner.
const zul::StaticInit s_init(
    [] { zul::EntryArgClass<uiBase, uiCharacterImp>("game::uiBase", "uiCharacter"); });
}  // namespace

const char* const uiCharacterImp::kPictures[kPictureNum] = {
    "img/chara_men02.png", "img/chara_girl01.png", "img/chara_girl02.png",
    "img/chara_girl03.png"};

uiCharacterImp::uiCharacterImp(va_list args) {
  (void)va_arg(args, void*);
  m_picture = va_arg(args, int);
  m_placement = va_arg(args, int);
  // The index comes from the caller, so it is checked before it reaches the table; getPicture()
  // still returns a rejected value.
  if (m_picture < 0 || m_picture >= kPictureNum) {
    engine::log(engine::LogLevel::Warning, "uiCharacter: no picture %d; nothing is shown",
                m_picture);
    return;
  }
  m_sprite = engine::Sprite::create(kPictures[m_picture]);
  if (!m_sprite) return;
  addChild(m_sprite);
  const float w = zul::System::RENDER_WIDTH, h = zul::System::RENDER_HEIGHT;
  if (m_placement == 0) {
    m_sprite->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    m_sprite->setPosition(0.0f, h);
  } else if (m_placement == 1) {
    // Anchor and position name the same corner, so the picture's size does not matter: at height
    // 1000 its top edge lies at 700.
    m_sprite->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    m_sprite->setPosition(w, h - kRightDrop);
  }
}

}  // namespace game
