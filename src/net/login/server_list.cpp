/*
 * Reads the game server list of 0xA8 or of 0x81 into ServerListEntry records and orders it for the
 * list screen. SortServerList sets each entry's distance and returns positions into the received
 * list, which MakeServerChoices turns into rows in that order. The entries themselves never move,
 * so a row's entry field still names its received position.
 */
#include "net/login/server_list.h"

#include <cstdlib>
#include <utility>

#include "common/log.h"
#include "net/login/login_texts.h"

namespace kv::net::login {
namespace {

constexpr size_t kServerNameField = 32;    // 0xA8
constexpr size_t kCombinedNameField = 16;  // 0x81

// An empty name becomes none, which is later shown as the unknown-server text; a longer name keeps
// its first kServerNameLength characters.
std::optional<std::string> ListName(std::string name) {
  if (name.empty()) return std::nullopt;
  if (name.size() > kServerNameLength) name.resize(kServerNameLength);
  return name;
}

bool EndsInDigit(const std::string& text) {
  return !text.empty() && text.back() >= '0' && text.back() <= '9';
}

// "Name 5" gives the name "Name" and time zone 5; a name without a blank keeps itself.
uint8_t SplitTimeZone(std::string& name) {
  // Only the last blank counts, so "North Isle 12" gives "North Isle" and 12. Text after the blank
  // that is not a number gives zone 0, and a zone above 255 wraps in the uint8_t.
  const size_t blank = name.find_last_of(' ');
  if (blank == std::string::npos) return 0;
  const unsigned long zone = std::strtoul(name.c_str() + blank + 1, nullptr, 10);
  name.resize(blank);
  return uint8_t(zone);
}

}  // namespace

int LocalTimeZoneFromBias(int32_t biasMinutes) { return biasMinutes / 60; }

uint8_t TimeZoneDistance(uint8_t timeZone, int localTimeZone) {
  const int tz = timeZone;
  const auto direct = uint8_t(std::abs(tz - localTimeZone));
  // This takes the shorter of the two ways round the clock: zone 22 against local 1 gives direct
  // 21 and around 1 + 24 - 22 = 3, so 3.
  const auto around = uint8_t(tz > 0 ? localTimeZone + 24 - tz : tz + 24 - localTimeZone);
  return direct < around ? direct : around;
}

std::vector<size_t> SortServerList(std::vector<ServerListEntry>& entries, int localTimeZone) {
  for (ServerListEntry& entry : entries) {
    entry.distance = TimeZoneDistance(entry.timeZone, localTimeZone);
  }
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The strict < keeps the first of equal distances, and when only kUnsortedTimeZone entries
  // remain, position p stays as it is. An unsorted entry followed by entries at distances 2 and 1
  // gives order 2, 1, 0.
  for (size_t p = 0; p + 1 < order.size(); ++p) {
    std::optional<size_t> best;
    for (size_t q = p; q < order.size(); ++q) {
      const ServerListEntry& candidate = entries[order[q]];
      if (candidate.timeZone == kUnsortedTimeZone) continue;
      if (!best || candidate.distance < entries[order[*best]].distance) best = q;
    }
    if (best) std::swap(order[p], order[*best]);
  }
  return order;
}

std::vector<ServerChoice> MakeServerChoices(const std::vector<ServerListEntry>& entries,
                                            const std::vector<size_t>& order) {
  std::vector<ServerChoice> choices;
  choices.reserve(order.size());
  for (size_t position : order) {
    const ServerListEntry& entry = entries[position];
    ServerChoice choice{position, entry.name.value_or(std::string(texts::kUnknownServer)),
                        entry.index, 0};
    const auto low = uint8_t(entry.index);
    // A nameless entry keeps its index as number and hue 0 even with the high bit set. Index
    // 0x00FE has low byte -2, so it is shown as 2 in grey.
    if (entry.name && (low & 0x80) != 0) {
      // A negative low byte marks a server shown by its number, greyed out.
      choice.number = -int(int8_t(low));
      choice.hue = kGreyHue;
    }
    choices.push_back(std::move(choice));
  }
  return choices;
}

std::optional<ServerList> ParseServerList(Bytes message) {
  Reader reader(message, Endian::Big);
  // These are the id and the two length bytes. Each entry then takes 40 bytes, and bytes after the
  // last entry are not checked.
  reader.Skip(3);
  ServerList list;
  list.loginKeyByte = reader.U8();
  const uint16_t count = reader.U16();
  if (!reader.ok()) return std::nullopt;
  for (uint16_t k = 0; k < count && reader.ok(); ++k) {
    ServerListEntry entry;
    entry.index = reader.U16();
    entry.name = ListName(reader.FixedText(kServerNameField));
    entry.fullness = reader.U8();
    entry.timeZone = reader.U8();
    entry.address = reader.U32();
    list.entries.push_back(std::move(entry));
  }
  if (!reader.ok()) {
    log::Write(log::Category::Net, "0xA8 refused: %u servers do not fit in %zu bytes", count,
               message.size());
    return std::nullopt;
  }
  return list;
}

std::vector<ServerListEntry> ReadCombinedServers(Reader& reader) {
  const uint8_t count = reader.U8();
  std::vector<ServerListEntry> servers;
  std::vector<std::string> names;
  for (uint8_t k = 0; k < count && reader.ok(); ++k) {
    ServerListEntry entry;
    entry.index = reader.U8();
    names.push_back(reader.FixedText(kCombinedNameField));
    servers.push_back(entry);
  }
  // A short read drops every entry, so an empty result can also mean a failed read; the reader's
  // state tells the two apart.
  if (!reader.ok()) return {};
  // The first name decides for the whole list, so a later name without a blank gets zone 0 and
  // keeps its text. The zone is cut off before ListName shortens the name.
  const bool namesCarryZones = !names.empty() && EndsInDigit(names.front());
  for (size_t k = 0; k < servers.size(); ++k) {
    if (namesCarryZones) servers[k].timeZone = SplitTimeZone(names[k]);
    servers[k].name = ListName(std::move(names[k]));
  }
  return servers;
}

}  // namespace kv::net::login
