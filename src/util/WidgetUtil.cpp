/// @file Helpers over loaded widget trees.
#include "util/WidgetUtil.h"

#include "engine/scene/Node.h"

namespace util {
namespace {

template <class Match>
engine::Node* findChild(engine::Node* parent, const Match& match, bool recursive) {
  if (!parent) return nullptr;
  for (engine::Node* child : parent->getChildren())
    if (match(child)) return child;
  if (!recursive) return nullptr;
  for (engine::Node* child : parent->getChildren())
    if (engine::Node* found = findChild(child, match, true)) return found;
  return nullptr;
}

}  // namespace

engine::Node* findChildByName(engine::Node* parent, const std::string& name, bool recursive) {
  return findChild(parent, [&name](engine::Node* n) { return n->getName() == name; }, recursive);
}

engine::Node* findChildByTag(engine::Node* parent, int tag, bool recursive) {
  return findChild(parent, [tag](engine::Node* n) { return n->getTag() == tag; }, recursive);
}

bool isVisible(engine::Node* parent, const std::string& name) {
  engine::Node* node = findChildByName(parent, name, true);
  return node && node->isVisible();
}

void setVisible(engine::Node* parent, const std::string& name, bool visible) {
  if (engine::Node* node = findChildByName(parent, name, true)) node->setVisible(visible);
}

void setTag(engine::Node* parent, const std::string& name, int tag) {
  if (engine::Node* node = findChildByName(parent, name, true)) node->setTag(tag);
}

void setCascadeOpacitiy(engine::Node* node, bool enabled) {
  if (!node) return;
  node->setCascadeOpacityEnabled(enabled);
  for (engine::Node* child : node->getChildren()) setCascadeOpacitiy(child, enabled);
}

}  // namespace util
