// GetEntry straight from a mapped file, as a cache hit and as a cache miss.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/file_manager.h"

namespace kv::data {
namespace {

constexpr uint32_t kEntries = 4096;
constexpr uint32_t kEntryBytes = 1024;

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// An install whose art files hold 4096 entries of 1 KiB, on the HD or on the "CD".
class BenchInstall {
 public:
  explicit BenchInstall(bool artOnCd) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvbenchXXXXXX").string();
    if (::mkdtemp(pattern.data())) root_ = pattern;
    std::filesystem::create_directories(root_ + "/hd");
    std::filesystem::create_directories(root_ + "/cd");
    std::vector<uint8_t> index(kEntries * kIndexRecordSize);
    std::vector<uint8_t> art(size_t(kEntries) * kEntryBytes);
    for (uint32_t e = 0; e < kEntries; ++e) {
      StoreLE32(&index[e * 12], e * kEntryBytes);
      StoreLE32(&index[e * 12 + 4], kEntryBytes);
      StoreLE32(&index[e * 12 + 8], e);
      art[size_t(e) * kEntryBytes] = uint8_t(e);
    }
    for (const DataFileInfo& info : kDataFiles) {
      bool onCd = artOnCd && (info.id == FileId::ArtIdx || info.id == FileId::Art);
      std::string path = root_ + (onCd ? "/cd/" : "/hd/") + std::string(info.name);
      if (info.id == FileId::ArtIdx)
        WriteFile(path, index);
      else if (info.id == FileId::Art)
        WriteFile(path, art);
      else
        WriteFile(path, {});
    }
  }
  ~BenchInstall() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  DataOptions Options(int cacheSize) const {
    DataOptions options;
    options.installDir = root_ + "/hd";
    options.cdRomDataPath = root_ + "/cd";
    options.cacheSize = cacheSize;
    return options;
  }

 private:
  std::string root_;
};

// Walks `span` entries round and round; the sum keeps the reads from being dropped.
void WalkEntries(benchmark::State& state, FileManager& files, uint32_t span) {
  uint32_t entry = 0;
  uint64_t sum = 0;
  for (auto _ : state) {
    sum += files.GetEntry(FileId::ArtIdx, FileId::Art, entry).bytes[0];
    entry = (entry + 1) % span;
  }
  benchmark::DoNotOptimize(sum);
  state.counters["misses"] = double(files.cacheStats().misses);
}

void BM_GetEntryDirect(benchmark::State& state) {
  BenchInstall install(false);
  FileManager files(install.Options(0));
  if (files.OpenAll()) return state.SkipWithError("cannot open the install");
  WalkEntries(state, files, kEntries);
}
BENCHMARK(BM_GetEntryDirect);

void BM_GetEntryCacheHit(benchmark::State& state) {
  BenchInstall install(true);
  FileManager files(install.Options(1));
  if (files.OpenAll()) return state.SkipWithError("cannot open the install");
  for (uint32_t e = 0; e < 64; ++e) files.GetEntry(FileId::ArtIdx, FileId::Art, e);
  WalkEntries(state, files, 64);
}
BENCHMARK(BM_GetEntryCacheHit);

// 4 MiB of entries walked in order through a cache of about 0.9 MB: every entry has
// been evicted by the time it comes round again.
void BM_GetEntryCacheMiss(benchmark::State& state) {
  BenchInstall install(true);
  FileManager files(install.Options(1));
  if (files.OpenAll()) return state.SkipWithError("cannot open the install");
  WalkEntries(state, files, kEntries);
}
BENCHMARK(BM_GetEntryCacheMiss);

}  // namespace
}  // namespace kv::data
