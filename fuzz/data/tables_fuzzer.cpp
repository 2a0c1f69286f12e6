// The loaded tables: hues with their patches and nearest-hue search, animation data,
// animation info and the palette. The hue and animation-data tables are built once
// (together well over a megabyte): each input first puts back, from images of the
// defaults, the entries the previous input changed, so every input meets fresh tables.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/anim_data.h"
#include "data/hues.h"
#include "data/palette.h"

namespace {

using namespace kv::data;

// Hue patch groups are 8 entries without the group header.
constexpr size_t kHueGroupPayload = kHuesPerGroup * kHueEntryBytes;
constexpr size_t kAnimDataGroupPayload = kAnimDataPerGroup * kAnimDataEntryBytes;

// An "animdata.mul" image whose every entry holds the defaults (interval 8).
std::vector<uint8_t> DefaultAnimDataImage() {
  std::vector<uint8_t> image(kAnimDataEntries / kAnimDataPerGroup * kAnimDataFileGroupBytes, 0);
  for (size_t i = 0; i < size_t(kAnimDataEntries); ++i) {
    image[(i / kAnimDataPerGroup) * kAnimDataFileGroupBytes + 4 +
          (i % kAnimDataPerGroup) * kAnimDataEntryBytes + 66] = AnimDataEntry{}.interval;
  }
  return image;
}

struct Tables {
  HueTable hues;
  AnimDataTable animData;
  std::vector<uint8_t> zeroHues =
      std::vector<uint8_t>(size_t(kHueCount / kHuesPerGroup) * kHueFileGroupBytes, 0);
  std::vector<uint8_t> defaultAnimData = DefaultAnimDataImage();
  // What the previous input changed: the prefix its bytes covered and its patch groups.
  size_t lastSize = 0;
  uint32_t lastHueBlock = 0;
  uint32_t lastAnimBlock = 0;

  // Zeroed hues read and adjusted are what a fresh table holds after its first load.
  void Reset() {
    kv::Bytes zeros(zeroHues);
    hues.ApplyPatchGroup(lastHueBlock, zeros.first(kHueGroupPayload));
    hues.Load(zeros.first(std::min(lastSize, zeros.size())));
    kv::Bytes defaults(defaultAnimData);
    animData.ApplyPatchGroup(lastAnimBlock, defaults.subspan(4, kAnimDataGroupPayload));
    animData.Load(defaults.first(std::min(lastSize, defaults.size())));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tables tables;
  tables.Reset();
  tables.lastSize = size;
  tables.lastHueBlock = uint32_t(size % 400);
  tables.lastAnimBlock = uint32_t(size % 2100);

  kv::Bytes input(data, size);
  HueTable& hues = tables.hues;
  hues.Load(input);
  // Loading never leaves a ramp colour that would turn a hued pixel transparent.
  for (uint16_t hue : {uint16_t(1), uint16_t(3000), uint16_t(0x8001), uint16_t(0xFFFF)})
    if (hues.Apply(hue, 0x4210) == 0) __builtin_trap();
  hues.ApplyPatchGroup(tables.lastHueBlock, input);
  hues.NearestHue(uint16_t(size));
  tables.animData.Load(input);
  tables.animData.ApplyPatchGroup(tables.lastAnimBlock, input);
  AnimInfoTable info;
  info.Load(input);
  ParsePalette(input);
  return 0;
}
