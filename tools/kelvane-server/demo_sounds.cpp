// The sounds a player of the demo expects: a door creaks open as one steps into its
// doorway and knocks shut behind, and the town fountain splashes while one is near it.
#include <algorithm>
#include <cstdlib>

#include "audio/sound_ids.h"
#include "common/log.h"
#include "demo_ids.h"
#include "server_core.h"
#include "world_replies.h"

namespace kv::server {
namespace {

constexpr uint8_t kBackground = 0;
constexpr uint8_t kAtPlace = 1;
constexpr uint16_t kNoBackground = 0xFFFF;
constexpr int kFountainHeard = 6;  // tiles

constexpr demo::Place kDoors[] = {demo::kStoreDoor, demo::kInnDoor, demo::kBankDoor,
                                  demo::kSmithyDoor};

const demo::Place* DoorAt(const Position& at) {
  for (const demo::Place& door : kDoors) {
    if (door.x == at.x && door.y == at.y) return &door;
  }
  return nullptr;
}

bool NearFountain(const Position& at) {
  return std::max(std::abs(at.x - demo::kFountain.x), std::abs(at.y - demo::kFountain.y)) <=
         kFountainHeard;
}

}  // namespace

void ServerCore::SendStepSounds(Session& s, const Position& from, const Position& to) {
  const demo::Place* left = DoorAt(from);
  const demo::Place* entered = DoorAt(to);
  if (entered && entered != left) {
    log::Write(log::Category::Net, "session %u: door at %d,%d opens", s.id, entered->x, entered->y);
    Send(s, BuildSound(kAtPlace, audio::sounds::kDoorOpen, uint16_t(entered->x),
                       uint16_t(entered->y), int16_t(entered->z)));
  }
  if (left && left != entered) {
    Send(s, BuildSound(kAtPlace, audio::sounds::kDoorClose, uint16_t(left->x), uint16_t(left->y),
                       int16_t(left->z)));
  }
  const bool wasNear = NearFountain(from);
  const bool isNear = NearFountain(to);
  if (wasNear == isNear) return;
  log::Write(log::Category::Net, "session %u: the fountain is %s", s.id,
             isNear ? "heard" : "left behind");
  Send(s, BuildSound(kBackground, isNear ? audio::sounds::kFountain : kNoBackground, 0, 0, 0));
}

}  // namespace kv::server
