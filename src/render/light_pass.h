#pragma once
// Light over the drawn world: every pixel of a freshly drawn piece is darkened to the
// light level of the moment (0 full light .. 31 dark), except where the shape of a light
// source lifts the level around it. Running once over a finished piece darkens land,
// statics, mobiles and their see-through blends alike, and each pixel only once.
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "common/rect.h"
#include "data/color.h"
#include "data/light_shapes.h"
#include "render/span_target.h"

namespace kv::render {

inline constexpr int kLightLevels = 32;
inline constexpr int kDarkestLight = kLightLevels - 1;

// A light shape placed with its centre on world pixel (x, y).
struct LitSpot {
  int x = 0;
  int y = 0;
  const data::LightShape* shape = nullptr;
};

// The level the view is darkened to: the global level less the player's own light.
int ViewLightLevel(int globalLevel, int personalLevel);

class LightPass {
 public:
  LightPass();

  // Darkens the target, whose (0, 0) shows world pixel (originX, originY), to `level`,
  // lifted by the spots that reach into it. Level 0 changes nothing. Pixels inside the
  // `done` rectangles (target coordinates: pieces of the same frame lit already, which
  // overlap this one) are left alone, so that no pixel is darkened twice.
  void Apply(const SpanTarget& target, data::PixelFormat format, int originX, int originY,
             int level, std::span<const LitSpot> spots, std::span<const Rect> done = {});
  // One pixel at one level, as Apply writes it.
  uint16_t Darken(uint16_t pixel, data::PixelFormat format, int level) const;

 private:
  // Per level: each channel's value darkened and already in place in the pixel.
  struct Row {
    std::array<uint16_t, 32> red;
    std::array<uint16_t, 64> green;  // 64 for the six green bits of 5-6-5
    std::array<uint16_t, 32> blue;
  };
  struct Format {
    std::array<Row, kLightLevels> rows;
  };
  static Format BuildFormat(data::PixelFormat format);
  // A shape where it lies in the target: the part inside it, and its own corner.
  struct Placed {
    Rect box;
    int left = 0;
    int top = 0;
    const data::LightShape* shape = nullptr;
  };
  void PlaceShapes(const SpanTarget& target, int originX, int originY,
                   std::span<const LitSpot> spots);
  // Fills the levels of row y where shapes reach it; that part of the row (empty when
  // none reaches it).
  Rect LiftRow(int y, int level);
  // The runs [from, to) of row y outside every `done` rectangle.
  const std::vector<std::pair<int, int>>& OpenRuns(int y, int width, std::span<const Rect> done);
  const Format& TablesOf(data::PixelFormat format) const;

  Format rgb555_;
  Format rgb565_;
  std::vector<Placed> placed_;
  std::vector<uint8_t> rowLevels_;  // one level per pixel of the row being lit
  std::vector<std::pair<int, int>> runs_;
  std::vector<std::pair<int, int>> cuts_;
};

}  // namespace kv::render
