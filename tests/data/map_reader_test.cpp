// Map queries at and beyond the edges of the map, over an in-memory block source.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/map_reader.h"

namespace kv::data {
namespace {

// Blocks that exist hold land id 100 + (x % 8) and z 0 unless a cell was set.
class FakeMap {
 public:
  // Cell (x, y) sits at index (y % 8) * 8 + x % 8 of its block, 3 bytes each after a 4-byte
  // header. For (10, 21) that is block (1, 2), cell 42, bytes 130 to 132.
  void Set(int x, int y, uint16_t id, int z) {
    std::vector<uint8_t>& block = BlockAt(x, y);
    uint8_t* cell = block.data() + 4 + ((y % 8) * 8 + (x % 8)) * 3;
    StoreLE16(cell, id);
    // Casting through int8_t stores a negative height as its two's-complement byte, for example -7
    // as 0xF9.
    cell[2] = uint8_t(int8_t(z));
  }
  // Creates the block first if it is missing. 100 bytes keep only the header and 32 cells, and the
  // tests expect the reader to treat such a block as missing.
  void Truncate(int x, int y) { BlockAt(x, y).resize(100); }
  MapReader Reader() const {
    // The lambda captures this, so the FakeMap must outlive the reader. An unknown block number
    // gives empty bytes.
    return MapReader([this](uint32_t number) -> Bytes {
      auto it = blocks_.find(number);
      return it == blocks_.end() ? Bytes{} : Bytes(it->second);
    });
  }

