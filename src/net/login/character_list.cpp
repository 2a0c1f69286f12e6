/*
 * Parses the game server's character-slot and starting-city replies with a big-endian Reader, and
 * reorders the cities by same-city groups. Each parser skips the header, reads the slot count,
 * then the slots and, for 0xA9, the cities. A message too short for its fields leaves the reader
 * not ok, and the whole parse then yields nullopt with a log line.
 */
#include "net/login/character_list.h"

#include <utility>

#include "common/log.h"
#include "net/requests/login_requests.h"

namespace kv::net::login {
namespace {

constexpr size_t kCityNameField = 31;

}  // namespace

void ReadSlots(Reader& reader, CharacterSlots& slots) {
  for (CharacterSlot& slot : slots.slots) {
    slot.name = reader.FixedText(kNameWidth);
    slot.password = reader.FixedText(kNameWidth);
  }
}

std::vector<StartingCity> ReadCities(Reader& reader) {
  const uint8_t count = reader.U8();
  std::vector<StartingCity> cities;
  for (uint8_t j = 0; j < count && reader.ok(); ++j) {
    StartingCity city;
    city.index = reader.U8();
    city.city = reader.FixedText(kCityNameField);
    city.building = reader.FixedText(kCityNameField);
    city.text = city.city + ": " + city.building;
    cities.push_back(std::move(city));
  }
  // A cut-off city list is dropped whole rather than kept partly read; the reader stays not ok for
  // the caller.
  if (!reader.ok()) cities.clear();
  return cities;
}

std::optional<CharacterList> ParseCharacterList(Bytes message) {
  Reader reader(message, Endian::Big);
  // Skips the id byte and the two-byte big-endian length.
  reader.Skip(3);
  CharacterList list;
  list.characters.count = reader.U8();
  ReadSlots(reader, list.characters);
  list.cities = ReadCities(reader);
  if (!reader.ok()) {
    log::Write(log::Category::Net, "0xA9 refused: %zu bytes are too few", message.size());
    return std::nullopt;
  }
  return list;
}

std::optional<CharacterSlots> ParseCharacterSlots(Bytes message) {
  Reader reader(message, Endian::Big);
  reader.Skip(3);
  CharacterSlots slots;
  slots.count = reader.U8();
  ReadSlots(reader, slots);
  if (!reader.ok()) {
    log::Write(log::Category::Net, "0x86 refused: %zu bytes are too few", message.size());
    return std::nullopt;
  }
  return slots;
}

void ShuffleCityGroups(std::vector<StartingCity>& cities, RandomSource& random) {
  std::vector<std::vector<StartingCity>> groups;
  for (StartingCity& city : cities) {
    // A new group starts whenever the city differs from the previous entry's, so one city split by
    // another city forms two groups.
    if (groups.empty() || groups.back().front().city != city.city) groups.emplace_back();
    groups.back().push_back(std::move(city));
  }
  // Fisher–Yates over whole groups: from the last position down, each group swaps with a random
  // one at or before it; with groups A, B, C, i=3 picks among 0..2, then i=2 picks among 0..1.
  for (size_t i = groups.size(); i > 1; --i) {
    std::swap(groups[i - 1], groups[random.Below(uint32_t(i)) % i]);
  }
  cities.clear();
  for (std::vector<StartingCity>& group : groups) {
    for (StartingCity& city : group) cities.push_back(std::move(city));
  }
}

}  // namespace kv::net::login
