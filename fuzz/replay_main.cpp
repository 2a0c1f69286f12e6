// Without libFuzzer, a fuzz target replays every file of its corpus directory once,
// so the committed corpus and crash fixtures stay regression tests in every build.
// KV_FUZZ_REPEAT=N replays the corpus N times, for profiling a target's runs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::vector<uint8_t>> ReadCorpus(int argc, char** argv) {
  std::vector<std::vector<uint8_t>> inputs;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    if (!std::filesystem::is_directory(argv[i], ec)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i], ec)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  const char* repeatText = std::getenv("KV_FUZZ_REPEAT");
  const int repeat = repeatText ? std::max(1, std::atoi(repeatText)) : 1;
  const std::vector<std::vector<uint8_t>> inputs = ReadCorpus(argc, argv);
  for (int round = 0; round < repeat; ++round) {
    for (const std::vector<uint8_t>& bytes : inputs)
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  // An empty input is always a valid case.
  LLVMFuzzerTestOneInput(nullptr, 0);
  std::printf("replayed %zu inputs\n", inputs.size() * size_t(repeat) + 1);
  return 0;
}
