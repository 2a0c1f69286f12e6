#pragma once
// Index records and bounded access to the bytes they point at. A record that is
// absent, negative or points outside its data file yields no bytes.
#include <cstdint>
#include <optional>

#include "common/bytes.h"
#include "data/data_files_table.h"

namespace kv::data {

// One entry of an indexed pair as handed to readers. `bytes` is empty when the
// entry does not exist; `extra` is the index's per-file value, passed through.
struct Entry {
  Bytes bytes;
  int32_t extra = 0;
};

struct IndexRecord {
  int32_t offset = -1;
  int32_t length = 0;
  int32_t extra = 0;
};

inline std::optional<IndexRecord> ParseIndexRecord(Bytes record) {
  if (record.size() < kIndexRecordSize) return std::nullopt;
  return IndexRecord{int32_t(LoadLE32(record.data())), int32_t(LoadLE32(record.data() + 4)),
                     int32_t(LoadLE32(record.data() + 8))};
}

// Whether the record names bytes that lie wholly inside a data file of `fileSize`.
inline bool LiesWithin(const IndexRecord& record, uint64_t fileSize) {
  return record.offset >= 0 && record.length >= 0 &&
         uint64_t(record.offset) + uint64_t(record.length) <= fileSize;
}

// The entry's bytes inside its mapped data file, or nothing.
inline Bytes EntryBytes(Bytes dataFile, const IndexRecord& record) {
  if (!LiesWithin(record, dataFile.size())) return {};
  return dataFile.subspan(size_t(record.offset), size_t(record.length));
}

// Record `record` of a file of fixed `recordSize`, or nothing when it lies past the end.
inline Bytes FixedRecord(Bytes file, int32_t recordSize, uint32_t record) {
  if (recordSize <= 0) return {};
  uint64_t start = uint64_t(record) * uint64_t(recordSize);
  if (start + uint64_t(recordSize) > file.size()) return {};
  return file.subspan(size_t(start), size_t(recordSize));
}

}  // namespace kv::data
