/*
 * Turns the world around the player into radar colours. TileRenderer walks every window tile,
 * fetching each map block once through a cache and colouring the tile from its land cell. It then
 * walks the cached blocks' statics, letting the highest static recolour its tile. RenderRadarTiles
 * darkens the result, and TurnedPixel and TurnInto place each tile into the art along diagonals.
 * RadarWindow converts between window and map tiles.
 */
#include "gumps/radar_map.h"

#include <algorithm>
#include <unordered_map>

namespace kv::gumps {
namespace {

constexpr int kLandIds = 0x4000;
constexpr int kStaticBase = 0x4000;
// Land id 2 is the void between places: it shows as no data.
constexpr uint16_t kVoidLand = 2;
// Hues above this are not hues for statics.
constexpr uint16_t kLastStaticHue = 0x400;
// The ramp entry of a hue that colours a hued static.
constexpr size_t kHueShade = 16;
// Pure white would blink away with the dot; it is shown a shade lower.
constexpr uint16_t kWhite = 0x7FFF;
constexpr uint16_t kNearWhite = (30 << 10) | (30 << 5) | 30;  // 243, 243, 243

// Gives a remainder that is never negative, as the wrapping needs. For example, Modulo(-3, 10) is
// -3 % 10 = -3, plus 10, giving 7.
int Modulo(int value, int size) {
  const int rest = value % size;
  return rest < 0 ? rest + size : rest;
}

struct Tile {
  // Window tiles with no map data keep the marker colour and height 0.
  uint16_t colour = kRadarMarkerColour;
  int height = 0;
};

class TileRenderer {
 public:
  TileRenderer(const RadarSource& source, const RadarWindow& window, const data::HueTable* hues)
      : source_(source),
        window_(window),
        hues_(hues),
        tiles_(size_t(window.width) * size_t(window.height)) {}

  std::vector<Tile> Render() {
    // Land must run first: it fills the block cache that Statics walks and sets the heights that
    // statics must reach.
    Land();
    Statics();
    return std::move(tiles_);
  }

 private:
  // Packs a block into one key that Statics splits back with / and %. The split holds only while
  // by is below kMapBlocksY.
  static uint32_t Key(int bx, int by) { return uint32_t(bx) * data::kMapBlocksY + uint32_t(by); }

  const std::optional<MapBlockCells>& Block(int bx, int by) {
    auto [it, added] = blocks_.try_emplace(Key(bx, by));
    // Absent blocks are cached as empty too, so each block is asked of the source at most once.
    if (added) it->second = source_.MapBlock(bx, by);
    return it->second;
  }

  void Land() {
    const RadarColours& colours = source_.Colours();
    for (int row = 0; row < window_.height; ++row) {
      for (int col = 0; col < window_.width; ++col) {
        const auto tile = window_.MapTileOf(col, row);
        if (!tile) continue;
        const auto [mx, my] = *tile;
        // MapTileOf only returns wrapped or in-range coordinates, so / and % here never see
        // negative values.
        const std::optional<MapBlockCells>& block = Block(mx / 8, my / 8);
        if (!block) continue;
        const data::MapCell cell = (*block)[size_t(mx % 8 + 8 * (my % 8))];
        Tile& t = At(col, row);
        // Heights are stored with 128 added, as statics' are, so the two compare on one scale.
        t.height = cell.z + 128;
        // Ids from 0x4000 up and the void keep the marker colour even though the height is set.
        if (cell.landId < kLandIds && cell.landId != kVoidLand) t.colour = colours.At(cell.landId);
      }
    }
  }

  void Statics() {
    const RadarColours& colours = source_.Colours();
    // Every block Land asked for is visited, even one whose cells were absent. Its statics can
    // still draw over marker tiles of height 0.
    for (const auto& [key, block] : blocks_) {
      const int bx = int(key / data::kMapBlocksY);
      const int by = int(key % data::kMapBlocksY);
      for (const data::StaticRecord& s : source_.StaticsBlock(bx, by)) {
        // A block may straddle the window's edge, so its statics outside the window are dropped.
        const auto tile = window_.WindowTileOf(bx * 8 + s.x % 8, by * 8 + s.y % 8);
        if (!tile) continue;
        Tile& t = At(tile->first, tile->second);
        // A static at the same height as the tile still replaces it, so of two equal statics the
        // later one shows.
        if (s.z + 128 < t.height) continue;
        t.height = s.z + 128;
        // Graphics past the static range take the radar colour of graphic 1.
        const uint16_t graphic = s.graphic >= data::kFirstNonStaticGraphic ? 1 : s.graphic;
        t.colour = colours.At(size_t(kStaticBase + graphic));
        // Hues above 0x400 count as no hue. A hued static takes entry 16 of its hue's ramp in
        // place of its radar colour.
        const uint16_t hue = s.hue > kLastStaticHue ? 0 : s.hue;
        if (const uint16_t* ramp = hues_ && hue ? hues_->Ramp(hue) : nullptr) {
          t.colour = ramp[kHueShade];
        }
      }
    }
  }

