#pragma once
// The fixed world the server checks steps against: land, statics, tile data and multi
// shapes. The real one reads the install's data files; tests build small ones.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kv::server {

struct LandCell {
  uint16_t id = 0;
  std::array<int8_t, 4> corners{};  // (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1)
  uint32_t flags = 0;
  bool stretched = false;  // drawn sloped: its altitude follows the corners
};

// A static, an item or a multi component standing in a cell.
struct TileObject {
  uint16_t graphic = 0;
  int z = 0;
  int height = 0;
  uint32_t flags = 0;
};

struct MultiPart {
  uint16_t graphic = 0;
  int dx = 0;
  int dy = 0;
  int dz = 0;
};

class Terrain {
 public:
  virtual ~Terrain() = default;
  // The land of (x, y); nothing outside the map.
  virtual std::optional<LandCell> Land(int x, int y) const = 0;
  // Appends what statics stand on (x, y).
  virtual void Statics(int x, int y, std::vector<TileObject>& out) const = 0;
  // A static or item graphic standing at z, with its tile-data flags and height.
  virtual TileObject Tile(uint16_t graphic, int z) const = 0;
  // The visible components of a multi; empty when it has none.
  virtual std::vector<MultiPart> Multi(uint16_t number) const = 0;
};

}  // namespace kv::server
