/*
 * Exercises a linked list whose nodes sit inside the members themselves, so that building an
 * object can link it and destroying it unlinks it. There is one shared list for each set of
 * template arguments, reached through instance(). The tests look mainly at walks during which
 * members join or leave, at sorting by relinking, and at nodes that outlive a reset of the list.
 */
#include "zul/List.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ZulFixture.h"

namespace {

// The node links itself to the list when the object is built and keeps a pointer back to its
// owner, so a Member must stay at one address while linked.
struct Member {
  explicit Member(int v) : value(v) {}
  int value;
  zul::AutoList<Member>::Node node{this};
};

// Passing false leaves the node out of the list until join() is called. The TaskAct argument
// selects a different list from the default one.
struct Queued {
  explicit Queued(int v) : value(v) {}
  int value;
  zul::AutoList<Queued, zul::TaskAct>::Node node{this, false};
};

using Members = zul::AutoList<Member>;

std::vector<int> walk() {
  std::vector<int> seen;
  Members::instance().forEach([&](Member& m) { seen.push_back(m.value); });
  return seen;
}

using ListTest = stationtest::ZulTest;

TEST_F(ListTest, WalksInConstructionOrderAndSkipsTheDestroyed) {
  auto first = std::make_unique<Member>(1);
  auto second = std::make_unique<Member>(2);
  auto third = std::make_unique<Member>(3);
  EXPECT_EQ(walk(), (std::vector<int>{1, 2, 3}));
  second.reset();
  EXPECT_EQ(walk(), (std::vector<int>{1, 3}));
  EXPECT_EQ(Members::instance().size(), 2u);
}

TEST_F(ListTest, MemberBuiltDuringAWalkIsVisitedByIt) {
  Member a(1);
  std::vector<std::unique_ptr<Member>> extra;
  std::vector<int> seen;
  Members::instance().forEach([&](Member& m) {
    seen.push_back(m.value);
    // New members go to the tail, so the running walk still reaches this one. The check for 1
    // matters: adding a member on each visit would keep the walk from ending.
    if (m.value == 1) extra.push_back(std::make_unique<Member>(2));
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(ListTest, MembersMayLeaveDuringTheirOwnOrAnotherVisit) {
  // The vector holds pointers so that its growth does not move the members and their nodes.
  std::vector<std::unique_ptr<Member>> all;
  for (int i = 1; i <= 5; ++i) all.push_back(std::make_unique<Member>(i));
  std::vector<int> seen;
  Members::instance().forEach([&](Member& m) {
    // Copied first, because the member may be destroyed below while its value is still needed.
    const int v = m.value;
    seen.push_back(v);
    if (v == 2) all[1].reset();  // itself
    if (v == 3) all[3].reset();  // the next one
    if (v == 5) all[0].reset();  // one already visited
  });
  // The 4 is missing because it was destroyed during the visit to 3. The 1 was seen before it was
  // removed, so only the second walk lacks it.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(walk(), (std::vector<int>{3, 5}));
}

TEST_F(ListTest, NestedWalksBothSurviveARemoval) {
  auto a = std::make_unique<Member>(1);
  auto b = std::make_unique<Member>(2);
  auto c = std::make_unique<Member>(3);
  std::string trace;
  Members::instance().forEach([&](Member& outer) {
    trace += std::to_string(outer.value) + "(";
    Members::instance().forEach([&](Member& inner) {
      trace += std::to_string(inner.value);
      // Member 2 is the next stop of both walks at this moment. Each must move on to 3, which
      // gives 1(13) and then 3(13).
      if (outer.value == 1 && inner.value == 1) b.reset();
    });
    trace += ")";
  });
  EXPECT_EQ(trace, "1(13)3(13)");
}

TEST_F(ListTest, CoreInitDropsEveryMemberSafely) {
  auto a = std::make_unique<Member>(1);
  auto b = std::make_unique<Member>(2);
  // Both objects stay alive here, but their nodes no longer belong to the list.
  zul::CoreInit();
  EXPECT_TRUE(Members::instance().empty());
  Member c(3);
  EXPECT_EQ(walk(), (std::vector<int>{3}));
  a.reset();  // leaving the orphaned ring must not touch the list
  b.reset();
  EXPECT_EQ(walk(), (std::vector<int>{3}));
}

TEST_F(ListTest, CancelLeavesOnlyWhenLinked) {
  using Queue = zul::AutoList<Queued, zul::TaskAct>;
  Queued q(1), r(2);
  EXPECT_TRUE(Queue::instance().empty());
  q.node.cancel();  // never joined: nothing happens
  q.node.join();
  r.node.join();
  EXPECT_EQ(Queue::instance().size(), 2u);
  q.node.cancel();
  EXPECT_FALSE(q.node.isLinked());
  // Cancelling a second time must change nothing, so r alone remains.
  q.node.cancel();
  EXPECT_EQ(Queue::instance().size(), 1u);
  EXPECT_EQ(Queue::instance().begin()->value, 2);
}

TEST_F(ListTest, SortOrdersARange) {
  struct Case {
    std::vector<int> input;
  };
  // Covers a single element, reversed input, sorted input, and twenty values with repeats.
  const std::vector<Case> cases = {
      {{7}},
      {{3, 2, 1}},
      {{1, 2, 3}},
      {{5, 1, 4, 2, 3}},
      {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 20, 3, 3, 1}},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so its members leave the list before the next case starts.
    std::vector<std::unique_ptr<Member>> members;
    for (int v : c.input) members.push_back(std::make_unique<Member>(v));
    Members::instance().sort([](const Member& a, const Member& b) { return a.value < b.value; });
    std::vector<int> expected = c.input;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(walk(), expected);
    // The ring stays whole both ways after relinking.
    std::vector<int> backwards;
    // Following prev from the sentinel yields the largest value first, hence the reverse before
    // comparing.
    for (auto* n = Members::instance().sentinel()->prev; n != Members::instance().sentinel();
         n = n->prev)
      backwards.push_back(static_cast<Member*>(n->owner)->value);
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, expected);
  }
}

TEST_F(ListTest, SortOfAnInnerRangeKeepsTheRest) {
  std::vector<std::unique_ptr<Member>> members;
  for (int v : {9, 3, 2, 1, 0}) members.push_back(std::make_unique<Member>(v));
  auto& list = Members::instance();
  auto first = list.begin();
  ++first;
  auto last = list.end();
  --last;  // leave the final 0 out
  // The end is exclusive, so only 3, 2, 1 are sorted. The 9 in front and the 0 behind keep their
  // places although a full sort would move them.
  list.sort(first, last, [](const Member& a, const Member& b) { return a.value < b.value; });
  EXPECT_EQ(walk(), (std::vector<int>{9, 1, 2, 3, 0}));
}

}  // namespace
