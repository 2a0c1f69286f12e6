// The length table shared by client and server: total length including the id, or
// kV for a message that carries its own length.
#include <array>

#include "net/message_table.h"

namespace kv::net {
namespace {

constexpr uint16_t kV = 0x8000;

constexpr std::array<uint16_t, kMessageIdCount> kMessageLengths = {
    100, 5,  3,  kV,  2,   5,   5,  7,   14,  5,  11, 266, kV,  3,  kV, 61,  // 0x00
    215, kV, kV, 10,  6,   9,   1,  kV,  kV,  kV, kV, 37,  kV,  5,  4,  8,   // 0x10
    19,  8,  3,  26,  7,   20,  5,  2,   5,   1,  5,  2,   2,   17, 15, 10,  // 0x20
    5,   1,  2,  2,   10,  653, kV, 8,   7,   9,  kV, kV,  kV,  2,  37, kV,  // 0x30
    201, kV, kV, 553, 713, 5,   kV, 11,  73,  93, 5,  9,   kV,  kV, 6,  2,   // 0x40
    kV,  kV, kV, 2,   12,  1,   11, 110, 106, kV, kV, 4,   2,   73, kV, 49,  // 0x50
    5,   9,  15, 13,  1,   4,   kV, 21,  kV,  kV, 3,  9,   19,  3,  14, kV,  // 0x60
    28,  kV, 5,  2,   kV,  35,  16, 17,  kV,  9,  kV, 2,   kV,  13, 2,  kV,  // 0x70
    62,  kV, 2,  39,  69,  2,   kV, kV,  66,  kV, kV, kV,  11,  kV, kV, kV,  // 0x80
    19,  65, kV, 98,  kV,  9,   kV, 2,   kV,  26, kV, 258, 309, 51, kV, kV,  // 0x90
    3,   9,  9,  9,   149, kV,  kV, 4,   kV,  kV, 5,  kV,  kV,  kV, kV, 13,  // 0xA0
    kV,  kV, kV, kV,  kV,  64,  9,  kV,  kV,  3,                             // 0xB0
};

}  // namespace

bool IsKnownMessage(uint8_t id) { return id <= kLastMessageId; }

bool IsVariableMessage(uint8_t id) { return IsKnownMessage(id) && (kMessageLengths[id] & kV) != 0; }

std::optional<size_t> FixedMessageLength(uint8_t id) {
  if (!IsKnownMessage(id) || IsVariableMessage(id)) return std::nullopt;
  return kMessageLengths[id];
}

}  // namespace kv::net
