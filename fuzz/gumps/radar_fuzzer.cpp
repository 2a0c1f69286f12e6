// The radar over hostile data: a "radarcol.mul" of any length, map blocks and statics
// whose every field comes from the input (graphics past the static range, hues past the
// table, cells past the block), the player anywhere (off the map, in the eastern area,
// at the wrap) and an art of any small size, turned into a picture with no slack.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/bytes.h"
#include "gumps/radar_map.h"

namespace {

using kv::Bytes;

class FuzzMap final : public kv::gumps::RadarSource {
 public:
  FuzzMap(Bytes cells, Bytes statics, Bytes colours, kv::gumps::RadarViewer viewer)
      : cells_(cells),
        statics_(statics),
        colours_(kv::gumps::RadarColours::Parse(colours)),
        viewer_(viewer) {}

  std::optional<kv::gumps::RadarViewer> Viewer() const override { return viewer_; }
  std::optional<kv::gumps::MapBlockCells> MapBlock(int bx, int by) const override {
    if (cells_.empty() || (bx + by) % 5 == 4) return std::nullopt;  // some blocks missing
    kv::gumps::MapBlockCells block;
    for (size_t i = 0; i < block.size(); ++i) {
      const size_t at = (size_t(bx) * 7 + size_t(by) * 3 + i * 3) % cells_.size();
      const uint8_t a = cells_[at], b = cells_[(at + 1) % cells_.size()];
      block[i] = {uint16_t(a | (b << 8)), int8_t(cells_[(at + 2) % cells_.size()])};
    }
    return block;
  }
  std::vector<kv::data::StaticRecord> StaticsBlock(int bx, int by) const override {
    std::vector<kv::data::StaticRecord> records;
    for (size_t at = size_t(bx + by) % 7; at + 7 <= statics_.size(); at += 7) {
      const uint8_t* p = statics_.data() + at;
      records.push_back({kv::LoadLE16(p), p[2], p[3], int8_t(p[4]), kv::LoadLE16(p + 5)});
    }
    return records;
  }
  const kv::gumps::RadarColours& Colours() const override { return colours_; }

 private:
  Bytes cells_;
  Bytes statics_;
  kv::gumps::RadarColours colours_;
  kv::gumps::RadarViewer viewer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 12) return 0;
  kv::gumps::RadarViewer viewer;
  viewer.x = int16_t(kv::LoadLE16(data));
  viewer.y = int16_t(kv::LoadLE16(data + 2));
  viewer.globalLight = int8_t(data[4]);
  viewer.personalLight = int8_t(data[5]);
  viewer.ghost = data[6] & 1;
  const int artWidth = data[7] % 48, artHeight = data[8] % 48;
  const size_t cellBytes = data[9], staticBytes = size_t(data[10]) * 7;
  Bytes rest(data + 12, size - 12);
  const Bytes cells = rest.subspan(0, std::min(cellBytes, rest.size()));
  rest = rest.subspan(cells.size());
  const Bytes statics = rest.subspan(0, std::min(staticBytes, rest.size()));
  const Bytes colours = rest.subspan(statics.size());

  const FuzzMap map(cells, statics, colours, viewer);
  // Neither depends on the input: made once.
  static const kv::render::LightPass light;
  static const kv::data::HueTable hues;
  const int mapWidth = artWidth / 2, mapHeight = artHeight / 2;
  const kv::gumps::RadarWindow window(viewer.x, viewer.y, mapWidth, mapHeight);
  const std::vector<uint16_t> tiles =
      kv::gumps::RenderRadarTiles(map, window, viewer.globalLight - viewer.personalLight,
                                  data[11] & 1 ? &hues : nullptr, light);
  if (tiles.size() != size_t(mapWidth) * size_t(mapHeight)) __builtin_trap();
  for (uint16_t t : tiles) {
    if ((t & 1) == 0) __builtin_trap();  // no tile may be transparent
  }
  kv::gumps::Bitmap picture(artWidth, artHeight);
  std::fill(picture.pixels.begin(), picture.pixels.end(), kv::gumps::kRadarMarkerColour);
  kv::gumps::TurnInto(picture, tiles, mapWidth, mapHeight);
  return 0;
}
