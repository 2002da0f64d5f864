/// @file A full-screen half-dark layer that swallows every touch beneath it.
#pragma once

#include <cstdarg>

#include "game/ui/uiBase.h"

namespace game {

/// Registered as "uiBlackMask"; made with one pointer-sized argument, which it skips.
class uiBlackMaskImp : public uiBase {
 public:
  static constexpr std::uint8_t kOpacity = 128;

  explicit uiBlackMaskImp(va_list args);

 protected:
  ~uiBlackMaskImp() override = default;
};

}  // namespace game
