/// @file What the developer list panels share: a black full-screen list that scrolls without
/// bouncing, and its text-only rows.
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

namespace game {

class uiBase;

namespace devtools {

/// A list as large as the screen at its origin, rows margin apart, added to the panel.
engine::ui::ListView* makeList(uiBase& panel, float margin);
/// A button without images showing only its title.
engine::ui::Button* makeRow(const std::string& title, float fontSize);

}  // namespace devtools
}  // namespace game
