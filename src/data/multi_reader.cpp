/*
 * Decodes a multi entry into the graphic of its own item and the list of its visible components.
 * MultiComponents fetches the entry's bytes through the data-file manager's indexed pair and
 * passes them to ParseMulti.
 */
#include "data/multi_reader.h"

#include "data/file_manager.h"

namespace kv::data {

std::optional<MultiDescription> ParseMulti(Bytes entry) {
  // A trailing partial record is dropped, so an entry under 12 bytes gives nothing.
  size_t count = entry.size() / kMultiRecordBytes;
  if (count == 0) return std::nullopt;
  MultiDescription multi;
  multi.graphic = LoadLE16(entry.data());
  multi.components.reserve(count - 1);
  for (size_t i = 1; i < count; ++i) {
    const uint8_t* p = entry.data() + i * kMultiRecordBytes;
    if (LoadLE32(p + 8) != 1) continue;
    // The offsets are read as u16 and taken as signed, so 0xFFFF becomes −1.
    multi.components.push_back(MultiComponent{LoadLE16(p), int16_t(LoadLE16(p + 2)),
                                              int16_t(LoadLE16(p + 4)), int16_t(LoadLE16(p + 6))});
  }
  return multi;
}

std::optional<MultiDescription> MultiComponents(FileManager& files, uint32_t multiNumber) {
  return ParseMulti(files.GetEntry(FileId::MultiIdx, FileId::Multi, multiNumber).bytes);
}

}  // namespace kv::data
