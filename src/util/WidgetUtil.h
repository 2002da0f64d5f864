/// @file Helpers over loaded widget trees: find a node by name or tag and act on it by kind.
///
/// Every helper that takes a parent and a name finds the node with findChildByName(parent,
/// name, true) and quietly does nothing (false, null, 0 or "") when there is none or when it is
/// of a kind the helper does not handle: layouts are shared between dialogs that do not all have
/// every node. Main thread only, like the widget tree.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class Text;
}
}  // namespace engine

namespace util {

/// Colours by number for texts; see textColor(). Any int converts, so callers may pass numbers
/// read from data.
enum TextColor : int {
  TEXT_COLOR_WHITE = 0,
  TEXT_COLOR_RED = 1,
  TEXT_COLOR_BLUE = 2,
  TEXT_COLOR_GREEN = 3,
  TEXT_COLOR_YELLOW = 4,
  TEXT_COLOR_ORANGE = 5,
  TEXT_COLOR_MAGENTA = 6,
  TEXT_COLOR_GRAY = 7,
  TEXT_COLOR_BLACK = 8,
  TEXT_COLOR_DARK_BROWN = 9,
};

/// The opaque colour of the number; opaque black for a number outside the table.
engine::Color4B textColor(TextColor color);

/// Returns the text to show for a text found in a layout (the game passes the message-table
/// lookup, which returns the id itself for an id it does not know).
using TextReplacer = std::function<std::string(const std::string&)>;

/// Null for a null parent. The direct children are searched first (the first in child order
/// wins); only then, when recursive, each child's subtree in child order, so a direct child
/// beats a deeper namesake and an earlier subtree beats a later one.
engine::Node* findChildByName(engine::Node* parent, const std::string& name, bool recursive);
/// The same search by tag.
engine::Node* findChildByTag(engine::Node* parent, int tag, bool recursive);

/// The named widget's touch callback (sender, phase).
void setTouchEventListener(engine::Node* parent, const std::string& name,
                           engine::ui::Widget::TouchCallback callback);

/// Text widget: its text (refitted with resizeTextArea when resize is set); returns its label.
/// Button: its title; returns the title label. Text-input field: its text; returns null.
engine::Label* setWidgetText(engine::Node* parent, const std::string& name, const std::string& text,
                             bool resize = false);
/// The value in decimal.
engine::Label* setWidgetText(engine::Node* parent, const std::string& name, long value);
/// A text widget that keeps its own size: its height follows its text at its current width.
void resizeTextArea(engine::ui::Text* text);
void resizeTextArea(engine::Node* parent, const std::string& name);
/// A text widget or label on one line, scaled down as far as it must be to be no wider than
/// width (and back to full size when it fits).
void shrinkToWidth(engine::Node* text, float width);
void shrinkToWidth(engine::Node* parent, const std::string& name, float width);
/// A text-input field's text, a button's title or a text widget's text.
std::string getWidgetText(engine::Node* parent, const std::string& name);

/// Text widget and text-input field: the colour; button: its title colour (alpha dropped).
void setTextColor(engine::Node* parent, const std::string& name, const engine::Color4B& color);
void setTextColor(engine::Node* parent, const std::string& name, TextColor color);
/// A text widget's colour; (0, 0, 0, 0) for anything else.
engine::Color4B getTextColor(engine::Node* parent, const std::string& name);

/// Image view: loads the file as its picture. Sprite: setSpriteImage. False when the file
/// cannot be loaded or the node is of another kind.
bool setImage(engine::Node* parent, const std::string& name, const std::string& file);
/// Shows the sprite frame cached under the file name; when there is none, loads the file and
/// caches its texture and a frame of the whole texture under that name. So a frame already
/// cached under the name (from an atlas) wins over the file. False, sprite unchanged, when
/// the sprite is null or the file cannot be loaded.
bool setSpriteImage(engine::Sprite* sprite, const std::string& file);

bool isCheckSelected(engine::Node* parent, const std::string& name);
/// Changes the state without telling the check box's listener.
void setCheckSelected(engine::Node* parent, const std::string& name, bool selected);

bool isVisible(engine::Node* parent, const std::string& name);
void setVisible(engine::Node* parent, const std::string& name, bool visible);
bool isEnable(engine::Node* parent, const std::string& name);
/// Enabled and bright together: a disabled widget looks dimmed.
void setEnable(engine::Node* parent, const std::string& name, bool enabled);
/// Enabled as given but always bright: a button that cannot be pushed still looks normal.
void setNoPush(engine::Node* parent, const std::string& name, bool enabled);
void setTag(engine::Node* parent, const std::string& name, int tag);
/// The node and every descendant.
void setCascadeOpacitiy(engine::Node* node, bool enabled);
/// The grey-scale 2D program (locked items), or back to the ordinary one.
void setGrayScaleShader(engine::Node* parent, const std::string& name, bool gray);

/// Every text widget's text and text-input field's placeholder below node (not node itself),
/// in pre-order, replaced by replace(old). Button titles are left alone.
void setAllText(engine::Node* node, const TextReplacer& replace);

/// The two-letter code of the user's language ("ja", "en") as the platform reports it.
std::string getLanguageCode();

}  // namespace util
