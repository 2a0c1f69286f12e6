// Patch file, index records and the disk cache fed from one input: two u16 lengths,
// then the patch file, the index file and the data file. The cache is made once (its
// chain table takes longer to make than most inputs) and cleared before every input;
// its lists and chains are checked after every insertion.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/disk_cache.h"
#include "data/index_record.h"
#include "data/patches.h"

using namespace kv;
using namespace kv::data;

namespace {

uint32_t Touch(Bytes bytes) {
  uint32_t sum = 0;
  for (uint8_t b : bytes) sum += b;
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  Reader reader(Bytes(input, size), Endian::Little);
  size_t patchBytes = reader.U16();
  size_t indexBytes = reader.U16();
  Bytes patchFile = reader.Span(std::min(patchBytes, reader.remaining()));
  Bytes index = reader.Span(std::min(indexBytes, reader.remaining()));
  Bytes data = reader.rest();

  volatile uint32_t sink = 0;
  PatchTable patches = PatchTable::Parse(patchFile);
  for (const TablePatch& patch : patches.tablePatches()) sink = sink + Touch(patch.bytes);
  for (uint32_t block = 0; block < 64; ++block) {
    if (auto hit = patches.Find(FileId::Art, block)) sink = sink + Touch(hit->bytes);
  }

  static std::vector<uint8_t> area((16 + 1) * DiskCache::kRecordBytes + 512);
  static DiskCache cache(area, 16);
  std::fill(area.begin(), area.end(), 0);
  cache.Clear();
  for (uint32_t entry = 0; entry <= index.size() / kIndexRecordSize; ++entry) {
    std::optional<IndexRecord> record =
        ParseIndexRecord(FixedRecord(index, int32_t(kIndexRecordSize), entry));
    if (!record) continue;
    Bytes bytes = EntryBytes(data, *record);
    sink = sink + Touch(bytes);
    if (bytes.empty() || cache.Find(4, entry % 8)) continue;
    if (auto chunk = cache.Insert(4, entry % 8, uint32_t(bytes.size()))) {
      std::copy(bytes.begin(), bytes.end(), chunk->begin());
    }
    if (!cache.Consistent()) std::abort();
  }
  return 0;
}
