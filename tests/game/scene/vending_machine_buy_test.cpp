/*
 * Runs the hopping action on a bare node by calling startWithTarget and then update with
 * hand-picked times, so the tests need no running frames for the motion. Each test sets the node's
 * position before the start, because the path is measured from there, and compares the position
 * after an update within 1e-4.
 */
#include "game/scene/VendingMachineBuy.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineFixture.h"
#include "engine/scene/Node.h"

namespace {

using engine::Vec2;
using game::Action::VendingMachineBuy;

class JumpTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    node = new engine::Node();
    hop = VendingMachineBuy::create();
    ASSERT_NE(hop, nullptr);
  }
  void TearDown() override {
    node->release();
    hop.reset();
    frame();  // the end of the frame lets go of the autoreleased copies
    EngineTest::TearDown();
  }
  static void expectAt(const engine::Node& n, Vec2 want, float t) {
    EXPECT_NEAR(n.getPosition().x, want.x, 1e-4f) << t;
    EXPECT_NEAR(n.getPosition().y, want.y, 1e-4f) << t;
  }

  engine::Node* node = nullptr;
  std::unique_ptr<VendingMachineBuy> hop;
};

TEST_F(JumpTest, ThreeHopsOneHighOnTheWayToTheParentsOrigin) {
  node->setPosition(10.0f, 0.0f);
  VendingMachineBuy::Impl* jump = hop->action();
  EXPECT_EQ(jump->getDuration(), 1.0f);
  jump->startWithTarget(node);
  // Each hop takes a third of the time: y peaks at 1/6, 1/2 and 5/6 and is 0 at 1/3, while x falls
  // evenly, so t = 1/6 gives 10 - 10/6.
  const struct {
    float t, x, y;
  } path[] = {{0.0f, 10.0f, 0.0f},         {1.0f / 6.0f, 10.0f - 10.0f / 6.0f, 1.0f},
              {1.0f / 3.0f, 20.0f / 3.0f, 0.0f}, {0.5f, 5.0f, 1.0f},
              {5.0f / 6.0f, 10.0f / 6.0f, 1.0f}, {1.0f, 0.0f, 0.0f}};
  for (const auto& p : path) {
    jump->update(p.t);
    expectAt(*node, Vec2(p.x, p.y), p.t);
  }
}

TEST_F(JumpTest, AMoveByOtherMeansShiftsTheRestOfThePath) {
  node->setPosition(10.0f, 2.0f);
  VendingMachineBuy::Impl* jump = hop->action();
  jump->startWithTarget(node);
  jump->update(0.5f);
  expectAt(*node, Vec2(5.0f, 2.0f), 0.5f);  // on the line from (10, 2) to (0, 0), 1.0 above
  node->setPosition(node->getPosition() + Vec2(3.0f, -1.0f));
  jump->update(1.0f);
  // The path alone would end at (0, 0); the outside shift of (3, -1) is kept and added.
  expectAt(*node, Vec2(3.0f, -1.0f), 1.0f);
}

TEST_F(JumpTest, CopiesAndTheWayBack) {
  node->setPosition(4.0f, 0.0f);
  VendingMachineBuy::Impl* jump = hop->action();
  jump->startWithTarget(node);
  engine::RefPtr<VendingMachineBuy::Impl> back(jump->reverse());
  engine::RefPtr<VendingMachineBuy::Impl> copy(jump->clone());
  jump->update(1.0f);
  back->startWithTarget(node);
  back->update(1.0f);
  expectAt(*node, Vec2(4.0f, 0.0f), 1.0f);  // back by the opposite of the change
  node->setPosition(-6.0f, 0.0f);
  // The copy takes its own start from the node: halfway from -6 to 0 is -3, at the top of the
  // middle hop.
  copy->startWithTarget(node);
  copy->update(0.5f);
  expectAt(*node, Vec2(-3.0f, 1.0f), 0.5f);
}

}  // namespace
