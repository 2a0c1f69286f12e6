// Message names for the trace, one list per direction.
#include <array>
#include <utility>

#include "net/message_table.h"

namespace kv::net {
namespace {

using NameEntry = std::pair<uint8_t, const char*>;

// Client request names by id. MakeNameTable does not need the ascending order kept here, and an id
// left out reads as "unknown".
constexpr NameEntry kClientNames[] = {
    {0x00, "create character"}, {0x01, "return to start"},
    {0x02, "walk request"},     {0x03, "speech"},
    {0x05, "attack request"},   {0x06, "use request"},
    {0x07, "pick up item"},     {0x08, "drop item"},
    {0x09, "look request"},     {0x12, "command"},
    {0x13, "equip item"},       {0x22, "walk resync request"},
    {0x2C, "death choice"},     {0x34, "status request"},
    {0x3B, "buy list"},         {0x56, "map pin"},
    {0x5D, "play character"},   {0x66, "book page"},
    {0x6F, "secure trade"},     {0x71, "bulletin board"},
    {0x72, "war mode"},         {0x73, "keep-alive"},
    {0x75, "rename"},           {0x7D, "item menu choice"},
    {0x80, "account login"},    {0x83, "delete character"},
    {0x84, "change password"},  {0x91, "game login"},
    {0x93, "book header"},      {0x95, "hue choice"},
    {0x98, "name request"},     {0x9A, "prompt answer"},
    {0x9B, "help request"},     {0x9F, "sell list"},
    {0xA0, "select server"},    {0xA4, "hardware profile"},
    {0xA7, "tip request"},      {0xAC, "text entry answer"},
    {0xAD, "Unicode speech"},   {0xB1, "gump reply"},
    {0xB3, "chat line"},        {0xB5, "open chat"},
    {0xB6, "help tip request"}, {0xB8, "profile"},
};

// Server names. Several ids share a name, such as "editing data" and "no action", so a name does
// not identify its id. Some ids appear in both lists under different names: 0x22 is "walk resync
// request" from the client and "walk acknowledged" from the server.
constexpr NameEntry kServerNames[] = {
    {0x11, "mobile status"},
    {0x15, "follow"},
    {0x1A, "world item"},
    {0x1B, "login confirm"},
    {0x1C, "speech"},
    {0x1D, "delete object"},
    {0x20, "player update"},
    {0x21, "walk rejected"},
    {0x22, "walk acknowledged"},
    {0x23, "drag effect"},
    {0x24, "open container"},
    {0x25, "add to container"},
    {0x27, "lift rejected"},
    {0x28, "drop cleared"},
    {0x29, "drop accepted"},
    {0x2C, "death screen"},
    {0x2D, "mobile attributes"},
    {0x2E, "equip item"},
    {0x2F, "swing"},
    {0x30, "attacker set"},
    {0x31, "attacker cleared"},
    {0x33, "pause dispatch"},
    {0x38, "path request"},
    {0x39, "group"},
    {0x3A, "skills"},
    {0x3B, "shop closed"},
    {0x3C, "container contents"},
    {0x3E, "editing data"},
    {0x3F, "editing data"},
    {0x40, "editing data"},
    {0x41, "editing data"},
    {0x42, "editing data"},
    {0x43, "editing data"},
    {0x44, "editing data"},
    {0x45, "editing data"},
    {0x4E, "personal light"},
    {0x4F, "global light"},
    {0x53, "error popup"},
    {0x54, "sound"},
    {0x55, "login complete"},
    {0x56, "map command"},
    {0x57, "region record"},
    {0x5B, "time of day"},
    {0x5C, "no action"},
    {0x65, "weather"},
    {0x66, "book pages"},
    {0x69, "no action"},
    {0x6C, "target cursor"},
    {0x6D, "music"},
    {0x6E, "mobile animation"},
    {0x6F, "secure trade"},
    {0x70, "graphic effect"},
    {0x71, "bulletin board"},
    {0x72, "war mode"},
    {0x74, "shop prices"},
    {0x76, "server change"},
    {0x77, "mobile moving"},
    {0x78, "mobile incoming"},
    {0x7B, "sequence"},
    {0x7C, "menu"},
    {0x81, "combined login reply"},
    {0x82, "login refused"},
    {0x85, "deletion refused"},
    {0x86, "character list update"},
    {0x89, "corpse equipment"},
    {0x8B, "sign gump"},
    {0x8C, "relay"},
    {0x90, "map details"},
    {0x92, "editing data"},
    {0x93, "book header"},
    {0x94, "editing data"},
    {0x95, "hue picker"},
    {0x97, "player step"},
    {0x98, "name reply"},
    {0x99, "placement target"},
    {0x9A, "text prompt"},
    {0x9E, "sell list"},
    {0xA1, "hits"},
    {0xA2, "mana"},
    {0xA3, "stamina"},
    {0xA5, "web page"},
    {0xA6, "tip or notice"},
    {0xA8, "server list"},
    {0xA9, "character list"},
    {0xAA, "attack target"},
    {0xAB, "text entry gump"},
    {0xAE, "Unicode speech"},
    {0xAF, "death"},
    {0xB0, "generic gump"},
    {0xB2, "chat message"},
    {0xB3, "chat line"},
    {0xB4, "multi-component target"},
    {0xB5, "chat opened"},
    {0xB7, "help text"},
    {0xB8, "profile"},
    {0xB9, "feature flags"},
};

// Builds, at compile time, a table of kMessageIdCount slots indexed by id, null wherever the list
// has no entry. If an id were listed twice, the later name would win. An id above kLastMessageId
// would index past the table during constant evaluation, which fails the build.
template <size_t N>
constexpr std::array<const char*, kMessageIdCount> MakeNameTable(const NameEntry (&entries)[N]) {
  std::array<const char*, kMessageIdCount> table{};
  // Each id's slot gets a pointer to its string literal, which lives for the whole program.
  for (const auto& [id, name] : entries) table[id] = name;
  return table;
}

// Both tables are built by the compiler, so a lookup is a single array read.
constexpr auto kClientTable = MakeNameTable(kClientNames);
constexpr auto kServerTable = MakeNameTable(kServerNames);

}  // namespace

const char* MessageName(uint8_t id, Direction direction) {
  // The id check comes first because the tables hold only kMessageIdCount slots, and ids from 0xBA
  // upward would read past them.
  if (!IsKnownMessage(id)) return "unknown";
  // Any direction other than ClientToServer reads the server table. 0x04 has no client entry, so
  // MessageName(0x04, Direction::ClientToServer) gives "unknown".
  const char* name = direction == Direction::ClientToServer ? kClientTable[id] : kServerTable[id];
  return name ? name : "unknown";
}

}  // namespace kv::net
