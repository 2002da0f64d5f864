#include "util/WidgetUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"

namespace {

using engine::Node;

// Nodes made here are autoreleased; the root is retained for the test and the pool drained at
// its end, as a frame would.
class WidgetUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { root->retain(); }
  void TearDown() override {
    root->release();
    engine::AutoreleasePool::instance().clear();
  }
  static Node* add(Node* parent, const std::string& name, int tag = Node::INVALID_TAG) {
    Node* n = Node::create();
    n->setName(name);
    n->setTag(tag);
    parent->addChild(n);
    return n;
  }
  Node* root = Node::create();
};

TEST_F(WidgetUtilTest, FindPrefersDirectChildrenThenEarlierSubtrees) {
  root->setName("root");
  Node* panel = add(root, "panel");
  Node* deepX = add(add(panel, "inner"), "X", 7);
  Node* directX = add(root, "X", 7);
  Node* other = add(root, "other");
  Node* lateY = add(other, "Y", 3);
  Node* earlyY = add(add(panel, "box"), "Y", 3);

  EXPECT_EQ(util::findChildByName(root, "X", true), directX);
  EXPECT_EQ(util::findChildByTag(root, 7, true), directX);
  EXPECT_EQ(util::findChildByName(panel, "X", true), deepX);
  EXPECT_EQ(util::findChildByName(root, "Y", true), earlyY);
  EXPECT_EQ(util::findChildByTag(root, 3, true), earlyY);
  EXPECT_EQ(util::findChildByName(other, "Y", false), lateY);

  EXPECT_EQ(util::findChildByName(root, "Y", false), nullptr);
  EXPECT_EQ(util::findChildByTag(root, 3, false), nullptr);
  EXPECT_EQ(util::findChildByName(root, "root", true), nullptr);  // the parent itself is not searched
  EXPECT_EQ(util::findChildByName(root, "missing", true), nullptr);
  EXPECT_EQ(util::findChildByName(nullptr, "X", true), nullptr);
  EXPECT_EQ(util::findChildByTag(nullptr, 7, true), nullptr);
}

TEST_F(WidgetUtilTest, NodeHelpersActOnTheNamedNodeAndIgnoreMissingOnes) {
  Node* icon = add(add(root, "panel"), "IMG_ICON");
  util::setVisible(root, "IMG_ICON", false);
  EXPECT_FALSE(icon->isVisible());
  EXPECT_FALSE(util::isVisible(root, "IMG_ICON"));
  util::setVisible(root, "IMG_ICON", true);
  EXPECT_TRUE(util::isVisible(root, "IMG_ICON"));
  util::setTag(root, "IMG_ICON", 42);
  EXPECT_EQ(icon->getTag(), 42);

  util::setVisible(root, "NONE", false);
  util::setTag(root, "NONE", 1);
  util::setVisible(nullptr, "IMG_ICON", false);
  EXPECT_FALSE(util::isVisible(root, "NONE"));
  EXPECT_FALSE(util::isVisible(nullptr, "IMG_ICON"));
  EXPECT_TRUE(icon->isVisible());
}

TEST_F(WidgetUtilTest, CascadeOpacityReachesEveryDescendant) {
  Node* a = add(root, "a");
  Node* b = add(a, "b");
  Node* c = add(root, "c");
  util::setCascadeOpacitiy(root, true);
  for (Node* n : {root, a, b, c}) EXPECT_TRUE(n->isCascadeOpacityEnabled());
  util::setCascadeOpacitiy(a, false);
  EXPECT_FALSE(b->isCascadeOpacityEnabled());
  EXPECT_TRUE(c->isCascadeOpacityEnabled());
  util::setCascadeOpacitiy(nullptr, true);
}

}  // namespace
