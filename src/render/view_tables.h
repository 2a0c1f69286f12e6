#pragma once
// Tables of the world view: foliage ranges, the layer order of worn items by
// direction, notoriety colours, bodies without a shadow, and the graphics with a
// meaning of their own.
#include <array>
#include <cstdint>

namespace kv::render {

struct GraphicRange {
  uint16_t first;
  uint16_t last;
  constexpr bool Contains(uint16_t graphic) const { return graphic >= first && graphic <= last; }
};

// Pieces of one big plant: piece `first + i` stands i cells along an x + y diagonal.
inline constexpr std::array<GraphicRange, 9> kFoliageRanges{{{0x0D45, 0x0D4C},
                                                             {0x0D4D, 0x0D53},
                                                             {0x0D5C, 0x0D62},
                                                             {0x0D63, 0x0D69},
                                                             {0x0D73, 0x0D79},
                                                             {0x0D7A, 0x0D7F},
                                                             {0x0D87, 0x0D8B},
                                                             {0x0D8C, 0x0D90},
                                                             {0x12BE, 0x12C7}}};

// Worn layers in drawing order after the mount (layer 25, drawn first by its own rule).
using LayerOrder = std::array<uint8_t, 24>;
inline constexpr LayerOrder kLayersFacingAway{5,  4,  3,  24, 13, 8,  9,  14, 15, 19, 7,  23,
                                              17, 22, 12, 10, 11, 16, 18, 6,  1,  2,  21, 20};
inline constexpr LayerOrder kLayersFacingSide{5,  4,  3,  24, 13, 8,  9,  14, 15, 19, 7,  23,
                                              17, 22, 12, 10, 11, 16, 18, 6,  1,  21, 20, 2};
inline constexpr LayerOrder kLayersFacingViewer{20, 5,  4,  3,  24, 13, 8,  9,  14, 15, 19, 7,
                                                23, 17, 22, 12, 10, 11, 16, 18, 6,  1,  2,  21};
constexpr const LayerOrder& LayerOrderFor(int direction) {
  switch (direction & 7) {
    case 0:
    case 6:
    case 7:
      return kLayersFacingAway;
    case 3:
      return kLayersFacingViewer;
    default:
      return kLayersFacingSide;
  }
}
inline constexpr int kBackpackLayer = 21;
inline constexpr int kMountLayer = 25;

// Notoriety class 0..6 to its highlight hue; other classes draw in 0.
inline constexpr std::array<uint16_t, 7> kNotorietyHues{0, 0x59, 0x3F, 0x3B2, 0x3B2, 0x90, 0x22};
constexpr uint16_t NotorietyHue(int notoriety) {
  int standing = notoriety % 100;
  return standing >= 0 && standing < 7 ? kNotorietyHues[size_t(standing)] : 0;
}

inline constexpr std::array<uint16_t, 6> kShadowlessBodies{0xDD, 0x97, 0x96, 0x34, 0x15, 0x5F};
constexpr bool CastsShadow(int body) {
  for (uint16_t b : kShadowlessBodies)
    if (b == body) return false;
  return true;
}

inline constexpr uint16_t kGhostHue = 0x3B2;
inline constexpr uint16_t kGhostEffectHue = 0x3B1;
inline constexpr uint16_t kHighlightHue = 53;
inline constexpr uint16_t kHighestDrawnHue = 60000;
inline constexpr uint16_t kSeeHiddenBody = 0x3DB;
inline constexpr std::array<uint16_t, 2> kGhostBodies{0x192, 0x193};
constexpr bool IsGhostBody(int body) { return body == kGhostBodies[0] || body == kGhostBodies[1]; }
// Mobiles of these bodies and above are never drawn; bodies from 400 wear equipment.
inline constexpr int kFirstUndrawnBody = 1000;
inline constexpr int kFirstHumanBody = 400;
// While worn, this shroud hides the items whose layer is 11 or 16 (hair, beard).
inline constexpr uint16_t kShroudGraphic = 0x204E;
inline constexpr std::array<uint8_t, 2> kShroudHiddenLayers{11, 16};

constexpr bool IsNoDrawGraphic(uint16_t graphic) {
  return graphic == 1 || (graphic >= 0x2198 && graphic <= 0x21A2);
}
inline constexpr uint16_t kNoDrawLand = 2;
// Static water never fades inside the circle of transparency.
inline constexpr GraphicRange kWaterGraphics{6038, 6066};

}  // namespace kv::render
