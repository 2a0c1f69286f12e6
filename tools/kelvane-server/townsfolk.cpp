// The townsfolk's wandering and the day's light.
#include <array>

#include "server_core.h"
#include "world_replies.h"

namespace kv::server {
namespace {

constexpr uint32_t kMinPauseMs = 1200;
constexpr uint32_t kPauseSpreadMs = 2500;
// The second counter of a game minute runs 0..19 (a minute is 20 real seconds by default).
constexpr uint32_t kSecondsPerGameMinute = 20;
// Light level by game hour: 0 is full daylight.
constexpr std::array<uint8_t, 24> kLightByHour = {18, 18, 18, 18, 18, 12, 6, 0, 0,  0,  0,  0,
                                                  0,  0,  0,  0,  0,  0,  0, 6, 12, 18, 18, 18};

struct GameTime {
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
};

constexpr uint64_t kGameMinutesPerDay = 24 * 60;

// One game day lasts `dayMinutes` real minutes; 0 holds the clock at noon.
GameTime GameTimeAt(uint32_t wallSeconds, uint32_t dayMinutes) {
  if (dayMinutes == 0) return {12, 0, 0};
  const uint64_t scaled = uint64_t(wallSeconds) * (kGameMinutesPerDay / 60);
  const uint64_t minutes = scaled / dayMinutes;
  return {uint8_t((minutes / 60) % 24), uint8_t(minutes % 60),
          uint8_t((scaled % dayMinutes) * kSecondsPerGameMinute / dayMinutes)};
}

bool Due(uint32_t now, uint32_t when) { return int32_t(now - when) >= 0; }

}  // namespace

void ServerCore::WanderTownsfolk(uint32_t now) {
  for (Mobile& mobile : world_.mobiles()) {
    if (!mobile.wander || !Due(now, mobile.wander->nextMove)) continue;
    mobile.wander->nextMove = now + kMinPauseMs + uint32_t(random_() % kPauseSpreadMs);
    // Mostly straight on, sometimes a new way.
    const int dir = random_() % 3 == 0 ? int(random_() % 8) : mobile.Facing();
    std::optional<Position> to = world_.TryStep(mobile.position, dir);
    if (to && WithinRange(*to, mobile.wander->home, mobile.wander->radius)) {
      mobile.position = *to;
      mobile.direction = uint8_t(dir);
    } else {
      mobile.direction = uint8_t(random_() % 8);
    }
    AnnounceMobile(mobile);
  }
}

uint8_t ServerCore::CurrentLightLevel() const {
  if (lightOverride_) return *lightOverride_;
  return kLightByHour[GameTimeAt(clock_.WallSeconds(), settings_.dayMinutes).hour];
}

void ServerCore::SendTimeAndLight(Session& s) {
  const GameTime time = GameTimeAt(clock_.WallSeconds(), settings_.dayMinutes);
  Send(s, BuildTimeOfDay(time.hour, time.minute, time.second));
  Send(s, BuildGlobalLight(lightLevel_));
  Send(s, BuildPersonalLight(s.player, 0));
}

void ServerCore::UpdateLight() {
  const uint8_t level = CurrentLightLevel();
  if (level == lightLevel_) return;
  lightLevel_ = level;
  const GameTime time = GameTimeAt(clock_.WallSeconds(), settings_.dayMinutes);
  for (auto& [id, s] : sessions_) {
    if (s->phase != Phase::InWorld) continue;
    Send(*s, BuildTimeOfDay(time.hour, time.minute, time.second));
    Send(*s, BuildGlobalLight(level));
  }
}

}  // namespace kv::server
