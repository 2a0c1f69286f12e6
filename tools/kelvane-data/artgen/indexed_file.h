#pragma once
// An index/data pair being built: 12-byte index records (offset, length, extra) and
// the entries' bytes laid one after another. Entries never put stay absent (-1).
#include <cstdint>
#include <string>
#include <vector>

namespace kv::artgen {

class IndexedFile {
 public:
  explicit IndexedFile(size_t entryCount) : entries_(entryCount) {}

  size_t Count() const { return entries_.size(); }
  void Put(size_t entry, std::vector<uint8_t> bytes, int32_t extra = 0);
  // The entry shares the bytes and extra of `source`, which must already be put.
  void Alias(size_t entry, size_t source);
  bool Has(size_t entry) const { return entry < entries_.size() && entries_[entry].blob >= 0; }
  const std::vector<uint8_t>& Get(size_t entry) const {
    return blobs_[size_t(entries_[entry].blob)];
  }
  int32_t Extra(size_t entry) const { return entries_[entry].extra; }

  // Writes "<dir>/<indexName>" and "<dir>/<dataName>"; throws std::runtime_error on
  // failure.
  void Write(const std::string& dir, const std::string& indexName,
             const std::string& dataName) const;

 private:
  struct Entry {
    int32_t blob = -1;
    int32_t extra = 0;
  };
  std::vector<Entry> entries_;
  std::vector<std::vector<uint8_t>> blobs_;
};

// Writes a whole file; throws std::runtime_error on failure.
void WriteOutputFile(const std::string& dir, const std::string& name,
                     const std::vector<uint8_t>& bytes);

}  // namespace kv::artgen
