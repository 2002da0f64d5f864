/// @file The black mask of dialogs and panels: a screen-sized black layer behind their content
/// that fades in to dim what lies beneath and, while shown, lets its owner take every touch.
#pragma once

#include <cstdint>

#include "engine/ui/Layout.h"

namespace game {
namespace blackmask {

constexpr int kZ = -2;
constexpr float kFade = 0.2f;

/// A new mask, clear (opacity 0), added to the owner at z-order kZ; the owner keeps it as a child.
engine::ui::Layout* addTo(engine::ui::Layout& owner);

/// Fades the mask to the opacity over kFade seconds, sizes the owner to the screen and
/// switches its touch on (it then swallows every touch on the screen) or off.
void show(engine::ui::Layout& owner, engine::ui::Layout* mask, bool block, std::uint8_t opacity);

}  // namespace blackmask
}  // namespace game
