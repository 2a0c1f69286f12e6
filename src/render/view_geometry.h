#pragma once
// The isometric projection of the world view: one cell is a 44 x 44 diamond, 22 pixels
// per step in x (right and down) or y (left and down) and 4 pixels per unit of z (up).
// Rectangles are in world pixels; a screen position is a world position minus the
// scroll. The draw list orders the cells of the 64 x 64 window back to front.
#include <array>
#include <cstdint>
#include <vector>

#include "common/rect.h"
#include "data/animation.h"

namespace kv::render {

inline constexpr int kHalfCell = 22;
inline constexpr int kCellSize = 44;
inline constexpr int kPixelsPerZ = 4;
// Art stands on the diamond's bottom row.
inline constexpr int kArtBaseline = 43;
// A pile drawn twice grows by this much; the second copy sits this far right and down.
inline constexpr int kPileOffset = 5;
// The cell window is 64 x 64; the player's cell is at this offset in both axes.
inline constexpr int kWindowSize = 64;
inline constexpr int kWindowCentre = 32;

Rect FlatLandRect(int column, int row, int z);
// Corners in the order (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1).
Rect SlopedLandRect(int column, int row, const std::array<int8_t, 4>& corners);
// Static art of w x h standing on a cell; a doubled pile's rectangle holds both copies.
Rect ArtRect(int column, int row, int z, int width, int height, bool doubled);
// Where a mobile's frames are placed, moved back by its offset within a step.
data::Point MobileAnchor(int column, int row, int z, int stepOffsetX, int stepOffsetY);
// A moving effect's art hangs above its point, centred.
Rect EffectRect(int pointX, int pointY, int width, int height);
// Whether offsets (u, v) from a tile rectangle's top-left fall inside its diamond.
constexpr bool LandDiamondHit(int u, int v) {
  return 20 < u + v && u + v < 66 && 20 < v + 43 - u && v + 43 - u < 66;
}

// The cells of the window that can be seen, back to front: by dx + dy, then by dx;
// kept when |dx - dy| < 24 and 24 < dx + dy < 104. Offsets are dx + 64 dy.
std::vector<uint16_t> BuildDrawList();
constexpr int DrawListDx(uint16_t offset) { return offset % kWindowSize; }
constexpr int DrawListDy(uint16_t offset) { return offset / kWindowSize; }

}  // namespace kv::render
