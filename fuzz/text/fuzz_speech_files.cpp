// The speech side files as a damaged or hostile install may hold them. The first byte
// picks the reader: 0 "macros.txt", 1 "ignore.lst", 2 "kvobscene.lst"; the rest is the
// file. What is read must obey the limits and read back the same once written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "config/macro_file.h"
#include "text/word_lists.h"

namespace {

const kv::config::KeyNames& FuzzKeys() {
  static const kv::config::KeyNames keys = [] {
    kv::config::KeyNames names;
    names.Parse("Unknown\nEsc\n1\n2\nQ\nNum 7\nF1\nF2\nF12\n");
    return names;
  }();
  return keys;
}

void CheckMacros(std::string_view file) {
  const auto macros = kv::config::ParseMacros(file, FuzzKeys());
  for (const auto& macro : macros) {
    if (macro.actions.size() > kv::config::kMaxMacroActions) std::abort();
  }
  const std::string written = kv::config::WriteMacros(macros, FuzzKeys());
  if (kv::config::ParseMacros(written, FuzzKeys()) != macros) std::abort();
  for (const auto& macro : macros) {
    (void)kv::config::FindMacro(macros, macro.virtualKey, macro.ctrl, macro.alt, macro.shift);
  }
}

void CheckIgnoreList(std::span<const uint8_t> file) {
  const auto names = kv::text::ParseIgnoreList(file);
  if (names.size() != file.size() / 34) std::abort();
  for (const auto& entry : names) {
    if (entry.name.size() > kv::text::kIgnoreNameBytes) std::abort();
  }
  if (kv::text::ParseIgnoreList(kv::text::WriteIgnoreList(names)) != names) std::abort();
}

void CheckObscenityList(std::span<const uint8_t> file) {
  const auto words = kv::text::ParseObscenityList(file);
  for (const auto& word : words) {
    if (word.empty() || word.size() > kv::text::kMaxObsceneUnits) std::abort();
  }
  if (kv::text::ParseObscenityList(kv::text::WriteObscenityList(words)) != words) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> file(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      CheckMacros(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
      break;
    case 1:
      CheckIgnoreList(file);
      break;
    default:
      CheckObscenityList(file);
      break;
  }
  return 0;
}
