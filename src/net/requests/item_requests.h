#pragma once
// Requests the client sends while playing: using, looking at, picking up, dropping and
// equipping items.
// Each builder writes one message into `out` and returns it ready to send, or an empty
// span when `out` is too small. Numbers are big-endian; fixed-width texts are cut to fit
// and NUL-padded.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/bytes.h"

namespace kv::net {

// 0x06
Bytes BuildUseRequest(MutableBytes out, uint32_t serial);
// 0x09
Bytes BuildLookRequest(MutableBytes out, uint32_t serial);
// 0x07
Bytes BuildPickUpItem(MutableBytes out, uint32_t serial, uint16_t amount);
// 0x08
Bytes BuildDropItem(MutableBytes out, uint32_t serial, uint16_t x, uint16_t y, uint8_t z,
                    uint32_t container);
// 0x13
Bytes BuildEquipItem(MutableBytes out, uint32_t item, uint8_t layer, uint32_t mobile);

// What a target cursor was answered with: an object (serial non-zero) or a place on the
// ground (serial 0; graphic 0 for land, the static's graphic otherwise).
struct TargetChoice {
  uint32_t serial = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  int8_t z = 0;
  uint16_t graphic = 0;
};
// 0x6C: the request's type, cursor id and flag come back with the choice.
Bytes BuildTargetAnswer(MutableBytes out, uint8_t type, uint32_t cursorId, uint8_t flag,
                        const TargetChoice& choice);
// 0x6C for a cancelled cursor: serial 0 at 0xFFFF, 0xFFFF.
Bytes BuildTargetCancel(MutableBytes out, uint8_t type, uint32_t cursorId, uint8_t flag);

}  // namespace kv::net
