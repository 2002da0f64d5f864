/*
 * Checks how gc::NodeBase sets up an object made with plain new: initialisation runs during
 * construction, success hands the first reference to the autorelease pool, and failure leaves it
 * with the caller. Probe's static counter shows when each object dies.
 */
#include "gc/NodeBase.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"

namespace {

/// An engine node whose initialisation can fail and whose end is seen.
class Probe : public engine::Node {
 public:
  static inline bool s_initSucceeds = true;
  static inline int s_destroyed = 0;
  bool init() override { return s_initSucceeds; }

 protected:
  ~Probe() override { ++s_destroyed; }
};

class Widget : public gc::NodeBase<Probe> {
 public:
  bool init() override { return false; }  // never consulted: the base's runs
};

TEST(NodeBase, ANewObjectIsInitialisedAndPooledUntilTheTreeTakesIt) {
  engine::AutoreleasePool& pool = engine::AutoreleasePool::instance();
  pool.clear();
  Probe::s_destroyed = 0;

  Widget* unused = new Widget;
  Widget* kept = new Widget;
  EXPECT_TRUE(pool.contains(unused));
  EXPECT_EQ(unused->getReferenceCount(), 1u);
  engine::Node* parent = engine::Node::create();
  // Keeps the parent alive through the pool.clear() below, which would otherwise take the kept
  // child with it.
  parent->retain();
  parent->addChild(kept);
  pool.clear();
  EXPECT_EQ(Probe::s_destroyed, 1);  // the unused one
  EXPECT_EQ(kept->getParent(), parent);
  parent->release();
  EXPECT_EQ(Probe::s_destroyed, 2);

  Probe::s_initSucceeds = false;
  Widget* failed = new Widget;
  // The switch is static, so it is restored at once for later objects.
  Probe::s_initSucceeds = true;
  EXPECT_FALSE(pool.contains(failed));
  failed->release();
  EXPECT_EQ(Probe::s_destroyed, 3);
}

}  // namespace
