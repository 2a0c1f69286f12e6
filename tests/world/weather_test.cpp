#include "world/weather.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kv::world {
namespace {

// Every draw is the smallest value: particles at the view's corner, gusts at once.
struct LowestRandom final : movement::RandomSource {
  uint32_t Below(uint32_t) override { return 0; }
};
// Every draw is the largest value: no gust ever starts.
struct HighestRandom final : movement::RandomSource {
  uint32_t Below(uint32_t bound) override { return bound ? bound - 1 : 0; }
};

struct WeatherTest : ::testing::Test {
  HighestRandom random;
  Weather weather{random, 640, 480};

  std::optional<std::string> Set(uint8_t type, uint8_t count, int8_t temperature = 0,
                                 bool privileged = false) {
    return weather.Set(type, count, temperature, privileged);
  }
  size_t live() const { return weather.particles().size(); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) weather.Tick();
  }
};

TEST_F(WeatherTest, StartLinesOnlyWhenNoWeatherRuns) {
  EXPECT_EQ(Set(1, 10), "It begins to rain.");
  EXPECT_EQ(live(), 10u);
  EXPECT_EQ(Set(1, 30), std::nullopt);  // still raining: brought up, no line
  EXPECT_EQ(live(), 30u);
  EXPECT_EQ(Set(1, 5), std::nullopt);  // a smaller count removes the surplus
  EXPECT_EQ(live(), 5u);
  EXPECT_EQ(Set(0, 40), std::nullopt);  // type 0 ends it and creates nothing
  EXPECT_EQ(live(), 0u);
  EXPECT_EQ(weather.kind(), WeatherKind::None);
  EXPECT_EQ(weather.target(), 0);
  EXPECT_EQ(Set(2, 200), "It begins to snow.");
  EXPECT_EQ(live(), 70u);  // never more than 70
  EXPECT_EQ(weather.target(), 70);
  for (const WeatherParticle& p : weather.particles()) EXPECT_EQ(p.kind, WeatherKind::Snow);
}

TEST_F(WeatherTest, UnknownTypesChangeNothing) {
  Set(1, 12);
  for (uint8_t type : {3, 4, 0x7F, 0xFD, 0xFF}) {
    EXPECT_EQ(Set(type, 60), std::nullopt) << int(type);
    EXPECT_EQ(live(), 12u) << int(type);
    EXPECT_EQ(weather.kind(), WeatherKind::Rain) << int(type);
  }
}

TEST_F(WeatherTest, SeasonIsStoredAndShownOnlyToAPrivilegedUser) {
  EXPECT_EQ(Set(0xFE, 3, -7), std::nullopt);
  EXPECT_EQ(weather.season(), 3);
  EXPECT_EQ(weather.temperature(), -7);
  EXPECT_EQ(Set(0xFE, 1, 25, true), "Season: 1   Temperature: 25");
  EXPECT_EQ(weather.kind(), WeatherKind::None);
}

// Without further messages the weather holds for 360 ticks, then the target falls by
// two a tick and one particle goes each tick: 20 are gone about 370 ticks on.
TEST_F(WeatherTest, WeatherDiesOutAfterTheServerFallsSilent) {
  Set(1, 20);
  Ticks(360);
  EXPECT_EQ(live(), 20u);
  EXPECT_EQ(weather.target(), 20);
  Ticks(10);
  EXPECT_EQ(weather.target(), 0);
  EXPECT_EQ(live(), 10u);  // the particles follow one a tick
  Ticks(10);
  EXPECT_EQ(live(), 0u);
  EXPECT_EQ(weather.kind(), WeatherKind::None);
  EXPECT_EQ(Set(1, 4), "It begins to rain.");
}

TEST_F(WeatherTest, AMessageRestartsTheQuietCount) {
  Set(2, 8);
  Ticks(300);
  Set(2, 8);
  Ticks(300);
  EXPECT_EQ(weather.target(), 8);
  EXPECT_EQ(live(), 8u);
}

TEST_F(WeatherTest, ParticlesFallAndComeBackInsideTheView) {
  Set(1, 30);
  Ticks(200);
  for (const WeatherParticle& p : weather.particles()) {
    EXPECT_GE(p.x16, 0);
    EXPECT_LT(p.x16, 640 * 16);
    EXPECT_GE(p.y16, 0);
    EXPECT_LT(p.y16, 480 * 16);
  }
}

// A gust rises by 2 every 100 flake moves up to its maximum, and ends after its length.
TEST(WeatherGust, RisesToItsMaximumAndEnds) {
  LowestRandom random;
  Weather weather(random, 640, 480);
  weather.Set(2, 50, 0, false);
  weather.Tick();  // the first flake's draw starts a gust: maximum 8, 15000 moves
  const Gust& gust = weather.gust();
  ASSERT_TRUE(gust.active);
  EXPECT_EQ(gust.maximum, 8);
  EXPECT_EQ(gust.duration, Weather::kMinGustDuration);
  EXPECT_EQ(gust.steps, 50);
  EXPECT_EQ(gust.wind, 0);
  weather.Tick();  // 100 moves
  EXPECT_EQ(gust.wind, 2);
  for (int i = 0; i < 10; ++i) weather.Tick();  // 600 moves: capped
  EXPECT_EQ(gust.wind, 8);
  const int before = weather.particles()[0].x16;
  weather.Tick();
  // The flake drifts with the wind, less its sway (-4 with these draws), across the edge.
  const int w16 = 640 * 16;
  EXPECT_EQ(((weather.particles()[0].x16 - before) % w16 + w16) % w16, 8 - 4);
  for (int i = 0; i < 400 && weather.gust().active; ++i) weather.Tick();
  EXPECT_FALSE(gust.active);
  EXPECT_EQ(gust.wind, 0);
}

}  // namespace
}  // namespace kv::world
