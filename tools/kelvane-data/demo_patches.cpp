/*
 * Builds the entries of the demo patch file and packs them into its on-disk form. DemoPatches
 * lists the entries in file order: a flooded garden map block, the notice-board statics block, the
 * real garden block, an empty entry for a second statics block, and the patched tile-data static
 * group. SerializePatchFile then writes a count, one 20-byte record per entry, and each entry's
 * bytes after that table. Both garden entries carry the same block number, so their relative order
 * decides which one takes effect.
 */
#include "demo_patches.h"

#include "common/bytes.h"
#include "data/map_reader.h"
#include "demo_ids.h"
#include "demo_tiles.h"
#include "install_files.h"

namespace kv::demo {
namespace {

constexpr int32_t kMapFile = 0;
constexpr int32_t kStaticsFile = 2;
constexpr int32_t kTileDataTable = 30;
// Static groups go in as block 512 plus the group number, so group 3 becomes block 515.
constexpr uint32_t kStaticGroupBase = 512;

LandBlock FilledBlock(uint16_t landId, int z) {
  LandBlock block;
  block.fill(data::MapCell{landId, int8_t(z)});
  return block;
}

}  // namespace

LandBlock GardenBlock() {
  LandBlock block;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The ring is the outline of the square from 1 to 6. For example, (1,3) lies on it and gets
      // dirt variant (1+3) % kLandVariants, while (3,3) lies inside it and gets grass.
      bool ring = (x == 1 || x == 6 || y == 1 || y == 6) && x >= 1 && x <= 6 && y >= 1 && y <= 6;
      uint16_t id = ring ? uint16_t(kLandDirtFirst + (x + y) % kLandVariants)
                         : uint16_t(kLandGrassFirst + (x * 3 + y) % kLandVariants);
      block[size_t(y * 8 + x)] = data::MapCell{id, 0};
    }
  }
  return block;
}

std::vector<PatchEntry> DemoPatches(const DemoWorld& world) {
  std::vector<PatchEntry> entries;
  const int32_t garden = int32_t(data::MapBlockNumber(kPatchedMapBlockX, kPatchedMapBlockY));
  // An early revision flooded the garden; the later entry replaces it.
  entries.push_back({kMapFile, garden, SerializeMapBlock(FilledBlock(kLandWaterFirst, -5))});

  const uint32_t boardBlock = data::MapBlockNumber(kPatchedStaticsBlockX, kPatchedStaticsBlockY);
  std::vector<data::StaticRecord> board;
  auto found = world.staticBlocks().find(boardBlock);
  // Copying the block's current statics first keeps them in the patched block. Without this copy,
  // the entry would replace them with the board alone.
  if (found != world.staticBlocks().end()) board = found->second;
  // Statics records hold cell coordinates within their 8x8 block, which is why the coordinates are
  // taken % 8.
  board.push_back({kStaticNoticeBoard, uint8_t(kNoticeBoard.x % 8), uint8_t(kNoticeBoard.y % 8),
                   int8_t(kNoticeBoard.z), 0});
  entries.push_back({kStaticsFile, int32_t(boardBlock), SerializeStaticsBlock(board)});

  entries.push_back({kMapFile, garden, SerializeMapBlock(GardenBlock())});
  entries.push_back({kStaticsFile,
                     int32_t(data::MapBlockNumber(kHiddenStaticsBlockX, kHiddenStaticsBlockY)),
                     {}});
  entries.push_back({kTileDataTable, int32_t(kStaticGroupBase + PatchedStaticGroup()),
                     SerializeStaticGroup(PatchedDemoTiles(), PatchedStaticGroup())});
  return entries;
}

std::vector<uint8_t> SerializePatchFile(const std::vector<PatchEntry>& entries) {
  const size_t headerBytes = 4 + entries.size() * 20;
  std::vector<uint8_t> file(headerBytes, 0);
  StoreLE32(file.data(), uint32_t(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const PatchEntry& entry = entries[i];
    uint8_t* p = file.data() + 4 + i * 20;
    // Data follows the header in entry order, so each offset is the file size before that entry's
    // bytes are appended. With two entries the header is 44 bytes; a 100-byte first entry starts
    // at 44 and the second at 144. Empty entries get offset 0 and length 0.
    uint32_t offset = entry.bytes.empty() ? 0 : uint32_t(file.size());
    StoreLE32(p, uint32_t(entry.file));
    StoreLE32(p + 4, uint32_t(entry.block));
    StoreLE32(p + 8, offset);
    StoreLE32(p + 12, uint32_t(entry.bytes.size()));
    StoreLE32(p + 16, uint32_t(entry.extra));
    file.insert(file.end(), entry.bytes.begin(), entry.bytes.end());
  }
  return file;
}

}  // namespace kv::demo
