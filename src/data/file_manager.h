#pragma once
// The data-file manager: every row of the data-file table mapped read-only, from the
// installation directory or else from the CD directory; the patch file that
// overrides single records; and the disk cache that holds copies of what is read
// from the CD. Readers ask it for records and entries; none opens these files.
//
// Returned bytes point into mapped views or into the cache's data area: they stay
// valid until the next call that may evict from the cache (any GetRecord, GetEntry,
// Invalidate or WriteEntry), so callers decode or copy them at once.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "common/bytes.h"
#include "data/data_files_table.h"
#include "data/data_messages.h"
#include "data/index_record.h"
#include "data/patches.h"
#include "platform/mapped_file.h"

namespace kv::data {

class DiskCache;

struct DataOptions {
  // The HD directory; "verdata.mul" and "cache.kv" live here.
  std::string installDir;
  // `CdRomDataPath`: where a file is looked for when it is not in the HD directory.
  std::string cdRomDataPath;
  // `CacheSize`, in millions of bytes. 0 means no disk cache: every file is used in
  // place wherever it was opened.
  int cacheSize = 0;
  // `HdUsage` "max": every file must open from the HD directory; no cache.
  bool hdUsageMax = false;
  // `UseVerData`: apply the patch file.
  bool useVerData = true;
  // `OrderCacheOnStartup`: accepted for the configuration's sake; the cache starts
  // empty at every start, so there is nothing to order.
  bool orderCacheOnStartup = false;
};

struct CacheStats {
  uint64_t hits = 0;
  uint64_t misses = 0;
};

class FileManager {
 public:
  // `reporter` (may be null: log only) hears the boxes that do not stop start-up and
  // the caching error during play.
  explicit FileManager(DataOptions options, DataReporter* reporter = nullptr);
  ~FileManager();
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  // Creates the disk cache (unless there is none) and opens every row of the table.
  // On failure nothing stays open and the error is the box to show before exiting
  // with status 1.
  std::optional<DataError> OpenAll();
  // Reads "verdata.mul" from the HD directory when `useVerData` is on. A missing or
  // unreadable patch file means no patches.
  void LoadPatches();

  // Record `record` of a fixed-record file or an index file (its record size long),
  // patched or cached as needed; empty when absent or past the end of the file.
  Bytes GetRecord(FileId file, uint32_t record);
  // Entry `entry` of the indexed pair (indexFile, dataFile = indexFile + 1).
  Entry GetEntry(FileId indexFile, FileId dataFile, uint32_t entry);
  // Forgets the cached chunk that holds `record` of `file`.
  void Invalidate(FileId file, uint32_t record);
  // Replaces an entry of an installed index/data pair on disk: empty `data` removes
  // it, longer data is appended to the data file, shorter or equal data overwrites
  // the old bytes in place. Does nothing on disk unless both files are on the HD.
  std::optional<DataError> WriteEntry(FileId indexFile, FileId dataFile, uint32_t entry,
                                      int32_t extra, Bytes data);
  // Frees the patches and the cache and unmaps every file (the cache is flushed).
  void CloseAll();

  // The groups of the in-memory tables that the patch file replaces, in file order
  // (a later group replaces an earlier one). Valid until CloseAll.
  std::span<const TablePatch> TablePatches() const { return patches_.tablePatches(); }
  std::vector<TablePatch> TablePatchesOf(TableKind kind) const {
    return patches_.TablePatchesOf(kind);
  }

  bool isOpen() const { return open_; }
  bool onHardDisk(FileId file) const { return onHardDisk_[Index(file)]; }
  bool hasCache() const { return cache_ != nullptr; }
  uint64_t FileSize(FileId file) const { return files_[Index(file)].size(); }
  // Number of records in a fixed-record or index file.
  uint32_t RecordCount(FileId file) const;
  const CacheStats& cacheStats() const { return stats_; }
  // Set once the cache could not make room (the caching error); the client stops.
  const std::optional<DataError>& stopError() const { return stopError_; }
  const DataOptions& options() const { return options_; }

 private:
  // Removes what killed updates of the files on the hard disk left behind.
  void RemoveStaleTemporaries() const;
  std::string HdPath(std::string_view name) const;
  std::string CdPath(std::string_view name) const;
  std::optional<DataError> CreateCache();
  std::optional<DataError> OpenMaxInstall();
  std::optional<DataError> OpenNormal();
  std::optional<DataError> MapFile(FileId file, const std::string& path);
  bool InPlace(FileId file) const { return onHardDisk_[Index(file)] || !cache_; }
  std::optional<Entry> FindPatch(FileId file, uint32_t block) const;
  Bytes CachedRecord(FileId file, uint32_t record);
  Bytes CachedEntry(FileId dataFile, uint32_t entry, const IndexRecord& index);
  std::optional<MutableBytes> CacheInsert(FileId file, uint32_t key, uint32_t size);
  void Warn(const DataError& error);
  bool Remap(FileId file, const std::string& path);

  DataOptions options_;
  DataReporter* reporter_;
  bool open_ = false;
  std::array<platform::MappedFile, kDataFileCount> files_;
  std::array<bool, kDataFileCount> onHardDisk_{};
  platform::MappedFile patchFile_;
  PatchTable patches_;
  platform::MappedFile cacheFile_;
  std::unique_ptr<DiskCache> cache_;
  CacheStats stats_;
  std::optional<DataError> stopError_;
};

}  // namespace kv::data
