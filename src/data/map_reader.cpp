/*
 * Answers land queries by turning a cell's coordinates into a block number and an offset into that
 * block's bytes, fetched through the BlockSource callback. Cell is the basic read, and LandTile,
 * LandZ and CornerZ build on it with different rules for cells off the map. CornerZ and
 * LandTileAndCorners fetch one block when every cell they need lies in it. Nothing is cached here:
 * each call asks the source again.
 */
#include "data/map_reader.h"

#include <utility>

#include "data/file_manager.h"

namespace kv::data {
namespace {

// Unlike %, gives a result in 0..size − 1 for a positive size: Modulo(−3, 8) is 5.
int Modulo(int value, int size) {
  int rest = value % size;
  return rest < 0 ? rest + size : rest;
}

// Corrects by one map size only: −1 becomes size − 1, but −size − 1 stays negative, and Cell then
// rejects it.
int WrapOnce(int value, int size) {
  if (value < 0) return value + size;
  if (value >= size) return value - size;
  return value;
}

}  // namespace

MapReader::MapReader(BlockSource source) : source_(std::move(source)) {}

MapReader MapReader::FromFiles(FileManager& files) {
  return MapReader([&files](uint32_t block) { return files.GetRecord(FileId::Map0, block); });
}

std::optional<MapCell> MapReader::Cell(int x, int y) const {
  if (!InsideMap(x, y)) return std::nullopt;
  Bytes block = source_(MapBlockNumber(x / 8, y / 8));
  if (block.size() < kMapBlockBytes) return std::nullopt;
  // Skips the 4-byte header; each cell is 3 bytes in row order, so (x % 8, y % 8) = (2, 1) starts
  // at 4 + (8 + 2) × 3 = 34.
  const uint8_t* cell = block.data() + 4 + ((y % 8) * 8 + (x % 8)) * 3;
  return MapCell{LoadLE16(cell), int8_t(cell[2])};
}

uint16_t MapReader::LandTile(int x, int y) const {
  std::optional<MapCell> cell = Cell(x, y);
  return cell ? cell->landId : kOffMapLand;
}

int8_t MapReader::LandZ(int x, int y) const {
  std::optional<MapCell> cell = Cell(WrapOnce(x, kMapWidth), WrapOnce(y, kMapHeight));
  return cell ? cell->z : 0;
}

std::array<int8_t, 4> MapReader::CornerZ(int x, int y) const {
  if (!InsideMap(x, y)) return {0, 0, 0, 0};
  // On a block's last column or row, some corner lies in the next block or wraps off the map, so
  // each corner goes through LandZ.
  if (x % 8 == 7 || y % 8 == 7) {
    return {LandZ(x, y), LandZ(x + 1, y), LandZ(x + 1, y + 1), LandZ(x, y + 1)};
  }
  // All four corners lie in one block: it is read once, not four times, since the land
  // around the player asks this for every cell.
  Bytes block = source_(MapBlockNumber(x / 8, y / 8));
  if (block.size() < kMapBlockBytes) return {0, 0, 0, 0};
  // The + 2 steps past the u16 land id to the z byte.
  auto z = [&](int cx, int cy) { return int8_t(block[4 + ((cy % 8) * 8 + (cx % 8)) * 3 + 2]); };
  return {z(x, y), z(x + 1, y), z(x + 1, y + 1), z(x, y + 1)};
}

std::pair<uint16_t, std::array<int8_t, 4>> MapReader::LandTileAndCorners(int x, int y) const {
  if (!InsideMap(x, y) || x % 8 == 7 || y % 8 == 7) return {LandTile(x, y), CornerZ(x, y)};
  Bytes block = source_(MapBlockNumber(x / 8, y / 8));
  if (block.size() < kMapBlockBytes) return {kOffMapLand, {0, 0, 0, 0}};
  const uint8_t* cell = block.data() + 4 + ((y % 8) * 8 + (x % 8)) * 3;
  // East is the next cell, south the next row of eight.
  return {LoadLE16(cell),
          {int8_t(cell[2]), int8_t(cell[3 + 2]), int8_t(cell[27 + 2]), int8_t(cell[24 + 2])}};
}

bool MapReader::IsFlat(int x, int y, int z) const {
  // Testing the square's two opposite corners is enough, since every other cell lies between them.
  if (!InsideMap(x - 1, y - 1) || !InsideMap(x + 2, y + 2)) return true;
  for (int cy = y - 1; cy <= y + 2; ++cy) {
    for (int cx = x - 1; cx <= x + 2; ++cx) {
      if (LandZ(cx, cy) != z) return false;
    }
  }
  return true;
}

uint16_t MapReader::LandTileSeenFrom(int playerX, int x, int y) const {
  // Around a surface player, x = −1 wraps to 5119, so the west edge shows land from the east.
  if (playerX < kSurfaceWidth) return LandTile(Modulo(x, kSurfaceWidth), Modulo(y, kMapHeight));
  if (x < kSurfaceWidth || x >= kMapWidth || y < 0 || y >= kMapHeight) {
    return kOutsideSecondRegionLand;
  }
  return LandTile(x, y);
}

}  // namespace kv::data
