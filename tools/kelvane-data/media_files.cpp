// Files that the picture and sound generator normally writes, in a minimal valid
// form, and the small tables of the world that the demo needs in any case.
#include <array>
#include <string_view>

#include "common/bytes.h"
#include "demo_ids.h"
#include "install_files.h"

namespace kv::demo {
namespace {

// 375 blocks of 4 + 8 × 88 = 708 bytes each, 265,500 zero bytes in all.
constexpr size_t kHueFileBytes = 375 * (4 + 8 * 88);
// 4 + 8 × 68 = 548 bytes per group; 2048 groups give 1,122,304 bytes and 2048 × 8 = 16,384
// entries, the range WriteWorldTables loops over.
constexpr size_t kAnimDataGroupBytes = 4 + 8 * 68;
constexpr size_t kAnimDataFileBytes = 2048 * kAnimDataGroupBytes;
constexpr size_t kUnicodeFontBytes = 65536 * 4;
constexpr uint32_t kAsciiFonts = 25;

// Packs three 5-bit channels, with red in bits 10..14, green in 5..9 and blue in 0..4: Rgb(5, 14,
// 4) is 5·1024 + 14·32 + 4 = 5572. A channel above 31 would spill into the next one.
constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t((r << 10) | (g << 5) | b); }

struct RadarColour {
  uint32_t first;
  uint32_t count;
  uint16_t colour;
};

// Radar colours of the land tiles (ids below 0x4000) and the notable statics
// (0x4000 + id).
constexpr std::array<RadarColour, 14> kRadarColours{{
    {kLandGrassFirst, kLandVariants, Rgb(5, 14, 4)},
    {kLandSandFirst, kLandVariants, Rgb(25, 23, 14)},
    {kLandDirtFirst, kLandVariants, Rgb(15, 11, 6)},
    {kLandWaterFirst, kLandVariants, Rgb(3, 8, 20)},
    {kLandRockFirst, kLandVariants, Rgb(13, 12, 11)},
    {kLandCliffFirst, kLandVariants, Rgb(9, 8, 7)},
    {kLandCaveMouthFirst, 8, Rgb(4, 4, 4)},
    {kLandCobblesFirst, kLandVariants, Rgb(17, 17, 16)},
    {0x4000u + kStaticStoneWallCorner, 5, Rgb(20, 20, 20)},
    {0x4000u + kStaticPlasterWallCorner, 5, Rgb(24, 22, 18)},
    {0x4000u + kStaticRoofSlateFirst, 4, Rgb(10, 10, 14)},
    {0x4000u + kStaticRoofThatchFirst, 4, Rgb(20, 16, 8)},
    {0x4000u + kStaticTreeLeaves, 1, Rgb(2, 9, 2)},
    {0x4000u + kStaticPineLeaves, 1, Rgb(1, 7, 3)},
}};

}  // namespace

bool WritePlaceholderMedia(const std::string& dir) {
  const std::string_view emptyFiles[] = {
      "artidx.mul",  "art.mul",    "gumpidx.mul",  "gumpart.mul",  "texidx.mul",
      "texmaps.mul", "anim.idx",   "anim.mul",     "soundidx.mul", "sound.mul",
      "skills.idx",  "skills.mul", "lightidx.mul", "light.mul"};
  for (std::string_view name : emptyFiles) {
    if (!WriteFile(dir, std::string(name), {})) return false;
  }
  std::vector<uint8_t> palette(768);
  // A grey ramp: entry i holds i in all three channels.
  for (size_t i = 0; i < 256; ++i)
    palette[i * 3] = palette[i * 3 + 1] = palette[i * 3 + 2] = uint8_t(i);
  return WriteFile(dir, "hues.mul", std::vector<uint8_t>(kHueFileBytes, 0)) &&
         WriteFile(dir, "palette.mul", palette) &&
         WriteFile(dir, "fonts.mul", std::vector<uint8_t>(kAsciiFonts, 0)) &&
         WriteFile(dir, "unifont.mul", std::vector<uint8_t>(kUnicodeFontBytes, 0));
}

bool WriteWorldTables(const std::string& dir) {
  std::vector<uint8_t> animData(kAnimDataFileBytes, 0);
  for (uint32_t g = 0; g < 16384; ++g) {
    // Entry g lives in group g / 8, after that group's 4 leading bytes, at 68 × (g % 8). For
    // example, g = 9 is group 1, entry 1, so its byte 66 sits at 548 + 4 + 68 + 66 = 686.
    animData[(g / 8) * kAnimDataGroupBytes + 4 + (g % 8) * 68 + 66] = 8;  // interval
  }
  uint8_t* fountain = animData.data() + (kStaticFountain / 8) * kAnimDataGroupBytes + 4 +
                      (kStaticFountain % 8) * 68;
  // The frame numbers fill the entry's first bytes, so kFountainFrames must stay below 65 to leave
  // the count byte alone.
  for (int frame = 0; frame < kFountainFrames; ++frame) fountain[frame] = uint8_t(frame);
  fountain[65] = kFountainFrames;  // count
  fountain[66] = 2;                // interval
  fountain[67] = 0;                // start

  std::vector<uint8_t> animInfo(1000 * 2);
  for (size_t body = 0; body < 1000; ++body) {
    animInfo[body * 2] = 4;
    animInfo[body * 2 + 1] = 2;
  }

  std::vector<uint8_t> radar(65536 * 2, 0);
  for (const RadarColour& entry : kRadarColours) {
    for (uint32_t id = entry.first; id < entry.first + entry.count; ++id) {
      // Each id in [first, first + count) gets the colour as two little-endian bytes at id × 2.
      // Ids not listed stay 0, and every id must be below 65536.
      StoreLE16(radar.data() + id * 2, entry.colour);
    }
  }
  return WriteFile(dir, "animdata.mul", animData) && WriteFile(dir, "animinfo.mul", animInfo) &&
         WriteFile(dir, "radarcol.mul", radar);
}

}  // namespace kv::demo
