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

}  // namespace kv::net
