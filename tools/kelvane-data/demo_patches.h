#pragma once
// The patch file "verdata.mul" of the demo install: a map block replaced twice (the
// later entry wins), a statics block that gains the notice board, a statics block
// hidden, and the tile-data group that names the notice board.
#include <cstdint>
#include <vector>

#include "demo_world.h"

namespace kv::demo {

struct PatchEntry {
  int32_t file;
  int32_t block;
  // Empty bytes hide the record (length 0).
  std::vector<uint8_t> bytes;
  int32_t extra = 0;
};

std::vector<PatchEntry> DemoPatches(const DemoWorld& world);
std::vector<uint8_t> SerializePatchFile(const std::vector<PatchEntry>& entries);

// The land of the patched garden block as the winning patch entry sets it.
LandBlock GardenBlock();

}  // namespace kv::demo
