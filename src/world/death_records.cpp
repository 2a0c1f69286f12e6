/*
 * Keeps a list of pending deaths, at most one per mobile serial with the dead bit cleared, and
 * looks them up by mobile or by corpse.
 */
#include "world/death_records.h"

#include <algorithm>

#include "world/mobile_object.h"
#include "world/serial.h"

namespace kv::world {

void DeathRecords::Record(MobileObject& mobile, uint32_t corpseSerial, uint32_t fallValue) {
  // Entries are keyed by the serial without the dead bit.
  uint32_t serial = mobile.serial & ~kDeadSerialBit;
  mobile.serial = serial | kDeadSerialBit;
  // With no corpse serial, the mobile is only marked dead.
  if (corpseSerial == 0) return;
  std::erase_if(pending_, [serial](const PendingDeath& d) { return d.mobileSerial == serial; });
  pending_.push_back({serial, corpseSerial, uint8_t(mobile.direction), fallValue == 0});
}

const PendingDeath* DeathRecords::Find(uint32_t mobileSerial) const {
  uint32_t serial = mobileSerial & ~kDeadSerialBit;
  for (const PendingDeath& death : pending_) {
    if (death.mobileSerial == serial) return &death;
  }
  return nullptr;
}

const PendingDeath* DeathRecords::FindByCorpse(uint32_t corpseSerial) const {
  for (const PendingDeath& death : pending_) {
    if (death.corpseSerial == corpseSerial) return &death;
  }
  return nullptr;
}

std::optional<PendingDeath> DeathRecords::Take(uint32_t mobileSerial) {
  uint32_t serial = mobileSerial & ~kDeadSerialBit;
  auto found = std::find_if(pending_.begin(), pending_.end(),
                            [serial](const PendingDeath& d) { return d.mobileSerial == serial; });
  if (found == pending_.end()) return std::nullopt;
  // The entry is copied out before erase, which invalidates it.
  PendingDeath death = *found;
  pending_.erase(found);
  return death;
}

}  // namespace kv::world
