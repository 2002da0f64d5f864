/*
 * Checks the node tree: child order and lookup, transforms, inherited opacity, colour and camera
 * masks, lifecycle hooks and drawing. Tests of plain state work on detached nodes and read results
 * directly. Hooks and drawing depend on a running scene, so those tests attach their nodes to one
 * and compare a log of events. Nodes made by create belong to the autorelease pool until a frame
 * ends, which is why deletions show up only after a call to frame.
 */
#include "engine/scene/Node.h"

#include "engine/EngineFixture.h"
#include "engine/scene/Camera.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::Vec3;
using enginetest::EngineTest;
using enginetest::Log;
using enginetest::ProbeNode;

class NodeTest : public EngineTest {};

std::vector<std::string> names(Node* parent) {
  // Sorting first makes the result the current z order, whatever was added or changed since the
  // last sort.
  parent->sortAllChildren();
  std::vector<std::string> out;
  for (Node* child : parent->getChildren()) out.push_back(child->getName());
  return out;
}

Node* named(const std::string& name, int tag = Node::INVALID_TAG) {
  Node* n = Node::create();
  n->setName(name);
  n->setTag(tag);
  return n;
}

TEST_F(NodeTest, ChildrenSortByLocalZThenArrivalAndLookupIsDirectOnly) {
  Node* parent = Node::create();
  parent->addChild(named("a"), 1);
  parent->addChild(named("b"), -1);
  parent->addChild(named("c", 7), 1);
  parent->addChild(named("d"), 0);
  // The z values are -1, 0, 1 and 1; a comes before c because it was added first.
  EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "d", "a", "c"}));
  // Reordering to an equal z puts the child after its equals.
  parent->getChildByName("a")->setLocalZOrder(1);
  EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "d", "c", "a"}));
  parent->getChildByName("d")->addChild(named("deep", 9));
  EXPECT_EQ(parent->getChildByTag(7)->getName(), "c");
  EXPECT_EQ(parent->getChildByTag(9), nullptr);
  EXPECT_EQ(parent->getChildByName("deep"), nullptr);
  parent->removeChildByName("c");
  parent->removeChildByTag(-5);  // no such child: nothing happens
  EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "d", "a"}));
}

TEST_F(NodeTest, AChildWithAParentIsRefused) {
  Node* a = Node::create();
  Node* b = Node::create();
  Node* child = Node::create();
  a->addChild(child);
  // A debug build stops at the mistake; a release build refuses the second parent.
  EXPECT_DEBUG_DEATH(b->addChild(child), "a node has one parent");
  // In a debug build the death check runs the call in a child process, and in a release build it
  // runs here. These checks must hold in both cases.
  EXPECT_EQ(child->getParent(), a);
  EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST_F(NodeTest, TransformsComposeAnchorScaleAndClockwiseRotation) {
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2.0f);
  Node* child = Node::create();
  child->setContentSize(engine::Size(20, 10));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  child->setPosition(10, 0);
  child->setRotation(90);  // clockwise: +x turns to -y
  parent->addChild(child);

  // setRotation counts clockwise while the Euler z angle counts the other way, hence the minus
  // sign.
  EXPECT_EQ(child->getRotation3D(), Vec3(0, 0, -90));
  // The point is (10, 0) from the anchor at (10, 5). The clockwise turn makes it (0, -10), the
  // child's position gives (10, -10), the parent's scale gives (20, -20) and its position gives
  // (120, 30).
  Vec2 corner = child->convertToWorldSpace(Vec2(20, 5));  // right edge, mid height
  EXPECT_NEAR(corner.x, 100 + 2 * 10, 1e-4f);
  EXPECT_NEAR(corner.y, 50 - 2 * 10, 1e-4f);
  Vec2 back = child->convertToNodeSpace(corner);
  EXPECT_NEAR(back.x, 20, 1e-4f);
  EXPECT_NEAR(back.y, 5, 1e-4f);
  // The box is in the parent's space, so the parent's scale plays no part. The quarter turn swaps
  // 20 x 10 into 10 x 20 around the position (10, 0), which puts the origin at (5, -10).
  engine::Rect box = child->getBoundingBox();
  EXPECT_NEAR(box.origin.x, 5, 1e-4f);
  EXPECT_NEAR(box.origin.y, -10, 1e-4f);
  EXPECT_NEAR(box.size.width, 10, 1e-4f);
  EXPECT_NEAR(box.size.height, 20, 1e-4f);
  // A uniform scale covers z too, so 3 becomes 6.
  Vec3 lifted = child->getNodeToWorldTransform().transformPoint(Vec3(10, 5, 3));
  EXPECT_NEAR(lifted.z, 6, 1e-4f);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  parent->setOpacity(128);
  child->setOpacity(128);
  grandchild->setOpacity(255);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  parent->setCascadeOpacityEnabled(true);
  // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // child does not cascade
  child->setCascadeOpacityEnabled(true);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
  parent->setCascadeColorEnabled(true);
  parent->setColor(engine::Color3B(255, 100, 0));
  child->setColor(engine::Color3B(128, 255, 255));
  // Each channel multiplies in the same way: 255 with 128 gives 128, 100 with 255 stays 100, and 0
  // stays 0.
  EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(128, 100, 0));
  EXPECT_EQ(child->getColor(), engine::Color3B(128, 255, 255));
  child->removeFromParent();
  // Without a parent the displayed values fall back to the node's own.
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(128, 255, 255));
}

