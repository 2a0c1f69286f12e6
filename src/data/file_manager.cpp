/*
 * Opens the data files, keeps their mapped views, and serves records and index entries from the
 * patch table, the views or the disk cache. In a normal install OpenAll builds the cache before
 * mapping files. A maximum install maps everything from the HD with no cache. Reads check a patch
 * first, then use a file's view directly when it is on the HD or there is no cache; otherwise they
 * copy chunks from the CD view into the cache. Start-up errors are returned, recoverable ones go
 * to Warn, and a cache that cannot make room raises the single stop error.
 */
#include "data/file_manager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "common/log.h"
#include "data/disk_cache.h"
#include "platform/files.h"

namespace kv::data {
namespace {

// Offsets inside the cache file are u32, so it holds at most 4294 millions of bytes.
constexpr int kMaxCacheSize = 4294;
// A CacheSize of 10 gives a 10,000,000-byte cache.kv with 40,000 descriptors.
constexpr uint64_t kCacheBytesPerUnit = 1'000'000;
constexpr uint32_t kDescriptorsPerUnit = 4000;

// A path naming a directory is not a readable data file.
bool Readable(const std::string& path) {
  if (platform::DirectoryExists(path)) return false;
  std::ifstream file(path, std::ios::binary);
  return file.is_open();
}

}  // namespace

FileManager::FileManager(DataOptions options, DataReporter* reporter)
    : options_(std::move(options)), reporter_(reporter) {}

FileManager::~FileManager() { CloseAll(); }

std::string FileManager::HdPath(std::string_view name) const {
  return platform::JoinPath(options_.installDir, name);
}

std::string FileManager::CdPath(std::string_view name) const {
  return platform::JoinPath(options_.cdRomDataPath, name);
}

void FileManager::Warn(const DataError& error) {
  log::Write(log::Category::Data, "%s: %s", error.title.c_str(), error.text.c_str());
  if (reporter_) reporter_->Warn(error);
}

// CloseAll first, so a second call starts from nothing; stale temporaries are removed only once
// every file has opened.
std::optional<DataError> FileManager::OpenAll() {
  CloseAll();
  stats_ = {};
  stopError_.reset();
  std::optional<DataError> error;
  if (options_.hdUsageMax) {
    error = OpenMaxInstall();
  } else {
    error = CreateCache();
    if (!error) error = OpenNormal();
  }
  if (error) {
    CloseAll();
    return error;
  }
  open_ = true;
  RemoveStaleTemporaries();
  return std::nullopt;
}

void FileManager::RemoveStaleTemporaries() const {
  // Updates replace these files through temporaries; a kill half-way leaves one.
  for (const DataFileInfo& info : kDataFiles) {
    if (!onHardDisk(info.id)) continue;
    if (size_t stale = platform::RemoveStaleTemporaries(HdPath(info.name))) {
      log::Write(log::Category::Data, "%zu stale temporaries of %s removed", stale,
                 info.name.data());
    }
  }
}

std::optional<DataError> FileManager::OpenMaxInstall() {
  // Every file is checked before any is mapped, so the error names the first missing file.
  for (const DataFileInfo& info : kDataFiles) {
    if (!Readable(HdPath(info.name))) return MaxInstallOpenError(info.name);
  }
  for (const DataFileInfo& info : kDataFiles) {
    if (auto error = MapFile(info.id, HdPath(info.name))) return error;
    onHardDisk_[Index(info.id)] = true;
  }
  return std::nullopt;
}

std::optional<DataError> FileManager::OpenNormal() {
  for (const DataFileInfo& info : kDataFiles) {
    std::string hd = HdPath(info.name);
    // An empty CD directory names no directory at all, not the current one.
    std::string cd = options_.cdRomDataPath.empty() ? std::string() : CdPath(info.name);
    // The HD copy wins whenever it is readable; a file found in neither place ends the loop with
    // the error for its name.
    if (Readable(hd)) {
      if (auto error = MapFile(info.id, hd)) return error;
      onHardDisk_[Index(info.id)] = true;
    } else if (!cd.empty() && Readable(cd)) {
      if (auto error = MapFile(info.id, cd)) return error;
      onHardDisk_[Index(info.id)] = false;
    } else {
      return BothFromCdAndHdError(info.name);
    }
  }
  return std::nullopt;
}

// A file that opens but does not map is reported and left empty: every record of it
// then reads as absent.
std::optional<DataError> FileManager::MapFile(FileId file, const std::string& path) {
  std::string reason;
  // errno is cleared so the code read after a failure belongs to this open; only ENOMEM makes the
  // failure fatal.
  errno = 0;
  if (files_[Index(file)].OpenReadOnly(path, &reason)) return std::nullopt;
  int code = errno;
  log::Write(log::Category::Data, "%s", reason.c_str());
  if (code == ENOMEM) return OutOfMemoryError(path);
  Warn(MappedFileError(path, code));
  return std::nullopt;
}

std::optional<DataError> FileManager::CreateCache() {
  int units = options_.cacheSize;
  // With no cache, cache_ stays null and InPlace is true for every file.
  if (units == 0) return std::nullopt;
  uint64_t total = uint64_t(units) * kCacheBytesPerUnit;
  uint32_t descriptors = uint32_t(units) * kDescriptorsPerUnit;
  // A bad size is only a warning: start-up goes on with no cache.
  if (units < 0 || units > kMaxCacheSize || !DiskCache::CanHold(total, descriptors)) {
    Warn(CacheSizeError(units));
    return std::nullopt;
  }
  std::string path = HdPath(kCacheFileName);
  std::string reason;
  errno = 0;
  // Emptied first, so that nothing of an earlier run survives in the new file.
  bool opened =
      cacheFile_.OpenWritable(path, 0, &reason) && cacheFile_.OpenWritable(path, total, &reason);
  if (!opened) {
    int code = errno;
    log::Write(log::Category::Data, "%s", reason.c_str());
    // A failed open leaves no half-made cache; except on ENOMEM, start-up continues without one.
    cacheFile_.Close();
    if (code == ENOMEM) return OutOfMemoryError(path);
    Warn(CacheFileError(path, code));
    return std::nullopt;
  }
  // The DiskCache works directly on the mapped bytes, so cacheFile_ must outlive cache_.
  cache_ = std::make_unique<DiskCache>(cacheFile_.writable(), descriptors);
  return std::nullopt;
}

void FileManager::LoadPatches() {
  // Old patches are dropped first, so a failed load leaves none.
  patches_ = PatchTable();
  patchFile_.Close();
  if (!options_.useVerData) return;
  std::string reason;
  if (!patchFile_.OpenReadOnly(HdPath(kPatchFileName), &reason)) {
    log::Write(log::Category::Data, "no patches: %s", reason.c_str());
    return;
  }
  patches_ = PatchTable::Parse(patchFile_.bytes());
  log::Write(log::Category::Data, "%zu record patches, %zu table patches",
             patches_.recordPatchCount(), patches_.tablePatches().size());
}

std::optional<Entry> FileManager::FindPatch(FileId file, uint32_t block) const {
  if (!options_.useVerData) return std::nullopt;
  return patches_.Find(file, block);
}

// A 1,960-byte map0.mul with 196-byte records has 10; variable-record files count 0.
uint32_t FileManager::RecordCount(FileId file) const {
  int32_t size = InfoOf(file).recordSize;
  if (size <= 0) return 0;
  return uint32_t(std::min<uint64_t>(FileSize(file) / uint64_t(size), 0xFFFFFFFFu));
}

Bytes FileManager::GetRecord(FileId file, uint32_t record) {
  if (!IsValid(file)) return {};
  size_t recordSize = size_t(std::max(InfoOf(file).recordSize, 0));
  if (recordSize == 0) return {};
  if (auto patch = FindPatch(file, record)) {
    // A replacement shorter than a record cannot stand for one.
    return patch->bytes.size() >= recordSize ? patch->bytes.first(recordSize) : Bytes{};
  }
  // The view is read even when the cache will serve the bytes, because an empty result marks a
  // record past the end and keeps CachedRecord from reading outside the file.
  Bytes direct = FixedRecord(files_[Index(file)].bytes(), int32_t(recordSize), record);
  if (direct.empty() || InPlace(file)) return direct;
  return CachedRecord(file, record);
}

// Fixed records from the CD are cached a chunk of `grain` records at a time.
Bytes FileManager::CachedRecord(FileId file, uint32_t record) {
  const DataFileInfo& info = InfoOf(file);
  size_t recordSize = size_t(info.recordSize);
  // Example: staidx0.mul has grain 4096 and 12-byte records, so record 5000 lies in the chunk
  // keyed 4096, at byte 904*12 = 10848 of a 49152-byte chunk.
  uint32_t key = record - record % info.grain;
  size_t within = size_t(record - key) * recordSize;
  std::optional<MutableBytes> chunk = cache_->Find(Index(file), key);
  if (chunk) {
    ++stats_.hits;
  } else {
    ++stats_.misses;
    Bytes view = files_[Index(file)].bytes();
    uint64_t start = uint64_t(key) * recordSize;
    uint64_t chunkBytes = uint64_t(info.grain) * recordSize;
    // The whole chunk is reserved before copying, which may evict other chunks and end the life of
    // bytes returned earlier.
    chunk = CacheInsert(file, key, uint32_t(chunkBytes));
    if (!chunk) return {};
    // The last chunk of a file may run past its end: the rest reads as zeros.
    size_t available = size_t(std::min<uint64_t>(chunkBytes, view.size() - start));
    std::copy_n(view.begin() + ptrdiff_t(start), available, chunk->begin());
    std::fill(chunk->begin() + ptrdiff_t(available), chunk->end(), uint8_t(0));
  }
  // A held chunk too short for the record's place in it yields empty rather than bytes past its
  // end.
  if (within + recordSize > chunk->size()) return {};
  return chunk->subspan(within, recordSize);
}

std::optional<MutableBytes> FileManager::CacheInsert(FileId file, uint32_t key, uint32_t size) {
  std::optional<MutableBytes> chunk = cache_->Insert(Index(file), key, size);
  // Only the first failure records the stop error and tells the reporter; later failures just
  // return nullopt.
  if (!chunk && !stopError_) {
    stopError_ = CachingError();
    log::Write(log::Category::Data, "cache cannot hold %u bytes of file %u", size, Index(file));
    if (reporter_) reporter_->Stop(*stopError_);
  }
  return chunk;
}

Entry FileManager::GetEntry(FileId indexFile, FileId dataFile, uint32_t entry) {
  if (!IsValid(indexFile) || !IsValid(dataFile)) return {};
  // Patches are keyed by the data file and entry number, and replace the whole entry, extra
  // included.
  if (auto patch = FindPatch(dataFile, entry)) return *patch;
  std::optional<IndexRecord> record;
  // With both files in place the index record comes straight from its view; otherwise GetRecord
  // may serve it from a patch or the cache.
  if (InPlace(indexFile) && InPlace(dataFile)) {
    record = ParseIndexRecord(
        FixedRecord(files_[Index(indexFile)].bytes(), int32_t(kIndexRecordSize), entry));
  } else {
    record = ParseIndexRecord(GetRecord(indexFile, entry));
  }
  if (!record) return {};
  // extra is returned even when the entry has no bytes, as with a negative offset or a range
  // outside the data file.
  Entry result{{}, record->extra};
  Bytes data = files_[Index(dataFile)].bytes();
  if (record->offset < 0) return result;
  if (!LiesWithin(*record, data.size())) {
    log::Write(log::Category::Data, "%s entry %u lies outside its file",
               InfoOf(dataFile).name.data(), entry);
    return result;
  }
  result.bytes =
      InPlace(dataFile) ? EntryBytes(data, *record) : CachedEntry(dataFile, entry, *record);
  return result;
}

Bytes FileManager::CachedEntry(FileId dataFile, uint32_t entry, const IndexRecord& index) {
  // Insert refuses size 0, so empty entries never reach the cache.
  if (index.length == 0) return {};
  // Entries are cached one each, keyed by the entry number rather than by a chunk start.
  if (auto chunk = cache_->Find(Index(dataFile), entry)) {
    ++stats_.hits;
    return *chunk;
  }
  ++stats_.misses;
  std::optional<MutableBytes> chunk = CacheInsert(dataFile, entry, uint32_t(index.length));
  if (!chunk) return {};
  Bytes source = EntryBytes(files_[Index(dataFile)].bytes(), index);
  std::copy(source.begin(), source.end(), chunk->begin());
  return *chunk;
}

void FileManager::Invalidate(FileId file, uint32_t record) {
  // Files on the HD and runs without a cache never put anything in the cache.
  if (!IsValid(file) || !cache_ || onHardDisk(file)) return;
  uint32_t key = record - record % InfoOf(file).grain;
  cache_->Invalidate(Index(file), key);
}

void FileManager::CloseAll() {
  patches_ = PatchTable();
  patchFile_.Close();
  for (platform::MappedFile& file : files_) file.Close();
  onHardDisk_.fill(false);
  // The cache is destroyed before its file is flushed and unmapped, because it points into that
  // mapping.
  cache_.reset();
  cacheFile_.Flush();
  cacheFile_.Close();
  open_ = false;
}

bool FileManager::Remap(FileId file, const std::string& path) {
  files_[Index(file)].Close();
  // An out-of-memory failure is shown as a warning here; other failures were already warned inside
  // MapFile, and the result then comes from isOpen.
  if (auto error = MapFile(file, path)) {
    Warn(*error);
    return false;
  }
  return files_[Index(file)].isOpen();
}

}  // namespace kv::data
