#pragma once
// The span routine of a static or item, from its key: the tile flags PartialHue,
// Foliage and Translucent, plus 2 when a hue applies (0x10 asks for the censor).
#include <cstdint>

#include "render/span.h"

namespace kv::render {

inline constexpr uint32_t kSpanKeyHued = 2;
inline constexpr uint32_t kSpanKeyCensor = 0x10;

SpanKind ItemSpanKind(uint32_t key);

// One pixel of the circle of transparency: the drawn colour `drawn` fades into the
// background `behind` as the squared distance falls from r² to 0.
uint16_t CircleBlend(uint16_t drawn, uint16_t behind, int distanceSquared, int radiusSquared,
                     platform::PixelFormat format);

}  // namespace kv::render
