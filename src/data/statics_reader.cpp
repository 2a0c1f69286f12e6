/*
 * Decodes the statics entry of one map block into records, and fetches that entry through the file
 * manager by the block's number.
 */
#include "data/statics_reader.h"

#include "data/file_manager.h"
#include "data/map_reader.h"

namespace kv::data {

std::vector<StaticRecord> ParseStatics(Bytes entry) {
  std::vector<StaticRecord> records;
  // Integer division drops a trailing partial record: a 15-byte entry yields two records.
  size_t count = entry.size() / kStaticRecordFileBytes;
  records.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = entry.data() + i * kStaticRecordFileBytes;
    StaticRecord record;
    record.graphic = LoadLE16(p);
    if (record.graphic >= kFirstNonStaticGraphic) record.graphic = 1;
    record.x = p[2];
    record.y = p[3];
    record.z = int8_t(p[4]);
    record.hue = LoadLE16(p + 5);
    // A cell past 7 cannot lie in an 8 x 8 block, so such records are skipped.
    if (record.x > 7 || record.y > 7) continue;
    records.push_back(record);
  }
  return records;
}

std::vector<StaticRecord> ReadStaticsBlock(FileManager& files, int blockX, int blockY) {
  if (blockX < 0 || blockY < 0 || blockX >= kMapBlocksX || blockY >= kMapBlocksY) return {};
  Entry entry = files.GetEntry(FileId::StaIdx0, FileId::Statics0, MapBlockNumber(blockX, blockY));
  return ParseStatics(entry.bytes);
}

}  // namespace kv::data
