// Map, statics, multi, tile-data and overview readers on arbitrary bytes. The first
// byte picks the reader; the rest is its input. Nothing may read outside the input.
// The tile-data table is made once and read again in place for each input, which
// rewrites every record of it.
#include <cstddef>
#include <cstdint>

#include "data/map_reader.h"
#include "data/multi_reader.h"
#include "data/overview_map.h"
#include "data/statics_reader.h"
#include "data/tile_data.h"

namespace {

void FuzzMap(kv::Bytes block) {
  kv::data::MapReader map([block](uint32_t) { return block; });
  for (int y = -2; y < 10; ++y) {
    for (int x = -2; x < 10; ++x) {
      map.LandTile(x, y);
      map.CornerZ(x, y);
      map.IsFlat(x, y, map.LandZ(x, y));
      map.LandTileSeenFrom(5200, x + 5118, y);
    }
  }
}

void FuzzOverview(kv::Bytes file) {
  // Large images are valid but only slow the search down: the density visits every
  // pixel, and 256 x 256 already reaches every path.
  if (file.size() >= 8 &&
      uint64_t(kv::LoadLE32(file.data())) * kv::LoadLE32(file.data() + 4) > (1u << 16)) {
    return;
  }
  auto image = kv::data::OverviewImage::Decode(file);
  if (!image) return;
  auto density = kv::data::OverviewDensity::Compute(*image, kv::Rect{-64, -64, 5200, 4200}, 33, 17);
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 33; ++x) {
      int index = density.RampIndex(x, y);
      if (index < -1 || index > 31) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  kv::Bytes input(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0: {
      static kv::data::TileData table;
      table.Read(input);
      table.SetLandGroup(uint32_t(size), input);
      table.SetStaticGroup(uint32_t(size) % 600, input);
      table.Static(uint32_t(size) * 7).Name();
      break;
    }
    case 1:
      for (const auto& record : kv::data::ParseStatics(input)) {
        if (record.x > 7 || record.y > 7 || record.graphic >= 0x4000) __builtin_trap();
      }
      break;
    case 2:
      kv::data::ParseMulti(input);
      break;
    case 3:
      FuzzOverview(input);
      break;
    default:
      FuzzMap(input);
      break;
  }
  return 0;
}
