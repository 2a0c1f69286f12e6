#pragma once
// What the radar reads of the world: where the player stands, the light, the map
// blocks and their statics, and the radar colour of every tile. The application
// supplies it; tests hand in a small map.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "data/map_reader.h"
#include "data/statics_reader.h"

namespace kv::gumps {

// 0x4000 land entries, then one per static art id.
inline constexpr size_t kRadarColourCount = 65536;

// The colours of "radarcol.mul": u16 little-endian, land ids first, then 0x4000 +
// static art id.
class RadarColours {
 public:
  // Every entry 0.
  RadarColours() = default;
  // A short file fills the entries it covers (the rest stay 0); bytes beyond the last
  // entry are ignored. Only the entries the file has are held.
  static RadarColours Parse(Bytes file);
  uint16_t At(size_t index) const { return index < colours_.size() ? colours_[index] : 0; }

 private:
  std::vector<uint16_t> colours_;
};

struct RadarViewer {
  int x = 0;
  int y = 0;
  bool ghost = false;
  int globalLight = 0;
  int personalLight = 0;
};

using MapBlockCells = std::array<data::MapCell, 64>;

class RadarSource {
 public:
  virtual ~RadarSource() = default;
  // Nothing before the player has a place in the world.
  virtual std::optional<RadarViewer> Viewer() const = 0;
  // The cells of a map block (cell = x + 8 y within the block); nothing when absent.
  virtual std::optional<MapBlockCells> MapBlock(int blockX, int blockY) const = 0;
  virtual std::vector<data::StaticRecord> StaticsBlock(int blockX, int blockY) const = 0;
  virtual const RadarColours& Colours() const = 0;
};

}  // namespace kv::gumps
