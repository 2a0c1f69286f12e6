/*
 * Builds the fixed-layout messages sent before a character enters the world. Each builder passes
 * BuildMessage a byte size and a lambda that writes the message id and the fields. Lists are cut
 * to at most 64 entries before the size is computed, so the size and the count written agree. The
 * character list and the list sent after a deletion share WriteSlots, which writes the number of
 * used slots and then every slot, free ones included.
 */
#include "login_replies.h"

#include <algorithm>

namespace kv::server {
namespace {

// Text widths in bytes of the fixed fields the names are written into.
constexpr size_t kNameField = 30;
constexpr size_t kServerNameField = 32;
constexpr size_t kCityField = 31;
constexpr size_t kMaxServers = 64;
constexpr size_t kMaxCities = 64;

int CountUsed(const SlotList& slots) {
  return int(std::count_if(slots.begin(), slots.end(),
                           [](const SlotEntry& s) { return !s.name.empty(); }));
}

// Writes all five slots as two 30-byte fields each, 300 bytes after the count byte. A free slot's
// password is blanked even if one is set.
void WriteSlots(net::MessageBuilder& b, const SlotList& slots) {
  b.WriteU8(uint8_t(CountUsed(slots)));
  for (const SlotEntry& slot : slots) {
    b.WriteFixedText(slot.name, kNameField);
    b.WriteFixedText(slot.name.empty() ? std::string() : slot.password, kNameField);
  }
}

}  // namespace

Message BuildLoginRefused(LoginRefusal reason) {
  return BuildMessage(2, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x82);
    b.WriteU8(uint8_t(reason));
  });
}

Message BuildServerList(uint8_t loginKeyByte, std::span<const GameServerEntry> servers) {
  // Capping first keeps the 16-bit count and the computed size in step.
  servers = servers.first(std::min(servers.size(), kMaxServers));
  // Each entry takes 40 bytes: 2 index, 32 name, 1 fullness, 1 time zone and 4 address. Two
  // servers give 6 + 80 = 86.
  return BuildMessage(6 + 40 * servers.size(), [&](net::MessageBuilder& b) {
    b.BeginMessage(0xA8);
    b.WriteU8(loginKeyByte);
    b.WriteU16(uint16_t(servers.size()));
    for (const GameServerEntry& s : servers) {
      b.WriteU16(s.index);
      // The name field always keeps a terminating NUL.
      b.WriteFixedText(s.name.substr(0, kServerNameField - 1), kServerNameField);
      b.WriteU8(s.fullness);
      b.WriteU8(s.timeZone);
      b.WriteU32(s.address);
    }
  });
}

Message BuildRelay(uint32_t address, uint16_t port, uint32_t key) {
  return BuildMessage(11, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x8C);
    b.WriteU32(address);
    b.WriteU16(port);
    b.WriteU32(key);
  });
}

Message BuildCharacterList(const SlotList& slots, std::span<const CityEntry> cities) {
  cities = cities.first(std::min(cities.size(), kMaxCities));
  // Each city takes 63 bytes: 1 index and two 31-byte texts, each cut to 30 characters so a NUL
  // remains. The fixed part includes the 301 bytes of slots.
  return BuildMessage(305 + 63 * cities.size(), [&](net::MessageBuilder& b) {
    b.BeginMessage(0xA9);
    WriteSlots(b, slots);
    b.WriteU8(uint8_t(cities.size()));
    for (const CityEntry& c : cities) {
      b.WriteU8(c.index);
      b.WriteFixedText(c.city.substr(0, kCityField - 1), kCityField);
      b.WriteFixedText(c.building.substr(0, kCityField - 1), kCityField);
    }
  });
}

Message BuildCharacterListAfterDelete(const SlotList& slots) {
  // There is no city part, so the size is fixed: the 301 bytes of slots plus three more.
  return BuildMessage(304, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x86);
    WriteSlots(b, slots);
  });
}

Message BuildDeleteRefused(DeleteRefusal reason) {
  return BuildMessage(2, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x85);
    b.WriteU8(uint8_t(reason));
  });
}

Message BuildPlayError(PlayError code) {
  return BuildMessage(2, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x53);
    b.WriteU8(uint8_t(code));
  });
}

}  // namespace kv::server
