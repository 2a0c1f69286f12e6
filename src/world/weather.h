#pragma once
// Rain and snow over the view: the server names the kind and how many particles it wants
// (message 0x65); every tick one particle comes or goes until that many fall, and a
// weather the server stops talking about dies out. Snow is blown about by gusts.
// Particles are plain records the renderer draws over the world and under every window:
// nothing can click them and "close all" never reaches them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "world/movement/walk_seams.h"

namespace kv::world {

enum class WeatherKind : uint8_t { None = 0, Rain = 1, Snow = 2 };

struct WeatherParticle {
  WeatherKind kind = WeatherKind::Rain;
  // Position in view pixels, in 1/16 pixel so that slow flakes still move.
  int x16 = 0;
  int y16 = 0;
  // Rain: a streak `sizeX` / 4 pixels across and `sizeY` down, falling `speed` pixels a
  // tick. Snow: a flake `sizeX` / 2 x `sizeY` / 2 pixels falling `speed` / 16 a tick.
  int sizeX = 0;
  int sizeY = 0;
  int speed = 0;
};

struct Gust {
  bool active = false;
  int steps = 0;  // particle moves since the gust began
  int wind = 0;   // sideways drift, in 1/16 pixel a tick
  int step = 0;   // the wind's change every kStepsPerChange moves
  int maximum = 0;
  int duration = 0;  // particle moves the gust lasts
};

class Weather {
 public:
  static constexpr int kMaxParticles = 70;
  // Ticks after the last weather message before the weather starts dying out.
  static constexpr int kQuietTicks = 360;
  static constexpr int kFadePerTick = 2;
  static constexpr uint8_t kSeasonType = 0xFE;
  // One flake in this many starts a gust on a tick, while none blows.
  static constexpr uint32_t kGustChance = 3000;
  static constexpr int kStepsPerChange = 100;
  static constexpr int kMinGustDuration = 15000;

  // `random` must outlive the weather; particles are spread over a view of that size.
  Weather(movement::RandomSource& random, int viewWidth, int viewHeight);

  // Message 0x65. Returns the journal line it causes, if any; the season line only
  // for a privileged user.
  std::optional<std::string> Set(uint8_t type, uint8_t count, int8_t temperature, bool privileged);
  // Once per game tick.
  void Tick();

  WeatherKind kind() const { return kind_; }
  int target() const { return target_; }
  int season() const { return season_; }
  int temperature() const { return temperature_; }
  const Gust& gust() const { return gust_; }
  const std::vector<WeatherParticle>& particles() const { return particles_; }
  int viewWidth() const { return width_; }
  int viewHeight() const { return height_; }

 private:
  void Create(WeatherKind kind);
  void BringTo(int count, WeatherKind kind);
  void Move(WeatherParticle& p);
  void MaybeStartGust();
  void BlowGust();

  movement::RandomSource& random_;
  int width_;
  int height_;
  WeatherKind kind_ = WeatherKind::None;
  int target_ = 0;
  int season_ = 0;
  int temperature_ = 0;
  int quietTicks_ = 0;
  Gust gust_;
  std::vector<WeatherParticle> particles_;
};

}  // namespace kv::world
