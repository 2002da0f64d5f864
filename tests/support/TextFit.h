/// @file Finds the texts on screen that do not fit their box: a text passing the edge of the
/// nearest widget around it that has a size (its button, picture, card or window), and a text
/// area whose lines run out of its height. Scales count, so a text shrunk to fit passes.
#pragma once

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"

namespace stationtest {

namespace textfit {

struct Rect {
  float left, bottom, right, top;
};

inline Rect worldRect(const engine::Mat4& toWorld, const Rect& r) {
  const engine::Vec3 a = toWorld.transformPoint(engine::Vec3(r.left, r.bottom, 0.0f));
  const engine::Vec3 b = toWorld.transformPoint(engine::Vec3(r.right, r.top, 0.0f));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

/// The part of the label its letters take, in its own space.
inline bool inkRect(const engine::Label* label, Rect& out) {
  const engine::TextLayoutResult& layout = label->getLayout();
  const std::vector<engine::Utf8Char> chars = engine::splitUtf8(label->getString());
  bool any = false;
  Rect r{0, 0, 0, 0};
  for (size_t i = 0; i < layout.letters.size(); ++i) {
    if (i < chars.size() && (chars[i].code == '\n' || chars[i].code == ' ')) continue;
    const engine::LaidLetter& l = layout.letters[i];
    const Rect one{l.x, l.middle - layout.lineHeight / 2, l.x + l.advance,
                   l.middle + layout.lineHeight / 2};
    if (!any) {
      r = one;
      any = true;
    } else {
      r = {std::min(r.left, one.left), std::min(r.bottom, one.bottom), std::max(r.right, one.right),
           std::max(r.top, one.top)};
    }
  }
  out = r;
  return any;
}

inline bool shows(const engine::Node* node) {
  return node->isVisible() && node->getDisplayedOpacity() > 0;
}

inline bool sized(const engine::Node* n) {
  return n->getContentSize().width > 0 && n->getContentSize().height > 0;
}

/// The box a text must keep inside: its parent when that has a size; in a parent without one
/// (a group placed round a point), the smallest sized sibling under the text's anchor (the
/// plate it lies on); else the nearest node further up that has a size.
inline const engine::Node* boxOf(const engine::Node* text, const engine::Node* from) {
  if (from && !sized(from) && text && text->getParent() == from) {
    const engine::Node* best = nullptr;
    float bestArea = 0;
    const engine::Vec2 at = text->getPosition();
    for (const engine::Node* sibling : from->getChildren()) {
      if (sibling == text || !sized(sibling) || !shows(sibling)) continue;
      const engine::Rect r = sibling->getBoundingBox();
      const float area = r.size.width * r.size.height;
      if (r.containsPoint(at) && (!best || area < bestArea)) {
        best = sibling;
        bestArea = area;
      }
    }
    if (best) return best;
  }
  for (const engine::Node* n = from; n; n = n->getParent())
    if (sized(n)) return n;
  return nullptr;
}

inline std::string quoted(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return "\"" + out + "\"";
}

/// owner: the node the label is drawn in (a widget's own labels have no parent of their own);
/// from: where the search for its box starts.
/// A text that shows, where its letters are on the screen.
struct Shown {
  std::string what;  // its name and text
  Rect rect;
};

inline void check(const engine::Label* label, const engine::Node* owner, const std::string& name,
                  const engine::Node* from, float slack, std::vector<std::string>& out,
                  std::vector<Shown>& shown) {
  if (label->getString().empty()) return;
  Rect ink;
  if (!inkRect(label, ink)) return;
  std::ostringstream what;
  const Rect t =
      worldRect(owner->getNodeToWorldTransform() * label->getNodeToParentTransform(), ink);
  shown.push_back({name + " " + quoted(label->getString()), t});
  const engine::Size& area = label->getDimensions();
  const float lines = label->getStringNumLines() * label->getLineHeight();
  if (area.height > 0 && lines > area.height + slack)
    what << " " << label->getStringNumLines() << " lines, " << std::lround(lines)
         << " high, in a text area " << std::lround(area.height) << " high;";
  const engine::Node* box = boxOf(owner, from);
  if (box) {
    const Rect b = worldRect(box->getNodeToWorldTransform(),
                             {0, 0, box->getContentSize().width, box->getContentSize().height});
    const float left = b.left - t.left, right = t.right - b.right;
    const float below = b.bottom - t.bottom, above = t.top - b.top;
    if (left > slack) what << " " << std::lround(left) << " px past the left";
    if (right > slack) what << " " << std::lround(right) << " px past the right";
    if (below > slack) what << " " << std::lround(below) << " px below";
    if (above > slack) what << " " << std::lround(above) << " px above";
    if (left > slack || right > slack || below > slack || above > slack)
      what << " of " << (box->getName().empty() ? std::string("its box") : box->getName()) << ";";
  }
  if (!what.str().empty())
    out.push_back(name + " " + quoted(label->getString()) + ":" + what.str());
}

inline void walk(const engine::Node* node, float slack, std::vector<std::string>& out,
                 std::vector<Shown>& shown) {
  if (!shows(node)) return;
  if (auto* text = dynamic_cast<const engine::ui::Text*>(node)) {
    check(text->getLabel(), text, text->getName(), node->getParent(), slack, out, shown);
  } else if (auto* button = dynamic_cast<const engine::ui::Button*>(node)) {
    if (!button->getTitleText().empty())
      // The title is the button's own (made on first use, so only asked for when it has text).
      check(const_cast<engine::ui::Button*>(button)->getTitleRenderer(), button, button->getName(),
            node, slack, out, shown);
  } else if (auto* edit = dynamic_cast<const engine::ui::EditBox*>(node)) {
    // What is typed, or the placeholder, inside the box.
    if (const engine::ui::TextField* field = edit->getTextField())
      check(field->getLabel(), field, edit->getName(), node, slack, out, shown);
  } else if (auto* label = dynamic_cast<const engine::Label*>(node)) {
    if (node->getParent())
      check(label, node->getParent(), label->getName(), node->getParent(), slack, out, shown);
  }
  for (const engine::Node* child : node->getChildren()) walk(child, slack, out, shown);
}

}  // namespace textfit

/// One line for each text under root that shows and passes its box (or its text area), with
/// its name, its text and by how far, and one for each two texts whose letters overlap; empty
/// when every text fits. A pixel either way is let through, as glyph edges round.
inline std::vector<std::string> textOverflows(const engine::Node* root, float slack = 1.0f) {
  std::vector<std::string> out;
  std::vector<textfit::Shown> shown;
  if (root) textfit::walk(root, slack, out, shown);
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const textfit::Rect& a = shown[i].rect;
      const textfit::Rect& b = shown[j].rect;
      const float across = std::min(a.right, b.right) - std::max(a.left, b.left);
      const float up = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
      if (across > slack && up > slack)
        out.push_back(shown[i].what + ": overlaps " + shown[j].what + " by " +
                      std::to_string(std::lround(across)) + " x " +
                      std::to_string(std::lround(up)) + " px;");
    }
  return out;
}

}  // namespace stationtest
