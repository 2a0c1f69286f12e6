#pragma once
// The fields of a mobile's status message (0x11), as the game server sends them and
// the client reads them.
#include <cstdint>
#include <string>

namespace kv::net {

struct MobileStatus {
  uint32_t serial = 0;
  std::string name;
  uint16_t hits = 0;
  uint16_t maxHits = 0;
  bool renamable = false;
  bool extended = false;  // without it every field below is absent (read as 0)
  uint8_t sex = 0;
  uint16_t strength = 0;
  uint16_t dexterity = 0;
  uint16_t intelligence = 0;
  uint16_t stamina = 0;
  uint16_t maxStamina = 0;
  uint16_t mana = 0;
  uint16_t maxMana = 0;
  uint32_t gold = 0;
  uint16_t armour = 0;
  uint16_t weight = 0;
};

}  // namespace kv::net
