/*
 * Checks a queue that takes work from any thread through Post and runs it on the thread that calls
 * Drain, which returns how many items it ran. The tests cover posting order, work posted during a
 * drain, and several threads posting while one drains.
 */
#include "engine/main_thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using engine::MainThreadQueue;

TEST(MainThreadQueue, RunsPostedWorkInPostingOrderOnce) {
  MainThreadQueue queue;
  std::vector<int> ran;
  for (int i = 0; i < 5; ++i) queue.Post([&ran, i] { ran.push_back(i); });
  // An empty function is dropped when posted, so the drain below counts 5 and not 6.
  queue.Post(nullptr);
  EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";
  EXPECT_EQ(queue.Drain(), 5u);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextDrain) {
  MainThreadQueue queue;
  std::vector<int> ran;
  queue.Post([&] {
    ran.push_back(1);
    queue.Post([&] { ran.push_back(3); });
    EXPECT_EQ(queue.Drain(), 0u) << "a nested drain would run 3 before 2";
  });
  queue.Post([&] { ran.push_back(2); });
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, WorkFromSeveralThreadsRunsOnTheDrainingThreadInEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 500;
  MainThreadQueue queue;
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(kThreads);  // touched only by the draining thread
  // Atomic because work run on a wrong thread would raise it from there.
  std::atomic<int> offThread{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        queue.Post([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offThread;
          seen[t].push_back(i);
        });
      }
    });
  }
  // Drains until all 4 * 500 = 2000 items have run, before joining, so posting and draining
  // overlap. A lost item would keep the loop from ending.
  std::size_t total = 0;
  while (total < kThreads * kPerThread) total += queue.Drain();  // drains while others post
  for (auto& poster : posters) poster.join();

  EXPECT_EQ(total, std::size_t{kThreads * kPerThread});
  EXPECT_EQ(offThread.load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), std::size_t{kPerThread});
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

}  // namespace
