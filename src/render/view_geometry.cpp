/*
 * Cell coordinates become world-pixel rectangles and anchor points, and the draw list orders the
 * window's visible cells back to front.
 */
#include "render/view_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace kv::render {

Rect FlatLandRect(int column, int row, int z) {
  const int left = kHalfCell * column - kHalfCell;
  const int top = kHalfCell * row - kPixelsPerZ * z;
  return {left, top, left + kCellSize, top + kCellSize};
}

Rect SlopedLandRect(int column, int row, const std::array<int8_t, 4>& c) {
  const int left = kHalfCell * column - kHalfCell;
  // Corner 0 is the diamond's top, 1 and 3 its middle row, and 2 its bottom, each raised 4 pixels
  // per z. All four at 0 on row 4 give 88, 110, 132 and 110, so top 88 and bottom 132, the same as
  // a flat tile.
  const int heights[4] = {
      kHalfCell * row - kPixelsPerZ * c[0], kHalfCell * (row + 1) - kPixelsPerZ * c[1],
      kHalfCell * (row + 2) - kPixelsPerZ * c[2], kHalfCell * (row + 1) - kPixelsPerZ * c[3]};
  return {left, *std::min_element(heights, heights + 4), left + kCellSize,
          *std::max_element(heights, heights + 4)};
}

Rect ArtRect(int column, int row, int z, int width, int height, bool doubled) {
  if (doubled) {
    width += kPileOffset;
    height += kPileOffset;
  }
  // Column 10, row 4, z 0 with art of 44 x 60 gives bottom 131 and left 198, so the rectangle runs
  // from 198, 71 to 242, 131.
  const int bottom = kHalfCell * row - kPixelsPerZ * z + kArtBaseline;
  const int left = kHalfCell * column - (width >> 1);
  return {left, bottom - height, left + width, bottom};
}

data::Point MobileAnchor(int column, int row, int z, int stepOffsetX, int stepOffsetY) {
  return {kHalfCell * column + 1 - stepOffsetX,
          kHalfCell * row + kPixelsPerZ * (5 - z) - stepOffsetY};
}

Rect EffectRect(int pointX, int pointY, int width, int height) {
  const int left = pointX - width / 2;
  return {left, pointY - height, left + width, pointY};
}

std::vector<uint16_t> BuildDrawList() {
  std::vector<uint16_t> cells;
  for (int diagonal = 0; diagonal <= 2 * (kWindowSize - 1); ++diagonal) {
    for (int dx = std::max(0, diagonal - (kWindowSize - 1));
         dx <= std::min(diagonal, kWindowSize - 1); ++dx) {
      const int dy = diagonal - dx;
      // (32, 32) is kept; (0, 30) fails the |dx - dy| test; (12, 12) has a diagonal of exactly 24
      // and is dropped.
      if (std::abs(dx - dy) < 24 && diagonal > 24 && diagonal < 104) {
        cells.push_back(uint16_t(dx + kWindowSize * dy));
      }
    }
  }
  return cells;
}

}  // namespace kv::render
