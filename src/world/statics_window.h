#pragma once
// Which map blocks of statics are loaded: the 6 x 6 blocks of 8 x 8 tiles starting
// 18 tiles up and left of the player.
#include <array>
#include <cstdint>

namespace kv::world {

inline constexpr int kStaticsWindowBlocks = 6;
inline constexpr int kStaticsSlots = kStaticsWindowBlocks * kStaticsWindowBlocks;
inline constexpr int kNoBlock = -9999;

struct BlockXY {
  int x = kNoBlock;
  int y = kNoBlock;
  bool operator==(const BlockXY&) const = default;
};

struct StaticsWindow {
  // The window's first block; (-9999, -9999) until the first load.
  BlockXY first;
  // Loaded blocks, in the player's unwrapped block coordinates; unused slots are
  // (-9999, -9999).
  std::array<BlockXY, kStaticsSlots> loaded{};

  // The first block for a player at (x, y): rounds toward minus infinity.
  static BlockXY FirstBlockFor(int x, int y) { return {(x - 18) >> 3, (y - 18) >> 3}; }
  bool Contains(BlockXY block) const {
    return block.x >= first.x && block.x < first.x + kStaticsWindowBlocks && block.y >= first.y &&
           block.y < first.y + kStaticsWindowBlocks;
  }
};

}  // namespace kv::world
