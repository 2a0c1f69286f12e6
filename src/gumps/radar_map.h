#pragma once
// The radar's picture: one colour per tile around the player, from the land and the
// highest static of each tile, darkened by the light, then turned to lie as the world
// view does and laid into the marker area of the radar's art.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "data/hues.h"
#include "gumps/bitmap.h"
#include "gumps/radar_source.h"
#include "render/light_pass.h"

namespace kv::gumps {

// The art's map area is drawn in this colour, which the art uses nowhere else; tiles
// without data take it too.
inline constexpr uint16_t kRadarMarkerColour = 0x0421;
inline constexpr uint16_t kRadarDotColour = 0x7FFF;

// The tiles the radar shows: `width` x `height` of them around the player. Around a
// player in the surface region the map wraps on both axes; in the region east of it
// nothing wraps and only that region has data.
struct RadarWindow {
  RadarWindow(int playerX, int playerY, int width, int height);
  // The map tile a window tile shows; nothing where there is no data.
  std::optional<std::pair<int, int>> MapTileOf(int col, int row) const;
  // The window tile showing a map tile; nothing when it is outside the window.
  std::optional<std::pair<int, int>> WindowTileOf(int mapX, int mapY) const;

  int cornerX;
  int cornerY;
  int width;
  int height;
  bool wraps;
};

// The window's colours, row by row, each darkened to `lightLevel` and with its lowest
// bit set so that no pixel is transparent.
std::vector<uint16_t> RenderRadarTiles(const RadarSource& source, const RadarWindow& window,
                                       int lightLevel, const data::HueTable* hues,
                                       const render::LightPass& light);

struct TurnedPoint {
  int x = 0;
  int y = 0;
  bool operator==(const TurnedPoint&) const = default;
};

// Where tile (col, row) of the window lands in a turned picture `pictureWidth` wide:
// each row starts one pixel lower or one further left than the last (lower first) from
// (pictureWidth / 2 - 1, 0), and each tile of a row lies one right and one down.
TurnedPoint TurnedPixel(int pictureWidth, int col, int row);

// Lays the tiles (width x height, row by row) into the picture wherever it still holds
// the marker colour; pixels turned outside the picture are skipped.
void TurnInto(Bitmap& picture, std::span<const uint16_t> tiles, int width, int height);

}  // namespace kv::gumps
