#pragma once
// "palette.mul": 256 red, green, blue byte triples. Only an 8-bit desktop would use it.
#include <array>
#include <cstdint>
#include <optional>

#include "common/bytes.h"

namespace kv::data {

struct PaletteColour {
  uint8_t red = 0, green = 0, blue = 0;
};
using Palette = std::array<PaletteColour, 256>;

// Empty when the file is shorter than 768 bytes.
std::optional<Palette> ParsePalette(Bytes file);

}  // namespace kv::data
