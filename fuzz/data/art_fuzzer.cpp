// Land, static and texture art from arbitrary records: decoding refuses what does not
// fit, and the raw run walk never leaves the record.
#include <cstddef>
#include <cstdint>

#include "data/art.h"
#include "data/texture_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kv::Bytes entry(data, size);
  if (auto land = kv::data::LandArt::Parse(entry)) land->Expand();
  auto art = kv::data::StaticArt::Decode(entry);
  for (int y = -1; y < 40; ++y)
    for (int x = -1; x < 40; ++x) {
      uint16_t raw = kv::data::StaticPixel(entry, x, y);
      if (art && art->Pixel(x, y) != raw) __builtin_trap();
    }
  for (int32_t extra : {0, 1}) {
    if (auto texture = kv::data::TextureMap::Parse(entry, extra))
      texture->Texel(texture->size() - 1, texture->size() - 1);
  }
  return 0;
}
