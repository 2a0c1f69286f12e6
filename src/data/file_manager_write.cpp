// Rewriting one entry of an installed index/data pair (server-pushed data updates).
#include <fstream>
#include <limits>
#include <vector>

#include "common/log.h"
#include "data/file_manager.h"
#include "platform/files.h"

namespace kv::data {
namespace {

// An entry beyond the end of the index grows it with absent records; this bounds
// how far a single update may grow it.
constexpr uint32_t kMaxNewEntry = 1u << 20;

// Writes `data` at `offset` of an existing file, or at its end when `offset` is
// negative; the offset written at on success.
std::optional<int64_t> WriteInPlace(const std::string& path, int64_t offset, Bytes data) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!file.is_open()) return std::nullopt;
  if (offset < 0)
    file.seekp(0, std::ios::end);
  else
    file.seekp(offset);
  int64_t at = int64_t(file.tellp());
  if (!file || at < 0) return std::nullopt;
  file.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  file.flush();
  if (!file) return std::nullopt;
  return at;
}

void StoreRecord(std::vector<uint8_t>& index, uint32_t entry, const IndexRecord& record) {
  size_t at = size_t(entry) * kIndexRecordSize;
  StoreLE32(index.data() + at, uint32_t(record.offset));
  StoreLE32(index.data() + at + 4, uint32_t(record.length));
  StoreLE32(index.data() + at + 8, uint32_t(record.extra));
}

}  // namespace

std::optional<DataError> FileManager::WriteEntry(FileId indexFile, FileId dataFile, uint32_t entry,
                                                 int32_t extra, Bytes data) {
  if (!IsValid(indexFile) || !IsValid(dataFile) || Index(dataFile) != Index(indexFile) + 1 ||
      InfoOf(indexFile).recordSize != int32_t(kIndexRecordSize)) {
    return std::nullopt;
  }
  // The caller's bytes may lie in the cache or in a view that is about to be unmapped.
  std::vector<uint8_t> bytes(data.begin(), data.end());
  Invalidate(dataFile, entry);
  Invalidate(indexFile, entry);
  if (!open_ || !onHardDisk(indexFile) || !onHardDisk(dataFile)) return std::nullopt;
  uint32_t count = RecordCount(indexFile);
  if ((entry >= count && entry >= kMaxNewEntry) ||
      bytes.size() > size_t(std::numeric_limits<int32_t>::max())) {
    log::Write(log::Category::Data, "update of %s entry %u (%zu bytes) refused",
               InfoOf(dataFile).name.data(), entry, bytes.size());
    return std::nullopt;
  }
  int32_t length = int32_t(bytes.size());
  std::string indexPath = files_[Index(indexFile)].path();
  std::string dataPath = files_[Index(dataFile)].path();
  Bytes indexView = files_[Index(indexFile)].bytes();
  uint64_t dataSize = FileSize(dataFile);

  IndexRecord old;
  if (auto stored = ParseIndexRecord(FixedRecord(indexView, int32_t(kIndexRecordSize), entry))) {
    old = *stored;
  }
  // An absent entry, or one that lies outside the data file, has no room to reuse.
  int32_t oldLength = LiesWithin(old, dataSize) ? old.length : 0;
  IndexRecord updated{old.offset, length, extra};
  if (oldLength < length) {
    if (dataSize + uint64_t(length) > uint64_t(std::numeric_limits<int32_t>::max())) {
      log::Write(log::Category::Data, "%s would grow past 2 GiB", InfoOf(dataFile).name.data());
      return std::nullopt;
    }
    files_[Index(dataFile)].Close();
    std::optional<int64_t> at = WriteInPlace(dataPath, -1, bytes);
    Remap(dataFile, dataPath);
    if (!at) return MaxInstallWriteError();
    updated.offset = int32_t(*at);
  } else if (length == 0) {
    updated = {-1, 0, extra};
  } else {
    files_[Index(dataFile)].Close();
    std::optional<int64_t> at = WriteInPlace(dataPath, old.offset, bytes);
    Remap(dataFile, dataPath);
    if (!at) return MaxInstallWriteError();
  }

  // The index is replaced whole, so a reader never sees half a record; the bytes it
  // points at are written before it.
  std::vector<uint8_t> index(indexView.begin(), indexView.end());
  index.resize(std::max<size_t>(index.size() - index.size() % kIndexRecordSize,
                                (size_t(entry) + 1) * kIndexRecordSize));
  for (size_t r = indexView.size() / kIndexRecordSize; r < entry; ++r) {
    StoreRecord(index, uint32_t(r), IndexRecord{});
  }
  StoreRecord(index, entry, updated);
  std::string_view contents(reinterpret_cast<const char*>(index.data()), index.size());
  bool written = platform::WriteFileAtomically(indexPath, contents);
  Remap(indexFile, indexPath);
  if (!written) return MaxInstallWriteError();
  return std::nullopt;
}

}  // namespace kv::data
