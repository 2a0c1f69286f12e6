/*
 * Collects numbered entries and their bytes in memory and writes them out as a pair of files. Put
 * appends a blob and points its entry at it; Alias copies another entry's record, so both index
 * records share one blob's bytes in the data file. Write lays the blobs out in order, computes
 * each offset, and emits 12-byte little-endian index records (offset, length, extra), with a fixed
 * record for entries never put.
 */
#include "indexed_file.h"

#include <stdexcept>
#include <string_view>

#include "common/bytes.h"
#include "platform/files.h"

namespace kv::artgen {

void IndexedFile::Put(size_t entry, std::vector<uint8_t> bytes, int32_t extra) {
  if (entry >= entries_.size()) throw std::out_of_range("entry beyond the index");
  // The blob index is the position the new bytes take in blobs_, so it is recorded before the
  // push.
  entries_[entry].blob = int32_t(blobs_.size());
  entries_[entry].extra = extra;
  blobs_.push_back(std::move(bytes));
}

void IndexedFile::Alias(size_t entry, size_t source) {
  if (entry >= entries_.size() || !Has(source)) throw std::out_of_range("bad alias");
  entries_[entry] = entries_[source];
}

void IndexedFile::Write(const std::string& dir, const std::string& indexName,
                        const std::string& dataName) const {
  std::vector<uint32_t> offsets(blobs_.size());
  size_t total = 0;
  for (size_t i = 0; i < blobs_.size(); ++i) {
    offsets[i] = uint32_t(total);
    total += blobs_[i].size();
  }
  // The data file is limited to 0x7FFFFFFF bytes; going over throws before anything is written.
  if (total > 0x7FFFFFFFu) throw std::runtime_error(dataName + " would exceed 2 GiB");
  std::vector<uint8_t> data;
  data.reserve(total);
  for (const auto& b : blobs_) data.insert(data.end(), b.begin(), b.end());

  std::vector<uint8_t> index(entries_.size() * 12);
  for (size_t i = 0; i < entries_.size(); ++i) {
    uint8_t* rec = index.data() + i * 12;
    const Entry& e = entries_[i];
    if (e.blob < 0) {
      // An absent entry gets offset 0xFFFFFFFF with zero length and extra.
      StoreLE32(rec, 0xFFFFFFFFu);
      StoreLE32(rec + 4, 0);
      StoreLE32(rec + 8, 0);
      continue;
    }
    StoreLE32(rec, offsets[size_t(e.blob)]);
    StoreLE32(rec + 4, uint32_t(blobs_[size_t(e.blob)].size()));
    StoreLE32(rec + 8, uint32_t(e.extra));
  }
  // The data file is written before the index; a throw on the data leaves the index unwritten.
  WriteOutputFile(dir, dataName, data);
  WriteOutputFile(dir, indexName, index);
}

void WriteOutputFile(const std::string& dir, const std::string& name,
                     const std::vector<uint8_t>& bytes) {
  std::string path = platform::JoinPath(dir, name);
  std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!platform::WriteFileAtomically(path, view)) throw std::runtime_error("cannot write " + path);
}

}  // namespace kv::artgen
