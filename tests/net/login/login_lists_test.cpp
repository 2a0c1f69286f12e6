// The server list (time-zone distance, sort, display rows, parsing) and the starting
// cities (group shuffle).
#include <gtest/gtest.h>

#include "login_fixture.h"
#include "net/login/character_list.h"
#include "net/login/server_list.h"

namespace kv::net::login::testing {
namespace {

TEST(TimeZoneDistance, TakesTheShorterWayAroundTheClock) {
  struct Case {
    int local;
    uint8_t zone;
    uint8_t distance;
  };
  // Zones run 0 to 23 around the clock: local 5 against zone 20 is 15 hours one way and 9 the
  // other, giving 9; local -1 behaves as 23, so zone 23 is 0 and zone 1 is 2.
  const Case cases[] = {
      {5, 3, 2}, {5, 20, 9}, {5, 5, 0}, {0, 23, 1}, {-1, 1, 2}, {-1, 23, 0}, {8, 0, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeZoneDistance(c.zone, c.local), c.distance)
        << "local " << c.local << " zone " << int(c.zone);
  }
}

TEST(TimeZoneDistance, LocalZoneIsTheBiasInWholeHoursTowardZero) {
  // Whole hours toward zero: 330 minutes give 5, and -90 gives -1, not -2.
  EXPECT_EQ(LocalTimeZoneFromBias(300), 5);
  EXPECT_EQ(LocalTimeZoneFromBias(330), 5);
  EXPECT_EQ(LocalTimeZoneFromBias(-90), -1);
}

// Each entry's index is its position, so expected orders below are positions into the input.
std::vector<ServerListEntry> EntriesWithZones(std::initializer_list<uint8_t> zones) {
  std::vector<ServerListEntry> entries;
  uint16_t index = 0;
  for (uint8_t zone : zones) {
    ServerListEntry entry;
    entry.index = index++;
    entry.timeZone = zone;
    entries.push_back(entry);
  }
  return entries;
}

TEST(SortServerList, NearestFirstTiesKeepTheirOrderAndZone0x32ComesLast) {
  // Local zone 5: distances 9, -, 2, 0, 2, -.
  auto entries = EntriesWithZones({20, kUnsortedTimeZone, 3, 5, 7, kUnsortedTimeZone});
  // Position 3 (distance 0) comes first, then the distance-2 ties 2 and 4 in input order, then
  // position 0 (distance 9), then the unsorted zones 1 and 5 in input order; distances are also
  // written into the entries.
  const std::vector<size_t> order = SortServerList(entries, 5);
  EXPECT_EQ(order, (std::vector<size_t>{3, 2, 4, 0, 1, 5}));
  EXPECT_EQ(entries[0].distance, 9);
  EXPECT_EQ(entries[2].distance, 2);
}

TEST(SortServerList, Zone0x32FirstInTheListStillEndsLast) {
  auto entries = EntriesWithZones({kUnsortedTimeZone, 5, 3});
  // Positions 1 and 2 sit at distances 0 and 2; the unsorted zone moves from first place to last.
  EXPECT_EQ(SortServerList(entries, 5), (std::vector<size_t>{1, 2, 0}));
}

TEST(ServerChoices, UnnamedAndNegativeIndexesAreShownAsTheListSays) {
  std::vector<ServerListEntry> entries(3);
  entries[0].name = "Velmora";
  entries[0].index = 7;
  entries[1].index = 9;  // no name
  entries[2].name = "Test Shard";
  entries[2].index = 0x01FE;  // low byte 0xFE: shown as 2, grey
  // The second argument is the display order, so row 0 shows entry 2, row 1 entry 0, and row 2 the
  // unnamed entry 1.
  const auto rows = MakeServerChoices(entries, {2, 0, 1});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].entry, 2u);
  EXPECT_EQ(rows[0].text, "Test Shard");
  EXPECT_EQ(rows[0].number, 2);
  EXPECT_EQ(rows[0].hue, kGreyHue);
  EXPECT_EQ(rows[1].number, 7);
  EXPECT_EQ(rows[1].hue, 0);
  EXPECT_EQ(rows[2].text, "Unknown Server");
  EXPECT_EQ(rows[2].number, 9);
}

TEST(ParseServerList, ReadsEveryFieldAndCutsNamesTo15) {
  // The first name has 23 characters and only 15 are kept; the second's zero-filled name parses as
  // no name at all.
  const ByteVector message = ServerListMessage(
      0x5A, {{3, "A very long server name", 40, 8, 0x01020304}, {4, "", 0, 0, 0}});
  const auto list = ParseServerList(message);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->loginKeyByte, 0x5A);
  ASSERT_EQ(list->entries.size(), 2u);
  EXPECT_EQ(list->entries[0].name, "A very long ser");
  EXPECT_EQ(list->entries[0].index, 3);
  EXPECT_EQ(list->entries[0].fullness, 40);
  EXPECT_EQ(list->entries[0].timeZone, 8);
  EXPECT_EQ(list->entries[0].address, 0x01020304u);
  EXPECT_FALSE(list->entries[1].name);
}

