#pragma once
// The hue table ("hues.mul"): 3000 colour ramps of 32 colours. Hue numbers are
// 1-based (0 = the art's own colours); bit 15 of a hue value asks for partial hueing,
// which recolours only grey pixels.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes.h"

namespace kv::data {

constexpr int kHueCount = 3000;
constexpr int kHuesPerGroup = 8;
constexpr size_t kHueEntryBytes = 88;
constexpr size_t kHueFileGroupBytes = 4 + kHuesPerGroup * kHueEntryBytes;  // with its header
constexpr uint16_t kPartialHueBit = 0x8000;

struct HueEntry {
  std::array<uint16_t, 32> colors{};  // dark to bright
  uint16_t tableStart = 0;
  uint16_t tableEnd = 0;
  std::array<char, 20> name{};
};

class HueTable {
 public:
  HueTable() : entries_(kHueCount) { changed_.fill(true); }

  // Reads the entries a "hues.mul" image holds (a short file fills what it covers),
  // then makes every ramp colour non-zero and clears bit 15.
  void Load(Bytes huesFile);
  // Missing file: the table stays as it is, the adjustments still run.
  void LoadHues(const std::string& path);
  // Every 0 ramp colour and every one with bit 15 set becomes 1. Entries unchanged since
  // the last adjustment are passed over: adjusting them again would change nothing.
  void ApplyAdjustments();
  // A patch group without its header: 8 entries copied as stored, for hue numbers
  // 8 block + 1 .. 8 block + 8.
  void ApplyPatchGroup(uint32_t block, Bytes entries);

  // Entry of a hue value's number (low 15 bits); null for 0 and numbers above 3000.
  const HueEntry* Entry(uint16_t hue) const;
  const uint16_t* Ramp(uint16_t hue) const {
    const HueEntry* e = Entry(hue);
    return e ? e->colors.data() : nullptr;
  }
  // A 5-5-5 pixel through a hue value, honouring its partial bit; 0 stays 0.
  uint16_t Apply(uint16_t hue, uint16_t pixel) const;

  // The hue 1..1000 whose `tableEnd` lies nearest to a 15-bit colour; 0 when none.
  uint16_t NearestHue(uint16_t colour) const;
  // A configured colour setting: negative = that hue number, 0 = unset, else the
  // nearest hue to the colour.
  int ResolveConfiguredColour(int setting) const;

 private:
  void ReadEntry(int index, Bytes bytes);
  std::vector<HueEntry> entries_;
  // Per group of 8 entries: changed since the last adjustment.
  std::array<bool, kHueCount / kHuesPerGroup> changed_;
};

}  // namespace kv::data
