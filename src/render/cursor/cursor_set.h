#pragma once
// The prepared cursor shapes: for each of the 46, its frames (bitmap numbers), size
// and hot spot; and the 39 bitmaps made from the cursor art.
#include <array>
#include <cstdint>
#include <vector>

#include "render/cursor/cursor_art.h"
#include "render/cursor/cursor_shape_table.h"

namespace kv::render {

class ArtCache;

struct CursorShape {
  std::array<int, kMaxCursorFrames> bitmaps{};  // indices into the bitmap table
  int frames = 0;
  int width = 0;  // the largest over the frames' art
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  bool exists = false;
};

class CursorSet {
 public:
  CursorSet();
  // Builds every shape and bitmap from the cursor art; `warTint` (5-5-5) recolours the
  // war set when non-zero. Missing or broken art leaves its shapes absent.
  static CursorSet Build(ArtCache& art, uint16_t warTint);

  const CursorShape& shape(int index) const { return shapes_[size_t(index)]; }
  const CursorBitmap& bitmap(int index) const { return bitmaps_[size_t(index)]; }
  // The save-under size: the largest shape, at least 4 x 4, width a multiple of 4.
  int saveWidth() const { return saveWidth_; }
  int saveHeight() const { return saveHeight_; }

 private:
  std::array<CursorShape, kCursorShapeCount> shapes_{};
  std::vector<CursorBitmap> bitmaps_;
  int saveWidth_ = 4;
  int saveHeight_ = 4;
};

}  // namespace kv::render