TEST(ParseServerList, RefusesAListShorterThanItsCount) {
  ByteVector message = ServerListMessage(1, {{3, "One", 0, 0, 0}, {4, "Two", 0, 0, 0}});
  // After dropping a byte and re-stamping the length, the header is consistent but 79 bytes of
  // rows cannot hold the 2 counted; the second message claims 5 bytes but holds 4.
  message.resize(message.size() - 1);
  StoreBE16(&message[1], uint16_t(message.size()));
  EXPECT_FALSE(ParseServerList(message));
  EXPECT_FALSE(ParseServerList(ByteVector{0xA8, 0, 5, 1}));
}

TEST(CombinedServers, TimeZonesComeFromTheNamesWhenTheFirstEndsInADigit) {
  MessageWriter w(0x81, true);
  // A count byte, then per server one byte and a 16-byte name; the reader skips the 3 header bytes
  // first, and the trailing numbers become zones and are cut from the names.
  w.U8(2).U8(1).Text("East Coast 5", 16).U8(2).Text("Far West 8", 16);
  const ByteVector message = w.Done();
  Reader reader(message, Endian::Big);
  reader.Skip(3);
  const auto servers = ReadCombinedServers(reader);
  ASSERT_TRUE(reader.ok());
  ASSERT_EQ(servers.size(), 2u);
  EXPECT_EQ(servers[0].name, "East Coast");
  EXPECT_EQ(servers[0].timeZone, 5);
  EXPECT_EQ(servers[1].name, "Far West");
  EXPECT_EQ(servers[1].timeZone, 8);
}

std::vector<StartingCity> Cities(std::initializer_list<std::pair<const char*, const char*>> list) {
  std::vector<StartingCity> cities;
  uint8_t index = 0;
  for (auto [city, building] : list) {
    // The text is "city: building", the form the shuffle results are compared in.
    cities.push_back({index++, city, building, std::string(city) + ": " + building});
  }
  return cities;
}

std::vector<std::string> Texts(const std::vector<StartingCity>& cities) {
  std::vector<std::string> texts;
  for (const auto& c : cities) texts.push_back(c.text);
  return texts;
}

TEST(ShuffleCityGroups, GroupsMoveTogetherAndKeepTheirOrder) {
  const std::vector<std::vector<std::string>> allowed = {{"A: x", "A: y", "B: z"},
                                                         {"B: z", "A: x", "A: y"}};
  // Groups A (two entries) and B: pick 0 puts B first, pick 1 keeps the order, and A's entries
  // stay together in their order either way.
  for (uint32_t pick : {0u, 1u}) {
    auto cities = Cities({{"A", "x"}, {"A", "y"}, {"B", "z"}});
    ScriptedRandom random;
    random.values = {pick};
    ShuffleCityGroups(cities, random);
    EXPECT_EQ(Texts(cities), allowed[pick == 0 ? 1 : 0]) << "pick " << pick;
  }
}

TEST(ShuffleCityGroups, ASecondRunOfTheSameCityIsItsOwnGroup) {
  // The two A runs are not adjacent, so this input forms three groups.
  auto cities = Cities({{"A", "x"}, {"B", "y"}, {"A", "z"}});
  ScriptedRandom random;
  random.values = {0, 0};  // moves the last group first, then swaps the first two
  ShuffleCityGroups(cities, random);
  EXPECT_EQ(Texts(cities), (std::vector<std::string>{"B: y", "A: z", "A: x"}));
}

TEST(ParseCharacterList, ReadsSlotsAndCitiesAndRefusesShortMessages) {
  const ByteVector message =
      CharacterListMessage({{"Ayla", "pw1"}, {"", ""}, {"Bram", "pw3"}},
                           {{0, "Velmora", "The Inn"}, {4, "Harrow", "Docks"}});
  // Three slots are given and the rest are written empty; the count comes from the count byte,
  // slot 1 is empty, and each city keeps its sent index, here 4.
  const auto list = ParseCharacterList(message);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->characters.count, 3);
  EXPECT_EQ(list->characters.slots[0].name, "Ayla");
  EXPECT_EQ(list->characters.slots[2].password, "pw3");
  EXPECT_TRUE(list->characters.slots[1].empty());
  ASSERT_EQ(list->cities.size(), 2u);
  EXPECT_EQ(list->cities[1].index, 4);
  EXPECT_EQ(list->cities[1].text, "Harrow: Docks");

  // Cutting the last city byte, with the length corrected, must be refused.
  ByteVector cut(message.begin(), message.end() - 1);
  StoreBE16(&cut[1], uint16_t(cut.size()));
  EXPECT_FALSE(ParseCharacterList(cut));
}

}  // namespace
}  // namespace kv::net::login::testing
