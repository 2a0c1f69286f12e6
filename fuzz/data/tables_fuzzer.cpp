// The loaded tables: hues with their patches and nearest-hue search, animation data,
// animation info and the palette.
#include <cstddef>
#include <cstdint>

#include "data/anim_data.h"
#include "data/hues.h"
#include "data/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kv::Bytes input(data, size);
  kv::data::HueTable hues;
  hues.Load(input);
  // Loading never leaves a ramp colour that would turn a hued pixel transparent.
  for (uint16_t hue : {uint16_t(1), uint16_t(3000), uint16_t(0x8001), uint16_t(0xFFFF)})
    if (hues.Apply(hue, 0x4210) == 0) __builtin_trap();
  hues.ApplyPatchGroup(uint32_t(size % 400), input);
  hues.NearestHue(uint16_t(size));
  kv::data::AnimDataTable animData;
  animData.Load(input);
  animData.ApplyPatchGroup(uint32_t(size % 2100), input);
  kv::data::AnimInfoTable info;
  info.Load(input);
  kv::data::ParsePalette(input);
  return 0;
}
