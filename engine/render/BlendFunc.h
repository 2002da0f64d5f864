/// @file Source and destination blend factors, as the GL enums the backend passes through.
#pragma once

#include <cstdint>

namespace engine {

// Pairs the factors that weigh the incoming colour and the colour already drawn, compared by
// value. A default-constructed value equals ALPHA_PREMULTIPLIED, which expects colours already
// multiplied by their alpha.
struct BlendFunc {
  static constexpr uint32_t ZERO = 0;
  static constexpr uint32_t ONE = 1;
  static constexpr uint32_t SRC_ALPHA = 0x0302;
  static constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
  static constexpr uint32_t DST_COLOR = 0x0306;

  uint32_t src = ONE;
  uint32_t dst = ONE_MINUS_SRC_ALPHA;

  constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
  constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

  // Only declared here, because BlendFunc is still incomplete inside its own body; the inline
  // constexpr definitions below supply the values.
  static const BlendFunc DISABLE;
  static const BlendFunc ALPHA_PREMULTIPLIED;
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;
  static const BlendFunc ADDITIVE;
};
inline constexpr BlendFunc BlendFunc::DISABLE{ONE, ZERO};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{ONE, ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{SRC_ALPHA, ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{SRC_ALPHA, ONE};

}  // namespace engine
