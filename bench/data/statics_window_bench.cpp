// Loading the statics of the 6 x 6 block window around the demo town, as the statics
// loader does on its first call: straight from the mapped files, and from the CD
// through the disk cache (all hits after the first pass).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/file_manager.h"
#include "data/statics_reader.h"
#include "demo_ids.h"
#include "generate.h"

namespace kv::data {
namespace {

// A generated demo install, once as it is written (everything on the HD) and once
// with its statics pair moved to a CD directory.
class DemoInstalls {
 public:
  DemoInstalls() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvstaticsXXXXXX").string();
    if (::mkdtemp(pattern.data())) root_ = pattern;
    std::string error;
    ok_ = demo::GenerateInstall(hd(), 1, &error);
    std::filesystem::create_directories(root_ + "/split/hd");
    std::filesystem::create_directories(cd());
    for (const auto& file : std::filesystem::directory_iterator(hd())) {
      std::string name = file.path().filename().string();
      bool statics = name == "staidx0.mul" || name == "statics0.mul";
      std::filesystem::create_hard_link(file.path(), (statics ? cd() : splitHd()) + "/" + name);
    }
  }
  ~DemoInstalls() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  bool ok() const { return ok_; }
  std::string hd() const { return root_ + "/demo"; }
  std::string splitHd() const { return root_ + "/split/hd"; }
  std::string cd() const { return root_ + "/split/cd"; }

 private:
  std::string root_;
  bool ok_ = false;
};

const DemoInstalls& Installs() {
  static const DemoInstalls installs;
  return installs;
}

size_t LoadWindow(FileManager& files) {
  const int firstX = (demo::kPlayerStart.x - 18) >> 3, firstY = (demo::kPlayerStart.y - 18) >> 3;
  size_t statics = 0;
  for (int bx = firstX; bx < firstX + 6; ++bx) {
    for (int by = firstY; by < firstY + 6; ++by) statics += ReadStaticsBlock(files, bx, by).size();
  }
  return statics;
}

void RunWindow(benchmark::State& state, const DataOptions& options) {
  if (!Installs().ok()) {
    state.SkipWithError("the demo install could not be generated");
    return;
  }
  FileManager files(options);
  if (files.OpenAll()) {
    state.SkipWithError("the demo install does not open");
    return;
  }
  files.LoadPatches();
  size_t statics = 0;
  for (auto _ : state) {
    statics = LoadWindow(files);
    benchmark::DoNotOptimize(statics);
  }
  state.counters["statics"] = double(statics);
}

void BM_StaticsWindowFromHardDisk(benchmark::State& state) {
  DataOptions options;
  options.installDir = Installs().hd();
  RunWindow(state, options);
}
BENCHMARK(BM_StaticsWindowFromHardDisk);

void BM_StaticsWindowThroughCache(benchmark::State& state) {
  DataOptions options;
  options.installDir = Installs().splitHd();
  options.cdRomDataPath = Installs().cd();
  options.cacheSize = 8;
  RunWindow(state, options);
}
BENCHMARK(BM_StaticsWindowThroughCache);

}  // namespace
}  // namespace kv::data
