#pragma once
// The u32 flags of a tile-data record; land and static records share the bit meanings.
#include <cstdint>
#include <string>

namespace kv::data {

namespace tile_flags {
inline constexpr uint32_t kBackground = 0x00000001;   // one step back in its cell's draw order
inline constexpr uint32_t kNotCeiling = 0x00000004;   // never the ceiling above the player
inline constexpr uint32_t kTranslucent = 0x00000008;  // blended with what lies behind it
inline constexpr uint32_t kImpassable = 0x00000040;
inline constexpr uint32_t kSurface = 0x00000200;  // its top can be stood on
inline constexpr uint32_t kBridge = 0x00000400;   // stairs and ramps: stand on half its height
inline constexpr uint32_t kStackable = 0x00000800;
inline constexpr uint32_t kInternal = 0x00010000;  // never drawn in the world view
inline constexpr uint32_t kFoliage = 0x00020000;
inline constexpr uint32_t kPartialHue = 0x00040000;
inline constexpr uint32_t kMapItem = 0x00100000;
inline constexpr uint32_t kContainer = 0x00200000;
inline constexpr uint32_t kWearable = 0x00400000;
inline constexpr uint32_t kLightSource = 0x00800000;  // light number in the static `quality`
inline constexpr uint32_t kAnimated = 0x01000000;
inline constexpr uint32_t kRoof = 0x10000000;
inline constexpr uint32_t kDoor = 0x20000000;
// A stair's rising side: none north, bit 30 east, both south, bit 31 west.
inline constexpr uint32_t kOrientation30 = 0x40000000;
inline constexpr uint32_t kOrientation31 = 0x80000000;
}  // namespace tile_flags

// "Impassable|Surface"-style text of the named bits; unnamed bits as one hex value.
std::string TileFlagNames(uint32_t flags);

}  // namespace kv::data
