#pragma once
// Drawing item and equipment pictures into a window's own frame, with the hue rules of
// the item windows.
#include <cstdint>

#include "common/rect.h"
#include "data/hues.h"
#include "gumps/bitmap.h"

namespace kv::gumps {

struct BlitStyle {
  // A server hue (bit 15: only grey pixels are hued); 0 draws the art's own colours.
  uint16_t hue = 0;
  bool partialOnly = false;
  // Half the picture over half of what lies below.
  bool translucent = false;
};

// Copies the non-transparent pixels of `src` with its corner at (x, y) into `dst`.
// Hue h uses the hue table's entry h (1-based after the low 14 bits); one out of range
// draws the art's own colours.
void BlitPicture(Bitmap& dst, const Bitmap& src, int x, int y, const data::HueTable* hues,
                 const BlitStyle& style);
// The same, drawing only inside `clip` (destination pixels).
void BlitPicture(Bitmap& dst, const Bitmap& src, int x, int y, const Rect& clip,
                 const data::HueTable* hues, const BlitStyle& style);

// Whether the picture has a set pixel at (x, y) of itself.
inline bool PictureHit(const Bitmap* picture, int x, int y) {
  return picture && picture->At(x, y) != 0;
}

}  // namespace kv::gumps
