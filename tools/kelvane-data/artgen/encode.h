#pragma once
// Turning pictures into the byte layouts of the art, gump and texture files.
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace kv::artgen {

constexpr int kLandSize = 44;

// A 44 x 44 canvas as the 1012 diamond pixels of a land tile.
std::vector<uint8_t> EncodeLand(const Canvas& tile);
// True when (x, y) of a 44 x 44 square is one of the stored diamond pixels.
bool InLandDiamond(int x, int y);

// A static tile: header, size, line table and transparent-skipping runs.
std::vector<uint8_t> EncodeStatic(const Canvas& art);

struct GumpEntry {
  std::vector<uint8_t> bytes;
  int32_t extra = 0;  // width << 16 | height
};
GumpEntry EncodeGump(const Canvas& art);

// A square texture (64 or 128) as raw pixels; extra is 0 for 64 and 1 for 128.
GumpEntry EncodeTexture(const Canvas& texture);

}  // namespace kv::artgen
