/*
 * Tests for PeriodicTimer: repeated firing, Kill stopping it, a slow callback never being entered
 * twice at once, and Kill waiting for a callback still running. A second Start replaces the
 * callback, and Kill may be called from inside the callback.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/timer.h"

namespace kv::platform {
namespace {

using namespace std::chrono_literals;

// Polls `done` for up to ten seconds; the bound only catches a timer that never fires.
template <typename Predicate>
bool Eventually(Predicate done) {
  // 2000 polls of 5 ms give the ten-second bound; the final done() reports the result after the
  // last sleep.
  for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(5ms);
  return done();
}

TEST(PeriodicTimer, FiresRepeatedlyAndKillStopsIt) {
  PeriodicTimer timer;
  EXPECT_FALSE(timer.Running());
  std::atomic<int> calls = 0;
  timer.Start(5, [&] { ++calls; });
  EXPECT_TRUE(timer.Running());
  ASSERT_TRUE(Eventually([&] { return calls >= 3; }));
  timer.Kill();
  EXPECT_FALSE(timer.Running());
  int afterKill = calls;
  // No call may arrive in the 40 ms after Kill returns.
  std::this_thread::sleep_for(40ms);
  EXPECT_EQ(calls, afterKill);
}

TEST(PeriodicTimer, SlowCallbackIsNeverReenteredAndKillWaitsForIt) {
  PeriodicTimer timer;
  std::atomic<int> inside = 0, maxInside = 0, calls = 0;
  timer.Start(1, [&] {
    int now = ++inside;
    if (now > maxInside) maxInside = now;
    // The callback takes longer than the period, so an overlapping call would push maxInside above
    // 1.
    std::this_thread::sleep_for(15ms);
    ++calls;
    --inside;
  });
  ASSERT_TRUE(Eventually([&] { return calls >= 3; }));
  timer.Kill();
  // inside is 0 only if Kill waited for the call in progress to finish.
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(maxInside, 1);
}

TEST(PeriodicTimer, RestartReplacesCallbackAndSelfKillDoesNotDeadlock) {
  PeriodicTimer timer;
  std::atomic<int> first = 0, second = 0;
  timer.Start(2, [&] { ++first; });
  ASSERT_TRUE(Eventually([&] { return first >= 1; }));
  timer.Start(2, [&] {
    ++second;
    // Killing from inside the callback must return rather than wait for itself; second == 1 then
    // shows it fired only once.
    timer.Kill();
  });
  int firstAtRestart = first;
  ASSERT_TRUE(Eventually([&] { return !timer.Running(); }));
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(first, firstAtRestart);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace kv::platform
