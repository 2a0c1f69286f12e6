/*
 * Turns a tile-data flags word into text: the named bits joined by '|' in the table's order, then
 * any bits the table lacks as one hex number.
 */
#include "data/tile_flags.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace kv::data {
namespace {

struct NamedFlag {
  uint32_t bit;
  std::string_view name;
};

// The order here is the order in which names appear in the text.
constexpr std::array<NamedFlag, 19> kNamedFlags{{
    {tile_flags::kBackground, "Background"},
    {tile_flags::kNotCeiling, "NotCeiling"},
    {tile_flags::kTranslucent, "Translucent"},
    {tile_flags::kImpassable, "Impassable"},
    {tile_flags::kSurface, "Surface"},
    {tile_flags::kBridge, "Bridge"},
    {tile_flags::kStackable, "Stackable"},
    {tile_flags::kInternal, "Internal"},
    {tile_flags::kFoliage, "Foliage"},
    {tile_flags::kPartialHue, "PartialHue"},
    {tile_flags::kMapItem, "MapItem"},
    {tile_flags::kContainer, "Container"},
    {tile_flags::kWearable, "Wearable"},
    {tile_flags::kLightSource, "LightSource"},
    {tile_flags::kAnimated, "Animated"},
    {tile_flags::kRoof, "Roof"},
    {tile_flags::kDoor, "Door"},
    {tile_flags::kOrientation30, "Orientation30"},
    {tile_flags::kOrientation31, "Orientation31"},
}};

}  // namespace

std::string TileFlagNames(uint32_t flags) {
  std::string text;
  uint32_t rest = flags;
  for (const NamedFlag& flag : kNamedFlags) {
    if ((flags & flag.bit) == 0) continue;
    if (!text.empty()) text += '|';
    text += flag.name;
    // Clearing each named bit leaves in `rest` only the bits without a name, so 0x242 gives
    // "Impassable|Surface|0x00000002".
    rest &= ~flag.bit;
  }
  if (rest != 0) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", rest);
    if (!text.empty()) text += '|';
    text += hex;
  }
  // A flags value of zero gives "none".
  return text.empty() ? "none" : text;
}

}  // namespace kv::data
