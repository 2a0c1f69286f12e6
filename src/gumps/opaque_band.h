#pragma once
// The part of a picture that hides what lies under it: the band of rows, from the middle
// row up and down, that are drawn without a gap across the middle row's stretch.
#include "common/rect.h"
#include "gumps/bitmap.h"

namespace kv::gumps {

// In the picture's own pixels; empty when the middle row has a gap or nothing drawn.
Rect OpaqueBand(const Bitmap& picture);

}  // namespace kv::gumps
