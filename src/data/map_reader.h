#pragma once
// Queries on the map file "map0.mul": 768 x 512 blocks of 8 x 8 cells, stored column by
// column (block (x / 8) * 512 + (y / 8)); a block is a u32 header and 64 cells of
// u16 land id and i8 z in row order. x 0..5119 is the surface region, which wraps;
// x 5120..6143 is a second region that does not.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "common/bytes.h"

namespace kv::data {

class FileManager;

inline constexpr int kMapWidth = 6144;
inline constexpr int kMapHeight = 4096;
inline constexpr int kSurfaceWidth = 5120;
inline constexpr int kMapBlocksX = kMapWidth / 8;   // 768
inline constexpr int kMapBlocksY = kMapHeight / 8;  // 512
inline constexpr uint32_t kMapBlockBytes = 4 + 64 * 3;
inline constexpr uint64_t kMapFileBytes = uint64_t(kMapBlocksX) * kMapBlocksY * kMapBlockBytes;
// The land id of a cell outside the map.
inline constexpr uint16_t kOffMapLand = 0x8001;
// The land id shown around a player in the second region for cells outside it.
inline constexpr uint16_t kOutsideSecondRegionLand = 0x0244;

inline constexpr uint32_t MapBlockNumber(int blockX, int blockY) {
  return uint32_t(blockX) * kMapBlocksY + uint32_t(blockY);
}
inline constexpr bool InsideMap(int x, int y) {
  return x >= 0 && y >= 0 && x < kMapWidth && y < kMapHeight;
}

struct MapCell {
  uint16_t landId = 0;
  int8_t z = 0;
};

class MapReader {
 public:
  // Hands out the 196 bytes of a map block, or nothing when it is absent.
  using BlockSource = std::function<Bytes(uint32_t block)>;

  explicit MapReader(BlockSource source);
  // Reads blocks through the data-file manager (patched and cached as it decides).
  static MapReader FromFiles(FileManager& files);

  // The cell at (x, y) inside the map; nothing off the map or when its block is absent.
  std::optional<MapCell> Cell(int x, int y) const;
  // kOffMapLand for a cell outside the map (or in a missing block).
  uint16_t LandTile(int x, int y) const;
  // Off-map coordinates are wrapped once by the map size; what is still outside reads 0.
  int8_t LandZ(int x, int y) const;
  // Heights of (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1), each wrapped as LandZ;
  // all 0 when (x, y) itself is outside the map.
  std::array<int8_t, 4> CornerZ(int x, int y) const;
  // LandTile and CornerZ of one cell; a cell away from its block's east and south edges
  // reads its block once for both.
  std::pair<uint16_t, std::array<int8_t, 4>> LandTileAndCorners(int x, int y) const;
  // Whether every cell of x - 1 .. x + 2, y - 1 .. y + 2 lies at height z; a square that
  // reaches off the map counts as flat.
  bool IsFlat(int x, int y, int z) const;
  // The land id a player standing at x = `playerX` sees at (x, y): around a player in
  // the surface region the cell is first wrapped into it (x mod 5120, y mod 4096);
  // around a player in the second region, cells outside that region show
  // kOutsideSecondRegionLand.
  uint16_t LandTileSeenFrom(int playerX, int x, int y) const;

 private:
  BlockSource source_;
};

}  // namespace kv::data
