/*
 * Checks that GameClock::Advance counts one game second per 1000 ticks, returns to midnight after
 * 24*60*20 seconds, refuses a step of less than a full second, and keeps counting when the 32-bit
 * tick count rolls over.
 */
#include "world/game_clock.h"

#include <gtest/gtest.h>

namespace kv::world {
namespace {

TEST(GameClock, HourWrapsAfterADay) {
  GameClock clock;
  uint32_t now = 0;
  for (int second = 0; second < 24 * 60 * 20; ++second) {
    now += 1000;
    ASSERT_TRUE(clock.Advance(now));
  }
  EXPECT_EQ(clock.hour, 0);
  EXPECT_EQ(clock.minute, 0);
  EXPECT_FALSE(clock.Advance(now + 999));
}

TEST(GameClock, AdvancesAcrossTickCountRollover) {
  GameClock clock;
  // The mark sits 256 ticks below the rollover, so a mark 1000 ticks later wraps around to 744.
  clock.lastSecondMark = 0xFFFFFF00u;
  EXPECT_TRUE(clock.Advance(0xFFFFFF00u + 1000));  // wraps past zero
  EXPECT_EQ(clock.secondCounter, 1);
}

}  // namespace
}  // namespace kv::world
