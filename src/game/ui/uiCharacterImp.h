/// @file One character picture in a corner of the screen.
#pragma once

#include <cstdarg>

#include "engine/scene/Sprite.h"
#include "game/ui/uiBase.h"

namespace game {

/// Registered as "uiCharacter"; made with (pointer-sized argument, skipped; picture index 0 to
/// 3; placement). Placement 0 puts the picture in the top-left corner, 1 against the right edge
/// 300 units below the top; any other leaves it where the engine puts it. An index outside the
/// table shows nothing (logged).
class uiCharacterImp : public uiBase {
 public:
  static constexpr int kPictureNum = 4;
  static const char* const kPictures[kPictureNum];
  static constexpr float kRightDrop = 300.0f;

  explicit uiCharacterImp(va_list args);

  engine::Sprite* getSprite() const { return m_sprite; }
  int getPicture() const { return m_picture; }
  int getPlacement() const { return m_placement; }

 protected:
  ~uiCharacterImp() override = default;

 private:
  engine::Sprite* m_sprite = nullptr;  // child
  int m_picture = 0;
  int m_placement = 0;
};

}  // namespace game
