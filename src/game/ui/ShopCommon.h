/// @file What the pages of the item shop and the edit toolbar share: the page layout stretched
/// to the screen, the attribute icons and tints, message texts and the push sound.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace game {
namespace shop {

/// Loads a shop page at (0, 0) under the parent: its top bar as wide as the screen, its list 60
/// narrower without a scroll bar, its return button 20 from the right edge. Null (logged by the
/// loader) when the file cannot be read.
engine::Node* loadPage(const char* file, engine::Node* parent);
/// "res/ui/work50.png" and the rest for the attributes 1 to 4; "" for none.
std::string attributeIcon(int attribute);
/// The tint of the light icon beside an attribute's value.
engine::Color3B attributeTint(int attribute);
/// The text of a message id in the display language (the id without a data manager).
std::string messageText(const std::string& id);
/// The text with its first "[p]" replaced; unchanged without one.
std::string fillFirst(const std::string& text, const std::string& value);
/// The push sound of a list choice.
void playPush();

}  // namespace shop
}  // namespace game
