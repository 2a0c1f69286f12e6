#pragma once
// World sizes, directions and the wrap of the surface region.
#include <array>
#include <cstdint>

namespace kv::world {

// The surface region wraps at these sizes; x 5120 and above is a region that does not.
inline constexpr int kSurfaceWidth = 0x1400;
inline constexpr int kSurfaceHeight = 0x1000;
// Objects further than this from the player leave the model.
inline constexpr int kUpdateRange = 18;
// The cell window: a 64 x 64 grid of cell lists that wraps over the world.
inline constexpr int kCellGridSize = 64;

struct TileOffset {
  int dx;
  int dy;
};

// Direction 0 is north; the rest follow clockwise.
inline constexpr std::array<TileOffset, 8> kDirectionOffsets{
    {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

constexpr TileOffset DirectionOffset(int direction) { return kDirectionOffsets[direction & 7]; }

constexpr bool InSurfaceRegion(int x) { return x < kSurfaceWidth; }

// Brings an announced coordinate to the side of the seam the player stands on, so that
// the loaded world never straddles the wrap. `player` and `value` are one axis; only
// call it while the player is in the surface region.
constexpr int WrapTowardPlayer(int value, int player, int size) {
  if (value > size - kUpdateRange && player < kUpdateRange) return value - size;
  if (value < kUpdateRange + 1 && player > size - kUpdateRange - 1) return value + size;
  return value;
}

}  // namespace kv::world
