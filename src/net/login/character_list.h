#pragma once
// The character slots and starting cities the game server sends (0xA9, 0x86, and the
// older combined reply 0x81).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "net/login/random_source.h"

namespace kv::net::login {

inline constexpr size_t kCharacterSlotCount = 5;

struct CharacterSlot {
  std::string name;
  std::string password;
  bool empty() const { return name.empty(); }
};

struct CharacterSlots {
  uint8_t count = 0;  // slots in use, as the server reports it
  std::array<CharacterSlot, kCharacterSlotCount> slots{};
};

struct StartingCity {
  uint8_t index = 0;
  std::string city;
  std::string building;
  std::string text;  // "city: building"
};

struct CharacterList {
  CharacterSlots characters;
  std::vector<StartingCity> cities;
};

// The five name and password pairs; the slot count is read separately.
void ReadSlots(Reader& reader, CharacterSlots& slots);
// A count byte and that many 63-byte city entries.
std::vector<StartingCity> ReadCities(Reader& reader);

// 0xA9; nullopt when the message is shorter than its fields.
std::optional<CharacterList> ParseCharacterList(Bytes message);
// 0x86.
std::optional<CharacterSlots> ParseCharacterSlots(Bytes message);

// Shuffles the groups of consecutive entries with the same city; a group stays together
// and keeps its order.
void ShuffleCityGroups(std::vector<StartingCity>& cities, RandomSource& random);

}  // namespace kv::net::login
