/// @file What the sliding list panels share: their editor-made list layout stretched to the
/// screen, the slide up from below and back down, and the touch lock held while they move.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Vec.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace game {

class uiBase;

namespace listpanel {

/// Where the panels wait below the screen, and how long they move.
const engine::Vec2 kHidden(0.0f, -410.0f);
constexpr float kSlideSeconds = 1.0f;
/// Touches stay locked this long after a slide starts.
constexpr float kInputWait = 0.9f;

/// Loads the list layout into the panel at (0, 0): "IM_TOP" as wide as the screen, "LS_ITEM"
/// 60 narrower, "BT_RETURN" 20 from the right edge with onReturn on it. Null when the file
/// cannot be loaded (the loader has said why).
engine::Node* loadLayout(uiBase& panel, const std::string& file,
                         engine::ui::Widget::TouchCallback onReturn);
/// The panel moves up from below the screen.
void slideIn(uiBase& panel);
/// The panel moves back down and closes.
void slideOutAndClose(uiBase& panel);
/// Locks touches and gives the lock back after kInputWait through wait, scheduled once on the
/// panel under key (a second lock within the wait restarts it; wait must give back all).
void lockInput(uiBase& panel, const std::string& key, std::function<void(float)> wait);

/// The completed tap the game manager reports (which also plays the push sound).
bool tapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
/// The text of a message id in the display language (the id itself without a data manager).
std::string message(const std::string& id);
/// The game manager's UI node, or null.
engine::Node* uiNode();

/// A panel's list of rows and its scroll position (null-safe).
engine::ui::ListView* listOf(engine::Node* layout);
engine::Vec2 scrollOf(engine::ui::ListView* list);

}  // namespace listpanel
}  // namespace game
