/// @file The full-screen button list of the developer scenes: title-only buttons, one below the
/// other, that act when a touch ends on them.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Button;
class ListView;
}  // namespace ui
}  // namespace engine

namespace test {

constexpr float kDevListMargin = 40.0f;
constexpr float kDevButtonFontSize = 70.0f;

/// A list over the whole render size, anchored at (0, 0) at (0, 0), on solid black, touch on,
/// bounce off, items 40 apart; added to parent.
engine::ui::ListView* makeDevList(engine::Node* parent);
/// Appends a button without images showing label at size 70 in the engine's default font;
/// onTap runs on the touch-ended event only.
engine::ui::Button* addDevButton(engine::ui::ListView* list, const std::string& label,
                                 std::function<void()> onTap);

}  // namespace test
