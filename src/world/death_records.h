#pragma once
// Mobiles that died and whose corpse is on its way (message 0xAF). The registry
// keeps such a mobile until it is destroyed; the corpse then takes its facing.
#include <cstdint>
#include <optional>
#include <vector>

namespace kv::world {

class MobileObject;

struct PendingDeath {
  uint32_t mobileSerial = 0;
  uint32_t corpseSerial = 0;
  uint8_t direction = 0;
  bool fell = false;  // the fall value was 0
};

class DeathRecords {
 public:
  // Marks the mobile dead (its serial no longer finds it) and, with a corpse serial,
  // keeps its death until the corpse arrives; a later death of the same mobile
  // replaces the earlier one.
  void Record(MobileObject& mobile, uint32_t corpseSerial, uint32_t fallValue);
  // The pending death of a mobile, dead or alive serial alike.
  const PendingDeath* Find(uint32_t mobileSerial) const;
  const PendingDeath* FindByCorpse(uint32_t corpseSerial) const;
  std::optional<PendingDeath> Take(uint32_t mobileSerial);
  void Clear() { pending_.clear(); }

 private:
  std::vector<PendingDeath> pending_;
};

}  // namespace kv::world
