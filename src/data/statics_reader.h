#pragma once
// The statics of one map block: the entry of "staidx0.mul"/"statics0.mul" numbered like
// the map block, a run of 7-byte records (u16 graphic, u8 x, u8 y, i8 z, u16 hue).
#include <cstdint>
#include <vector>

#include "common/bytes.h"

namespace kv::data {

class FileManager;

inline constexpr uint32_t kStaticRecordFileBytes = 7;
// Graphics at or above this are not static tiles; they are read as graphic 1.
inline constexpr uint16_t kFirstNonStaticGraphic = 0x4000;

struct StaticRecord {
  uint16_t graphic = 0;
  uint8_t x = 0;  // 0..7 within the block
  uint8_t y = 0;
  int8_t z = 0;
  uint16_t hue = 0;
};

// Decodes every whole record; a trailing partial record and records whose cell lies
// outside the block are dropped.
std::vector<StaticRecord> ParseStatics(Bytes entry);
// The statics of block (blockX, blockY); none for a block outside the map.
std::vector<StaticRecord> ReadStaticsBlock(FileManager& files, int blockX, int blockY);

}  // namespace kv::data
