#pragma once
// Turning cursor art into what the cursor draws: the hot spot marked by green pixels,
// a bitmap of even width without the markers, and the war tint.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/art.h"

namespace kv::render {

inline constexpr uint16_t kHotSpotMarker = 0x03E0;

struct HotSpot {
  // The marker's column in the top row, and the row whose first run starts with a
  // marker; absent when the art carries no such marker.
  std::optional<int> x;
  std::optional<int> y;
};

HotSpot FindHotSpot(const data::StaticArt& art);

struct CursorBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;  // 5-5-5, 0 transparent

  uint16_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The art copied into a zero-filled bitmap whose width is the art's rounded down to
// even. The marker row and column are left out: they carry the hot spot, not the picture.
CursorBitmap PrepareCursorBitmap(const data::StaticArt& art, const HotSpot& markers);

// Recolours a non-zero pixel by the tint's 5-bit channels, scaled by its red level.
constexpr uint16_t WarTintPixel(uint16_t p, uint16_t tint) {
  if (p == 0) return 0;
  uint32_t r = p >> 10;
  uint32_t tintR = (tint >> 10) & 0x1F, tintG = (tint >> 5) & 0x1F, tintB = tint & 0x1F;
  uint32_t result =
      ((tintB * r) >> 5) | ((((p & 0xFC00u) * tintR) >> 5) & 0x400u) | ((tintG * r) & 0xFFE0u);
  return uint16_t(result);
}

void ApplyWarTint(CursorBitmap& bitmap, uint16_t tint);

}  // namespace kv::render