 private:
  std::vector<uint8_t>& BlockAt(int x, int y) {
    // The zero-filled vector is built only for a new key. i % 8 is the cell's x within the block,
    // giving land ids 100 to 107 across each row.
    auto [it, added] = blocks_.try_emplace(MapBlockNumber(x / 8, y / 8), kMapBlockBytes, 0);
    if (added) {
      for (int i = 0; i < 64; ++i) StoreLE16(it->second.data() + 4 + i * 3, uint16_t(100 + i % 8));
    }
    return it->second;
  }
  std::map<uint32_t, std::vector<uint8_t>> blocks_;
};

TEST(MapReader, CellsOutsideTheMapReadAsOffMapLand) {
  FakeMap map;
  map.Set(0, 0, 7, 3);
  map.Set(6143, 4095, 8, 4);
  MapReader reader = map.Reader();
  EXPECT_EQ(reader.LandTile(0, 0), 7);
  EXPECT_EQ(reader.LandTile(6143, 4095), 8);
  for (auto [x, y] : {std::pair{-1, 0}, {6144, 0}, {0, -1}, {0, 4096}, {-100000, 5}}) {
    EXPECT_EQ(reader.LandTile(x, y), kOffMapLand) << x << "," << y;
  }
}

TEST(MapReader, MissingOrShortBlocksReadAsOffMapAndZeroHeight) {
  FakeMap map;
  map.Set(16, 16, 5, 9);
  map.Truncate(16, 16);
  MapReader reader = map.Reader();
  EXPECT_EQ(reader.LandTile(16, 16), kOffMapLand);
  EXPECT_EQ(reader.LandZ(16, 16), 0);
  EXPECT_EQ(reader.LandTile(800, 800), kOffMapLand);  // never written
}

// Wrapping by the map size happens once only. For example, 12289 - 6144 = 6145 is still past the
// last column 6143, so it reads as height 0.
TEST(MapReader, HeightsWrapOnceByTheMapSize) {
  FakeMap map;
  map.Set(6143, 5, 1, -7);
  map.Set(0, 5, 1, 12);
  map.Set(5, 4095, 1, 33);
  map.Set(5119, 5, 1, 99);
  MapReader reader = map.Reader();
  EXPECT_EQ(reader.LandZ(-1, 5), -7);  // the whole map's last column, not 5119
  EXPECT_EQ(reader.LandZ(6144, 5), 12);
  EXPECT_EQ(reader.LandZ(5, -1), 33);
  EXPECT_EQ(reader.LandZ(-6145, 5), 0);  // still outside after one wrap
  EXPECT_EQ(reader.LandZ(12289, 5), 0);
}

// Corners are the heights of the cell, its right neighbour, the cell down and to the right, and
// the cell below. At (6143, 4095) all three neighbours wrap, to (0, 4095), (0, 0) and (6143, 0).
TEST(MapReader, CornersWrapTheirNeighboursAndAreZeroOffTheMap) {
  FakeMap map;
  map.Set(6143, 4095, 1, 1);
  map.Set(0, 4095, 1, 2);
  map.Set(0, 0, 1, 3);
  map.Set(6143, 0, 1, 4);
  MapReader reader = map.Reader();
  EXPECT_EQ(reader.CornerZ(6143, 4095), (std::array<int8_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(reader.CornerZ(-1, 4095), (std::array<int8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(reader.CornerZ(6144, 0), (std::array<int8_t, 4>{0, 0, 0, 0}));
}

// Corners inside one block, across a block's right or lower edge, and from a cell whose
// block is missing or short.
TEST(MapReader, CornersComeFromTheFourCellsWhereverTheirBlocksAre) {
  // Cells 15 and 16 lie in different block columns, and rows 23 and 24 in different block rows.
  // Block (5, 5) is truncated and block (12, 12) was never written.
  FakeMap map;
  map.Set(10, 20, 1, 1);
  map.Set(11, 20, 1, -2);
  map.Set(11, 21, 1, 3);
  map.Set(10, 21, 1, -4);
  map.Set(15, 20, 1, 5);
  map.Set(16, 20, 1, 6);
  map.Set(16, 21, 1, 7);
  map.Set(15, 21, 1, 8);
  map.Set(30, 23, 1, 9);
  map.Set(31, 23, 1, 10);
  map.Set(31, 24, 1, 11);
  map.Set(30, 24, 1, 12);
  map.Truncate(40, 40);
  MapReader reader = map.Reader();
  EXPECT_EQ(reader.CornerZ(10, 20), (std::array<int8_t, 4>{1, -2, 3, -4}));
  EXPECT_EQ(reader.CornerZ(15, 20), (std::array<int8_t, 4>{5, 6, 7, 8}));
  EXPECT_EQ(reader.CornerZ(30, 23), (std::array<int8_t, 4>{9, 10, 11, 12}));
  EXPECT_EQ(reader.CornerZ(41, 41), (std::array<int8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(reader.CornerZ(100, 100), (std::array<int8_t, 4>{0, 0, 0, 0}));
  // Read together, the land id and corners are what the two queries give apart.
  for (auto [x, y] : {std::pair{10, 20}, {15, 20}, {30, 23}, {41, 41}, {100, 100}, {-1, 5}}) {
    const std::pair both{reader.LandTile(x, y), reader.CornerZ(x, y)};
    EXPECT_EQ(reader.LandTileAndCorners(x, y), both) << x << "," << y;
  }
  EXPECT_EQ(reader.LandTileAndCorners(10, 20).first, 1);
}

// The cell's own four corners at 10 are not enough for IsFlat, and (97, 97) is not flat at 0
// because its square reaches the bump two cells away.
TEST(MapReader, SlopedCellWithEqualCornersIsNotFlat) {
  FakeMap map;
  for (int y = 96; y < 104; ++y) {
    for (int x = 96; x < 104; ++x) map.Set(x, y, 3, 0);
  }
  // A 2 x 2 bump: cell (99, 99) has four corners at 10, its surroundings do not.
  for (auto [x, y] : {std::pair{99, 99}, {100, 99}, {99, 100}, {100, 100}}) map.Set(x, y, 3, 10);
  MapReader reader = map.Reader();
  EXPECT_EQ(reader.CornerZ(99, 99), (std::array<int8_t, 4>{10, 10, 10, 10}));
  EXPECT_FALSE(reader.IsFlat(99, 99, 10));
  EXPECT_FALSE(reader.IsFlat(97, 97, 0));  // its square reaches the bump
  EXPECT_TRUE(reader.IsFlat(102, 97, 0));
  // Flatness is tested against the given height, so land at 0 is not flat at 1.
  EXPECT_FALSE(reader.IsFlat(102, 97, 1));
}

TEST(MapReader, SquareReachingOffTheMapIsFlat) {
  FakeMap map;
  map.Set(0, 0, 1, 50);
  MapReader reader = map.Reader();
  // Each square here reaches off the map, at x 6144 or y 4096 or past (0, 0), and counts as flat
  // whatever the heights are; (0, 0) itself is at 50.
  EXPECT_TRUE(reader.IsFlat(0, 0, 7));
  EXPECT_TRUE(reader.IsFlat(6142, 10, 7));
  EXPECT_TRUE(reader.IsFlat(10, 4094, 7));
}

TEST(MapReader, LandSeenFromTheSurfaceWrapsIntoTheSurface) {
  FakeMap map;
  map.Set(5119, 5, 41, 0);
  map.Set(6143, 5, 42, 0);
  map.Set(0, 5, 43, 0);
  map.Set(7, 4095, 44, 0);
  MapReader reader = map.Reader();
  // With the first argument below 5120, cells wrap within a 5120-wide surface as often as needed.
  // For example, 5119 - 10240 = -5121 becomes 5119, and -1 becomes 5119, not 6143.
  EXPECT_EQ(reader.LandTileSeenFrom(10, -1, 5), 41);
  EXPECT_EQ(reader.LandTileSeenFrom(5100, 5120, 5), 43);
  EXPECT_EQ(reader.LandTileSeenFrom(10, 7, -1), 44);
  EXPECT_EQ(reader.LandTileSeenFrom(10, 5119 - 10240, 5), 41);
}

TEST(MapReader, LandSeenFromTheSecondRegionDoesNotWrap) {
  FakeMap map;
  map.Set(5119, 5, 41, 0);
  map.Set(5120, 5, 45, 0);
  map.Set(6143, 5, 42, 0);
  MapReader reader = map.Reader();
  // With the first argument at 5120 or above, x outside 5120 to 6143, or y below 0, gives
  // kOutsideSecondRegionLand instead of wrapping.
  EXPECT_EQ(reader.LandTileSeenFrom(5200, 5119, 5), kOutsideSecondRegionLand);
  EXPECT_EQ(reader.LandTileSeenFrom(5200, 5120, 5), 45);
  EXPECT_EQ(reader.LandTileSeenFrom(6140, 6143, 5), 42);
  EXPECT_EQ(reader.LandTileSeenFrom(6140, 6144, 5), kOutsideSecondRegionLand);
  EXPECT_EQ(reader.LandTileSeenFrom(5200, 5130, -1), kOutsideSecondRegionLand);
}

}  // namespace
}  // namespace kv::data
