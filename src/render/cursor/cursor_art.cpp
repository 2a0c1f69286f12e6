/*
 * Reads a cursor's hot spot from marker pixels in its art and turns the art into a flat bitmap.
 * FindHotSpot looks for the marker column in the top row's first run, and for the marker row in
 * the first pixel of each row's first run. PrepareCursorBitmap then skips row 0 and column 0 when
 * those markers were found, and ApplyWarTint recolours the finished bitmap in place.
 */
#include "render/cursor/cursor_art.h"

#include <algorithm>

namespace kv::render {

HotSpot FindHotSpot(const data::StaticArt& art) {
  HotSpot spot;
  // Art with no rows yields neither marker, so both coordinates stay absent.
  if (art.height() <= 0) return spot;
  auto top = art.Row(0);
  if (!top.empty()) {
    const data::StaticArtRun& run = top.front();
    const uint16_t* pixels = art.RunPixels(run);
    for (int i = 0; i < run.count; ++i) {
      if (pixels[i] == kHotSpotMarker) {
        spot.x = run.x + i;
        break;
      }
    }
  }
  for (int y = 0; y < art.height(); ++y) {
    auto row = art.Row(y);
    if (!row.empty() && row.front().count > 0 && art.RunPixels(row.front())[0] == kHotSpotMarker) {
      spot.y = y;
      break;
    }
  }
  return spot;
}

CursorBitmap PrepareCursorBitmap(const data::StaticArt& art, const HotSpot& markers) {
  CursorBitmap bitmap;
  // Clearing bit 0 drops a trailing odd column, so a width of 13 becomes 12.
  bitmap.width = art.width() & ~1;
  bitmap.height = art.height();
  bitmap.pixels.assign(size_t(bitmap.width) * size_t(bitmap.height), 0);
  int firstRow = markers.x ? 1 : 0;
  int firstColumn = markers.y ? 1 : 0;
  for (int y = firstRow; y < bitmap.height; ++y) {
    uint16_t* out = bitmap.pixels.data() + size_t(y) * size_t(bitmap.width);
    for (const data::StaticArtRun& run : art.Row(y)) {
      const uint16_t* pixels = art.RunPixels(run);
      int begin = std::max<int>(run.x, firstColumn);
      // Runs are cut to the kept columns: a run at x 10 with 5 pixels in a bitmap 12 wide copies
      // only columns 10 and 11.
      int end = std::min<int>(run.x + run.count, bitmap.width);
      for (int x = begin; x < end; ++x) {
        if (uint16_t p = pixels[x - run.x]) out[x] = p;
      }
    }
  }
  return bitmap;
}

void ApplyWarTint(CursorBitmap& bitmap, uint16_t tint) {
  for (uint16_t& p : bitmap.pixels) p = WarTintPixel(p, tint);
}

}  // namespace kv::render
