/// @file Helpers over loaded widget trees: find a node by name or tag and act on it by kind.
///
/// Every helper that takes a parent and a name finds the node with findChildByName(parent,
/// name, true) and quietly does nothing (false, null, 0 or "") when there is none or when it is
/// of a kind the helper does not handle: layouts are shared between dialogs that do not all have
/// every node.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace util {

/// Null for a null parent. The direct children are searched first (the first in child order
/// wins); only then, when recursive, each child's subtree in child order, so a direct child
/// beats a deeper namesake and an earlier subtree beats a later one.
engine::Node* findChildByName(engine::Node* parent, const std::string& name, bool recursive);
/// The same search by tag.
engine::Node* findChildByTag(engine::Node* parent, int tag, bool recursive);

bool isVisible(engine::Node* parent, const std::string& name);
void setVisible(engine::Node* parent, const std::string& name, bool visible);
void setTag(engine::Node* parent, const std::string& name, int tag);
/// The node and every descendant.
void setCascadeOpacitiy(engine::Node* node, bool enabled);

}  // namespace util
