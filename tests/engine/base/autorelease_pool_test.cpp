/*
 * Checks when the autorelease pool lets go of its objects and how that plays together with parents
 * and RefPtr. The probe nodes write their life events to the fixture's log, so the order of
 * entries shows when each one died.
 */
#include "engine/EngineFixture.h"
#include "engine/base/AutoreleasePool.h"

namespace {

using enginetest::EngineTest;
using enginetest::Log;
using enginetest::ProbeNode;

class AutoreleasePoolTest : public EngineTest {};

TEST_F(AutoreleasePoolTest, UnparentedNodeDiesAtFrameEndWhileAChildSurvives) {
  engine::Scene* scene = runScene();
  ProbeNode* loose = ProbeNode::create(&log, "loose");
  ProbeNode* kept = ProbeNode::create(&log, "kept");
  scene->addChild(kept);
  EXPECT_TRUE(engine::AutoreleasePool::instance().contains(loose));
  frame();
  EXPECT_EQ(log, (Log{"kept:enter", "kept:enterDone", "loose:deleted"}));
  // The drain at the end of the frame took the pool's reference, so the scene's is the last one
  // and leaving the parent destroys the node at once.
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  kept->removeFromParent();
  EXPECT_EQ(log.back(), "kept:deleted");
}

TEST_F(AutoreleasePoolTest, ObjectsAutoreleasedWhileDrainingGoInTheSameDrain) {
  struct Chain : public ProbeNode {
    Log* chainLog = nullptr;
    // Runs in the middle of the drain and puts a new object into the pool being emptied. The same
    // clear() must release that one too, or it would linger until a later drain.
    ~Chain() override { ProbeNode::create(chainLog, "second"); }
  };
  auto* first = engine::makeAutoreleased<Chain>();
  first->chainLog = &log;
  engine::AutoreleasePool::instance().clear();
  EXPECT_EQ(log, (Log{"second:deleted"}));
  EXPECT_EQ(engine::AutoreleasePool::instance().size(), 0u);
}

TEST_F(AutoreleasePoolTest, RefPtrHoldsOneReference) {
  {
    engine::RefPtr<engine::Node> held(ProbeNode::create(&log, "held"));
    engine::AutoreleasePool::instance().clear();
    EXPECT_TRUE(log.empty());
    engine::RefPtr<engine::Node> copy = held;
    EXPECT_EQ(held->getReferenceCount(), 2u);
  }
  EXPECT_EQ(log, (Log{"held:deleted"}));
}

}  // namespace
