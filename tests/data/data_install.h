/*
 * Builds throwaway installs for data-file manager tests. SyntheticInstall makes a scratch root
 * with hd and cd subdirectories, writes an empty copy of every file in kDataFiles into hd, and
 * deletes the whole tree when it goes out of scope. Tests then overwrite, move to cd, remove or
 * read back single table files by FileId. IndexBytes and PatchFileBytes encode index records and
 * patch files as little-endian byte images, and RecordingReporter keeps each warning and stop so
 * tests can inspect them.
 */
#pragma once
// Tiny synthetic installs for the data-file manager: an HD and a CD directory in a
// scratch directory, every table file present (empty unless a test fills it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "data/data_files_table.h"
#include "data/data_messages.h"
#include "data/index_record.h"

namespace kv::data::testing {

using ByteVector = std::vector<uint8_t>;

// Each record takes 12 bytes: offset, length and extra as little-endian 32-bit words. Negative
// fields are stored as their two's-complement bit pattern, so an offset of -1 writes four 0xFF
// bytes.
inline ByteVector IndexBytes(const std::vector<IndexRecord>& records) {
  ByteVector bytes(records.size() * kIndexRecordSize);
  for (size_t i = 0; i < records.size(); ++i) {
    StoreLE32(&bytes[i * 12], uint32_t(records[i].offset));
    StoreLE32(&bytes[i * 12 + 4], uint32_t(records[i].length));
    StoreLE32(&bytes[i * 12 + 8], uint32_t(records[i].extra));
  }
  return bytes;
}

// One patch-file entry; extra defaults to 0 and is stored as its 32-bit pattern.
struct PatchSpec {
  uint32_t file;
  uint32_t block;
  ByteVector bytes;
  int32_t extra = 0;
};

// A patch file whose replacement bytes follow the entry table, in entry order.
inline ByteVector PatchFileBytes(const std::vector<PatchSpec>& patches) {
  // Layout is a 4-byte entry count, then 20 bytes per entry (file, block, data offset, length,
  // extra), then the data. Each offset is the vector size when its entry is written, which is
  // where its bytes are about to be appended. For example, two patches of 3 and 5 bytes get
  // offsets 44 (4 + 2 * 20) and 47.
  ByteVector bytes(4 + 20 * patches.size());
  StoreLE32(bytes.data(), uint32_t(patches.size()));
  for (size_t i = 0; i < patches.size(); ++i) {
    uint8_t* entry = &bytes[4 + 20 * i];
    StoreLE32(entry, patches[i].file);
    StoreLE32(entry + 4, patches[i].block);
    StoreLE32(entry + 8, uint32_t(bytes.size()));
    StoreLE32(entry + 12, uint32_t(patches[i].bytes.size()));
    StoreLE32(entry + 16, uint32_t(patches[i].extra));
    bytes.insert(bytes.end(), patches[i].bytes.begin(), patches[i].bytes.end());
  }
  return bytes;
}

class SyntheticInstall {
 public:
  // mkdtemp rewrites the XXXXXX in place, so root_ is set only when it succeeds. The destructor
  // skips removal while root_ is empty.
  SyntheticInstall() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvdataXXXXXX").string();
    if (::mkdtemp(pattern.data())) root_ = pattern;
    std::filesystem::create_directories(hd());
    std::filesystem::create_directories(cd());
    // An empty file for every known table lets OpenAll find all of them unless a test removes or
    // moves one.
    for (const DataFileInfo& info : kDataFiles) Write(info.id, {});
  }
  ~SyntheticInstall() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  SyntheticInstall(const SyntheticInstall&) = delete;
  SyntheticInstall& operator=(const SyntheticInstall&) = delete;

  std::string hd() const { return root_ + "/hd"; }
  std::string cd() const { return root_ + "/cd"; }
  std::string HdFile(std::string_view name) const { return hd() + "/" + std::string(name); }
  std::string CdFile(std::string_view name) const { return cd() + "/" + std::string(name); }

  // Writes a table file into the HD directory.
  void Write(FileId file, const ByteVector& bytes) { WriteTo(HdFile(InfoOf(file).name), bytes); }
  void WritePatches(const std::vector<PatchSpec>& patches) {
    WriteTo(HdFile(kPatchFileName), PatchFileBytes(patches));
  }
  // Moves a table file from the HD directory to the CD directory.
  void MoveToCd(FileId file) {
    // Throws on failure because no error_code is passed.
    std::filesystem::rename(HdFile(InfoOf(file).name), CdFile(InfoOf(file).name));
  }
  void Remove(FileId file) { std::filesystem::remove(HdFile(InfoOf(file).name)); }
  ByteVector ReadHd(FileId file) const {
    std::ifstream in(HdFile(InfoOf(file).name), std::ios::binary);
    // Reads every byte of the hd copy, which is how tests check what WriteEntry left on disk.
    return ByteVector(std::istreambuf_iterator<char>(in), {});
  }

  static void WriteTo(const std::string& path, const ByteVector& bytes) {
    // trunc drops the previous content, so a shorter write leaves no old tail behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

 private:
  std::string root_;
};

// Appends each Warn and each Stop to its own vector, in call order.
class RecordingReporter : public DataReporter {
 public:
  void Warn(const DataError& error) override { warnings.push_back(error); }
  void Stop(const DataError& error) override { stops.push_back(error); }
  std::vector<DataError> warnings;
  std::vector<DataError> stops;
};

inline ByteVector Filled(size_t size, uint8_t value) { return ByteVector(size, value); }
inline ByteVector ToVector(kv::Bytes span) { return ByteVector(span.begin(), span.end()); }

}  // namespace kv::data::testing
