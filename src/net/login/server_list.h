#pragma once
// The game server list of the login server (0xA8, and the older combined reply 0x81):
// its entries, the time-zone distance and the order in which the list shows them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/bytes.h"

namespace kv::net::login {

// Servers with this time zone are never picked by the sort: they end up last.
inline constexpr uint8_t kUnsortedTimeZone = 0x32;
inline constexpr size_t kServerNameLength = 15;
inline constexpr uint16_t kGreyHue = 946;

struct ServerListEntry {
  std::optional<std::string> name;  // none when the server sent an empty name
  uint16_t index = 0;               // sent back when the server is chosen
  uint8_t fullness = 0;             // percent
  uint8_t timeZone = 0;
  uint8_t distance = 0;  // from the local time zone, for the sort
  uint16_t score = 0;    // round trips, 0 until measured
  uint32_t address = 0;  // IPv4, host order
};

// One line of the server list screen.
struct ServerChoice {
  size_t entry = 0;  // position in the received list, for SelectServer
  std::string text;
  int number = 0;
  uint16_t hue = 0;
};

struct ServerList {
  uint8_t loginKeyByte = 0;
  std::vector<ServerListEntry> entries;
};

// The local time zone in hours (rounded toward zero) from a bias in minutes.
int LocalTimeZoneFromBias(int32_t biasMinutes);

// The distance in hours around the clock between a server's time zone and ours.
uint8_t TimeZoneDistance(uint8_t timeZone, int localTimeZone);

// Sets each entry's distance and returns the display order: a selection sort by
// distance where time zone kUnsortedTimeZone is never chosen, and ties keep the
// first found.
std::vector<size_t> SortServerList(std::vector<ServerListEntry>& entries, int localTimeZone);

// The rows of the list screen in display order.
std::vector<ServerChoice> MakeServerChoices(const std::vector<ServerListEntry>& entries,
                                            const std::vector<size_t>& order);

// 0xA8; nullopt when the message is shorter than its server count says.
std::optional<ServerList> ParseServerList(Bytes message);

// The server part of 0x81, read from its count byte on: 17-byte entries whose time
// zone, when the first name ends in a digit, is the number after each name's last blank.
// A short message fails the reader.
std::vector<ServerListEntry> ReadCombinedServers(Reader& reader);

}  // namespace kv::net::login
