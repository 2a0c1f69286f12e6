#pragma once
// The byte layout of one animation entry: a 256-colour palette, the frame table and
// the frames as runs of palette indices around the anchor.
#include <array>
#include <cstdint>
#include <vector>

#include "color.h"
#include "figure.h"

namespace kv::artgen {

using AnimPalette = std::array<uint16_t, 256>;

// Eight materials of 32 shades each, dark to bright.
AnimPalette MakeAnimPalette(const std::array<std::array<Rgb, 2>, 8>& ramps);
std::vector<uint8_t> EncodeAnimEntry(const AnimPalette& palette,
                                     const std::vector<LayerImage>& frames);

}  // namespace kv::artgen
