/*
 * Runs rain and snow particles over the view, with all positions kept in 1/16 pixels. Set applies
 * a server weather message: it sets the kind and a particle target and fills up to that target at
 * once. Tick then adds or removes one particle a tick toward the target, lowers the target once
 * the server has been silent too long, and moves every particle. Only snow gets gusts.
 * MaybeStartGust may start one, and BlowGust advances it once per flake move, so a gust's length
 * counts flake moves, not ticks.
 */
#include "world/weather.h"

#include <algorithm>
#include <cstdio>

namespace kv::world {

namespace {

constexpr char kRainLine[] = "It begins to rain.";
constexpr char kSnowLine[] = "It begins to snow.";
constexpr int kSubpixels = 16;
// The largest gust and the random part of its length.
constexpr uint32_t kGustMaximumSpread = 48;
constexpr uint32_t kGustDurationSpread = 15000;
constexpr int kGustStep = 2;

}  // namespace

Weather::Weather(movement::RandomSource& random, int viewWidth, int viewHeight)
    : random_(random), width_(std::max(1, viewWidth)), height_(std::max(1, viewHeight)) {
  particles_.reserve(kMaxParticles);
}

std::optional<std::string> Weather::Set(uint8_t type, uint8_t count, int8_t temperature,
                                        bool privileged) {
  // The season message only stores the season and temperature and resets the quiet count; the
  // particles are untouched.
  if (type == kSeasonType) {
    quietTicks_ = 0;
    season_ = count;
    temperature_ = temperature;
    if (!privileged) return std::nullopt;
    char line[64];
    std::snprintf(line, sizeof line, "Season: %d   Temperature: %d", season_, temperature_);
    return std::string(line);
  }
  // Any other type above Snow is ignored and does not reset the quiet count.
  if (type > uint8_t(WeatherKind::Snow)) return std::nullopt;
  quietTicks_ = 0;
  // The count is capped at kMaxParticles, so a request for 200 gives 70.
  const int wanted = std::min<int>(count, kMaxParticles);
  const WeatherKind kind = WeatherKind(type);
  if (kind == WeatherKind::None) {
    particles_.clear();
    kind_ = WeatherKind::None;
    target_ = 0;
    gust_ = {};
    return std::nullopt;
  }
  std::optional<std::string> line;
  // A journal line comes only when weather starts from none; changing rain to snow gives no line,
  // and existing particles keep their own kind while only added ones take the new kind.
  if (kind_ == WeatherKind::None) line = kind == WeatherKind::Rain ? kRainLine : kSnowLine;
  kind_ = kind;
  target_ = wanted;
  BringTo(wanted, kind);
  return line;
}

void Weather::Create(WeatherKind kind) {
  WeatherParticle p;
  p.kind = kind;
  p.x16 = int(random_.Below(uint32_t(width_))) * kSubpixels;
  p.y16 = int(random_.Below(uint32_t(height_))) * kSubpixels;
  if (kind == WeatherKind::Rain) {
    p.sizeX = 16;
    p.sizeY = 16;
    p.speed = int(random_.Below(8)) + 10;
  } else {
    p.sizeX = int(random_.Below(3)) + 2;
    p.sizeY = int(random_.Below(3)) + 2;
    p.speed = int(random_.Below(24)) + 40;
  }
  particles_.push_back(p);
}

void Weather::BringTo(int count, WeatherKind kind) {
  while (int(particles_.size()) < count) Create(kind);
  if (int(particles_.size()) > count) particles_.resize(size_t(count));
}

void Weather::Tick() {
  if (kind_ == WeatherKind::None) return;
  // After 360 silent ticks the target falls by 2 a tick, so a target of 70 reaches 0 on the 35th
  // tick past the limit; particles, removed at most one a tick, lag behind it.
  if (++quietTicks_ > kQuietTicks) target_ = std::max(0, target_ - kFadePerTick);
  if (int(particles_.size()) < target_) {
    Create(kind_);
  } else if (int(particles_.size()) > target_) {
    particles_.pop_back();
  }
  if (target_ == 0 && particles_.empty()) {
    // Faded out: the next message starts a new weather with its line.
    kind_ = WeatherKind::None;
    gust_ = {};
    return;
  }
  if (kind_ == WeatherKind::Snow) MaybeStartGust();
  for (WeatherParticle& p : particles_) Move(p);
}

void Weather::MaybeStartGust() {
  if (gust_.active) return;
  for (size_t i = 0; i < particles_.size(); ++i) {
    // Each flake gives one 1-in-3000 roll, and the first hit starts the gust, so more flakes make
    // a gust likelier.
    if (random_.Below(kGustChance) != 0) continue;
    gust_.active = true;
    gust_.steps = 0;
    gust_.wind = 0;
    gust_.step = kGustStep;
    // A gust peaks somewhere from 8 to 55 and lasts from 15000 to 29999 flake moves.
    gust_.maximum = int(random_.Below(kGustMaximumSpread)) + 8;
    gust_.duration = kMinGustDuration + int(random_.Below(kGustDurationSpread));
    return;
  }
}

// Each flake's move is a step of the gust: the wind rises for half the gust, falls back
// for the other half, and is gone at its end.
void Weather::BlowGust() {
  if (!gust_.active) return;
  if (++gust_.steps >= gust_.duration) {
    gust_ = {};
    return;
  }
  // E.g. a duration of 20000: the wind gains 2 every 100 moves, up to the maximum, until move
  // 10000, then loses 2 every 100 moves, down to 0.
  if (gust_.steps == gust_.duration / 2) gust_.step = -gust_.step;
  if (gust_.steps % kStepsPerChange == 0)
    gust_.wind = std::clamp(gust_.wind + gust_.step, 0, gust_.maximum);
}

void Weather::Move(WeatherParticle& p) {
  if (p.kind == WeatherKind::Rain) {
    p.y16 += p.speed * kSubpixels;
    // Rain drifts left by a quarter of its fall, so speed 12 moves 12 pixels down and 3 left.
    p.x16 -= p.speed * kSubpixels / 4;
  } else {
    BlowGust();
    p.y16 += p.speed;
    // Flakes sway a little even in still air.
    p.x16 += gust_.wind + int(random_.Below(9)) - 4;
  }
  // What leaves the view comes back in on the far side.
  const int w16 = width_ * kSubpixels;
  const int h16 = height_ * kSubpixels;
  if (p.y16 >= h16) {
    p.y16 -= h16;
    // A particle leaving the bottom comes in at the top with its overflow kept, at a new random
    // column.
    p.x16 = int(random_.Below(uint32_t(width_))) * kSubpixels;
  }
  // The double modulo keeps x within 0..w16 - 1 even when it is negative; e.g. -5 with w16 = 1600
  // becomes 1595.
  p.x16 = ((p.x16 % w16) + w16) % w16;
}

}  // namespace kv::world