  Tile& At(int col, int row) { return tiles_[size_t(row) * size_t(window_.width) + size_t(col)]; }

  const RadarSource& source_;
  const RadarWindow& window_;
  const data::HueTable* hues_;
  std::vector<Tile> tiles_;
  std::unordered_map<uint32_t, std::optional<MapBlockCells>> blocks_;
};

}  // namespace

RadarColours RadarColours::Parse(Bytes file) {
  RadarColours colours;
  // An odd last byte and anything past 65536 entries are ignored.
  const size_t count = std::min(file.size() / 2, kRadarColourCount);
  colours.colours_.reserve(count);
  for (size_t i = 0; i < count; ++i) colours.colours_.push_back(LoadLE16(file.data() + 2 * i));
  return colours;
}

RadarWindow::RadarWindow(int playerX, int playerY, int w, int h)
    : cornerX(playerX - w / 2),
      cornerY(playerY - h / 2),
      width(w),
      height(h),
      wraps(playerX < data::kSurfaceWidth) {}

std::optional<std::pair<int, int>> RadarWindow::MapTileOf(int col, int row) const {
  const int x = cornerX + col;
  const int y = cornerY + row;
  // Wrapping is around the surface region's width, so a window near its west edge shows tiles from
  // its east edge.
  if (wraps) return std::pair{Modulo(x, data::kSurfaceWidth), Modulo(y, data::kMapHeight)};
  // East of the surface, tiles back across the region's edge or off the map have no data.
  if (x < data::kSurfaceWidth || x >= data::kMapWidth || y < 0 || y >= data::kMapHeight) {
    return std::nullopt;
  }
  return std::pair{x, y};
}

std::optional<std::pair<int, int>> RadarWindow::WindowTileOf(int mapX, int mapY) const {
  int col = mapX - cornerX;
  int row = mapY - cornerY;
  // For example, cornerX -10 and a static at kSurfaceWidth - 5 give col kSurfaceWidth + 5, which
  // wraps to 5. That is the same tile MapTileOf gives for column 5.
  if (wraps) {
    col = Modulo(col, data::kSurfaceWidth);
    row = Modulo(row, data::kMapHeight);
  }
  if (col < 0 || row < 0 || col >= width || row >= height) return std::nullopt;
  return std::pair{col, row};
}

std::vector<uint16_t> RenderRadarTiles(const RadarSource& source, const RadarWindow& window,
                                       int lightLevel, const data::HueTable* hues,
                                       const render::LightPass& light) {
  const std::vector<Tile> tiles = TileRenderer(source, window, hues).Render();
  std::vector<uint16_t> colours(tiles.size());
  for (size_t i = 0; i < tiles.size(); ++i) {
    // Marker-coloured tiles with no data are darkened along with the rest.
    const uint16_t colour = tiles[i].colour == kWhite ? kNearWhite : tiles[i].colour;
    colours[i] = light.Darken(colour, data::PixelFormat::RGB555, lightLevel) | 1;
  }
  return colours;
}

TurnedPoint TurnedPixel(int pictureWidth, int col, int row) {
  // With pictureWidth 100, tiles (0,0), (0,1), (0,2), (0,3) land at (49,0), (49,1), (48,1),
  // (48,2), and tile (1,0) lands at (50,1). Each tile gets a pixel of its own.
  return {pictureWidth / 2 - 1 - row / 2 + col, (row + 1) / 2 + col};
}

void TurnInto(Bitmap& picture, std::span<const uint16_t> tiles, int width, int height) {
  // Too few tiles leave the art untouched.
  if (tiles.size() < size_t(width) * size_t(height)) return;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      const TurnedPoint p = TurnedPixel(picture.width, col, row);
      // Only the art's marker area takes tiles, so the rest of the art's drawing stays as it is.
      if (picture.At(p.x, p.y) != kRadarMarkerColour) continue;
      picture.Set(p.x, p.y, tiles[size_t(row) * size_t(width) + size_t(col)]);
    }
  }
}

}  // namespace kv::gumps
