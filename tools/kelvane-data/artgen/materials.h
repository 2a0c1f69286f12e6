#pragma once
// Surface patterns of built things. (u, v): u runs along the surface in cell units,
// v upward in z units (or across, in cell units, for floors and roofs). Every pattern
// repeats with period 1 in u, so neighbouring pieces continue it.
#include <cstdint>

#include "color.h"

namespace kv::artgen {

Rgb StoneBlocks(float u, float v, uint32_t seed);
// Lime plaster between dark timbers: posts at the piece's ends, a rail at mid-height.
Rgb TimberPlaster(float u, float v, uint32_t seed);
Rgb Planks(float u, float v, uint32_t seed, Rgb base);
Rgb Slate(float u, float v, uint32_t seed);
Rgb Thatch(float u, float v, uint32_t seed);
Rgb Flagstones(float u, float v, uint32_t seed);
Rgb RoughRock(float u, float v, uint32_t seed);

constexpr Rgb kTimber = MakeRgb(78, 52, 32);
constexpr Rgb kOak = MakeRgb(140, 98, 58);
constexpr Rgb kIron = MakeRgb(70, 72, 78);

}  // namespace kv::artgen
