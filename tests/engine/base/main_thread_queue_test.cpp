/*
 * Checks that work posted to the main-thread queue runs in posting order and that posts from
 * several threads all arrive. The queue is one shared instance, so each test clears it first.
 */
#include "engine/base/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueue, RunsInOrderIncludingWorkPostedDuringTheDrain) {
  auto& q = engine::MainThreadQueue::instance();
  q.clear();
  std::vector<int> order;
  q.post([&] {
    order.push_back(1);
    // Lands behind the 2 that is already waiting, yet the same drain runs it, hence the count of
    // 3.
    q.post([&] { order.push_back(3); });
  });
  q.post([&] { order.push_back(2); });
  EXPECT_EQ(q.drain(), 3);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(q.drain(), 0);
}

TEST(MainThreadQueue, AcceptsPostsFromOtherThreads) {
  auto& q = engine::MainThreadQueue::instance();
  q.clear();
  std::atomic<int> sum{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i) q.post([&] { sum += 1; });
    });
  // Joined before the drain, so all 4 x 100 posts are queued by then and one drain reaches 400.
  for (auto& t : threads) t.join();
  q.drain();
  EXPECT_EQ(sum.load(), 400);
}

}  // namespace
