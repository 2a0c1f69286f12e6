#pragma once
// Requests the client sends while playing: a step and the walk resynchronisation.
// Each builder writes one message into `out` and returns it ready to send, or an empty
// span when `out` is too small. Numbers are big-endian; fixed-width texts are cut to fit
// and NUL-padded.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/bytes.h"

namespace kv::net {

// 0x02
Bytes BuildWalkRequest(MutableBytes out, uint8_t direction, uint8_t sequence);
// 0x22
Bytes BuildWalkResync(MutableBytes out);

}  // namespace kv::net
