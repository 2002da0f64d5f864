/*
 * Checks that copied handles notice when their owner is gone, and that a random generator draws
 * the standard mt19937 sequence. An owner's handle and the copies taken from it share one state
 * with one count. Destroying the owner marks that state dead for the copies, and the last share to
 * go frees it.
 */
#include "zul/OneHandle.h"

#include <gtest/gtest.h>

#include <memory>

#include "zul/Rand2.h"

namespace {

struct Owner {
  zul::OneHandlePre handle;
};

TEST(OneHandle, CopiesTurnDeadWithTheOwnerAndShareOneCount) {
  auto owner = std::make_unique<Owner>();
  zul::OneHandle a(owner->handle);
  zul::OneHandle b = a;
  EXPECT_TRUE(a.isAlive());
  EXPECT_TRUE(b.isAlive());
  // The owner's own handle counts as well: owner, a and b make 3, and 2 remain once the owner is
  // gone.
  EXPECT_EQ(a.shareCount(), 3);
  EXPECT_FALSE(a.isOwner());
  EXPECT_EQ(a.target(), &owner->handle);
  owner.reset();
  EXPECT_FALSE(a.isAlive());
  EXPECT_FALSE(b.isAlive());
  EXPECT_EQ(a.shareCount(), 2);
  a.remove();
  EXPECT_TRUE(a.isEmpty());
  EXPECT_EQ(b.shareCount(), 1);
  // b's release frees the shared state (checked by the leak sanitizer).
}

TEST(OneHandle, CopyReleasedBeforeTheOwner) {
  auto owner = std::make_unique<Owner>();
  {
    zul::OneHandle early(owner->handle);
    zul::OneHandle kept(owner->handle);
    early.remove();
    EXPECT_TRUE(kept.isAlive());
    EXPECT_EQ(kept.shareCount(), 2);
  }
  EXPECT_EQ(owner->handle.shareCount(), 1);
  EXPECT_TRUE(owner->handle.isAlive());
  owner.reset();  // the last share: frees the state
}

TEST(OneHandle, EmptyHandlesReadDead) {
  zul::OneHandle empty;
  EXPECT_FALSE(empty.isAlive());
  zul::OneHandle copy(empty);
  EXPECT_TRUE(copy.isEmpty());
  EXPECT_FALSE(copy.isAlive());
  copy.remove();
  copy.remove();
}

TEST(OneHandle, AssignmentFollowsTheNewOwner) {
  Owner first, second;
  zul::OneHandle h(first.handle);
  EXPECT_EQ(first.handle.shareCount(), 2);
  h = second.handle;
  EXPECT_EQ(first.handle.shareCount(), 1);
  EXPECT_EQ(second.handle.shareCount(), 2);
  EXPECT_EQ(h.target(), &second.handle);
  EXPECT_FALSE(h.isOwner());
  // Self-assignment must neither gain nor lose a share.
  h = h;
  EXPECT_EQ(second.handle.shareCount(), 2);
}

TEST(Rand2, GeneratorsBuiltInOneRunDiffer) {
  zul::Rand2 a, b;
  bool differ = false;
  // A single draw could match by chance, so one difference among eight pairs is enough.
  for (int i = 0; i < 8; ++i) differ |= a() != b();
  EXPECT_TRUE(differ);
}

TEST(Rand2, DrawsAreStandardMt19937) {
  zul::Rand2 r;
  r.seed(5489u);
  EXPECT_EQ(r(), 3499211612u);  // the standard first output for seed 5489
  r.seed(5489u);
  // Discards 9999 draws, so the next one is the 10000th since seeding.
  for (int i = 1; i < 10000; ++i) r();
  EXPECT_EQ(r(), 4123659995u);  // the standard 10000th output
  double f = r.fraction();
  EXPECT_GE(f, 0.0);
  EXPECT_LT(f, 1.0);
}

}  // namespace
