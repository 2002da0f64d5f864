/// @file What the developer scenes build their lists from: a list view over the whole design
/// size and buttons that show only their title.
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

namespace engine {
class Node;
}

namespace devtools {

/// Sets a list up as the developer lists are: over the whole render size, anchored at the
/// origin at the origin, on solid black, touch on, no bounce, the given margin between items.
void styleBlackList(engine::ui::ListView& list, float margin);
/// The black, full-screen list of the developer menus, which stands centred when shorter than
/// the screen: touch on, no bounce, anchored at the
/// origin, the given margin between items; added to parent.
engine::ui::ListView* addBlackList(engine::Node* parent, float margin);
/// A button without pictures; an empty font file keeps the engine's default font.
engine::ui::Button* titleButton(const std::string& title, const std::string& fontFile,
                                float fontSize);
/// Whether the touch event is the release on the widget that the developer buttons act on.
inline bool isRelease(engine::ui::Widget::TouchEventType type) {
  return type == engine::ui::Widget::TouchEventType::ENDED;
}

}  // namespace devtools