TEST_F(NodeTest, CameraMaskIsInheritedUntilSetExplicitly) {
  Node* world = Node::create();
  world->setCameraMask(2);
  Node* bought = Node::create();
  Node* part = Node::create();
  bought->addChild(part);
  world->addChild(bought);  // added after the mask was applied
  EXPECT_EQ(bought->getCameraMask(), 2);
  EXPECT_EQ(part->getCameraMask(), 2);
  Node* ui = Node::create();
  ui->setCameraMask(1);
  // This node had its mask set before it was added, so it keeps 1 instead of taking the parent's
  // 2.
  world->addChild(ui);
  EXPECT_EQ(ui->getCameraMask(), 1);
  // The second argument pushes the mask down the whole subtree, even over masks that were set
  // explicitly.
  world->setCameraMask(4, true);
  EXPECT_EQ(ui->getCameraMask(), 4);
  EXPECT_EQ(part->getCameraMask(), 4);
}

TEST_F(NodeTest, HooksReachChildrenAddedOrRemovedByOtherHooksOnce) {
  engine::Scene* scene = runScene(&log);
  log.clear();
  // "a" adds "late" to the parent from its onEnter; "b" removes "c" from its onExit.
  struct Adder : public ProbeNode {
    Node* late = nullptr;
    void onEnter() override {
      // The base hook logs first, so a:enter comes before the late:enter that addChild causes.
      ProbeNode::onEnter();
      if (late) getParent()->addChild(late);
      late = nullptr;
    }
  };
  struct Remover : public ProbeNode {
    Node* victim = nullptr;
    void onExit() override {
      ProbeNode::onExit();
      if (victim) victim->removeFromParent();
      victim = nullptr;
    }
  };
  Node* parent = ProbeNode::create(&log, "p");
  auto* a = engine::makeAutoreleased<Adder>();
  auto* b = engine::makeAutoreleased<Remover>();
  ProbeNode* c = ProbeNode::create(&log, "c");
  ProbeNode* late = ProbeNode::create(&log, "late");
  a->watch(&log, "a");
  b->watch(&log, "b");
  a->late = late;
  b->victim = c;
  parent->addChild(a);
  parent->addChild(b);
  parent->addChild(c);
  scene->addChild(parent);
  // The late node enters as soon as it is added, in the middle of the walk, and is not entered
  // again when the walk gets to the end of the list. It receives enterDone last, as the last
  // child.
  EXPECT_EQ(log, (Log{"p:enter", "a:enter", "late:enter", "b:enter", "c:enter", "p:enterDone",
                      "a:enterDone", "b:enterDone", "c:enterDone", "late:enterDone"}));
  log.clear();
  parent->removeFromParent();
  EXPECT_EQ(log, (Log{"p:exitStart", "a:exitStart", "b:exitStart", "c:exitStart", "late:exitStart",
                      "p:exit", "a:exit", "b:exit", "c:exit", "late:exit"}));
  EXPECT_FALSE(c->isRunning());
  // The three left are a, b and late; c was taken out by b while the parent was exiting.
  EXPECT_EQ(parent->getChildrenCount(), 3u);
  log.clear();
  frame();
  // The local pointers stayed valid until here because the pool still held the nodes.
  EXPECT_EQ(log, (Log{"p:deleted", "a:deleted", "b:deleted", "c:deleted", "late:deleted"}));
}

TEST_F(NodeTest, VisitDrawsNegativeZFirstAndSkipsHiddenAndMaskedNodes) {
  struct Drawn : public Node {
    Log* out = nullptr;
    void draw(engine::Renderer*, const engine::Mat4&, uint32_t) override {
      out->push_back(getName());
    }
  };
  auto make = [&](const std::string& name) {
    auto* n = engine::makeAutoreleased<Drawn>();
    n->out = &log;
    n->setName(name);
    return n;
  };
  engine::Scene* scene = runScene();
  Drawn* root = make("root");
  root->addChild(make("front"), 1);
  root->addChild(make("back"), -1);
  Drawn* hidden = make("hidden");
  hidden->addChild(make("underHidden"));
  hidden->setVisible(false);
  root->addChild(hidden);
  Drawn* masked = make("masked");
  // The false argument limits the mask to this node.
  masked->setCameraMask(2, false);
  masked->addChild(make("underMasked"));
  // The child took mask 2 when it was added to a masked parent, so it is set back to 1 to be drawn
  // by the scene's camera.
  masked->getChildren()[0]->setCameraMask(1);
  root->addChild(masked);
  scene->addChild(root);
  frame();
  // Hiding a node drops its whole subtree, while a mask that does not match drops only the node
  // itself. Children with negative z are drawn before their parent and the rest after it.
  EXPECT_EQ(log, (Log{"back", "root", "underMasked", "front"}));
}

/// Takes a sibling away from its parent when it goes.
class SiblingRemover : public Node {
 public:
  engine::RefPtr<Node> sibling;
  int* gone = nullptr;
  // This runs while the parent is being destroyed, so removeFromParent reaches into a child list
  // that is already being taken down.
  ~SiblingRemover() override {
    if (sibling) sibling->removeFromParent();
    if (gone) ++*gone;
  }
};

TEST_F(NodeTest, AChildThatTakesASiblingAwayAsItsParentDiesIsSafe) {
  int gone = 0;
  {
    engine::RefPtr<Node> parent(Node::create());
    // Created with new, so the pool holds no reference to it. After the release below the parent
    // is its only owner, and it dies inside the parent's destruction.
    auto* remover = new SiblingRemover();
    remover->gone = &gone;
    Node* sibling = named("sibling");
    parent->addChild(remover);
    parent->addChild(sibling);
    parent->addChild(named("last"));
    remover->release();
    remover->sibling = sibling;
  }
  frame();  // the autorelease pool lets go of what it held
  EXPECT_EQ(gone, 1);
}

}  // namespace
