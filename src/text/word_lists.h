#pragma once
// The user's word lists: "ignore.lst" (30-byte names, each with a little-endian u32)
// and "kvobscene.lst" (UTF-16 little-endian words, one a line, every unit stored plus 13).
// Lists grow as needed; a broken file gives what could be read of it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"

namespace kv::text {

inline constexpr size_t kIgnoreNameBytes = 30;
inline constexpr size_t kMaxObsceneUnits = 29;

struct IgnoredName {
  std::string name;  // up to the first NUL of its 30 bytes
  uint32_t value = 0;
  bool operator==(const IgnoredName&) const = default;
};

// A trailing partial record is ignored.
std::vector<IgnoredName> ParseIgnoreList(Bytes file);
std::vector<uint8_t> WriteIgnoreList(std::span<const IgnoredName> names);

// Empty lines are skipped; a longer word is cut to kMaxObsceneUnits units.
std::vector<std::u16string> ParseObscenityList(Bytes file);
std::vector<uint8_t> WriteObscenityList(std::span<const std::u16string> words);

struct WordLists {
  std::vector<IgnoredName> ignored;
  std::vector<std::u16string> obscene;

  // A missing file leaves its list empty.
  void LoadWordLists(const std::string& installDir);
  // Both files replaced whole; false when either could not be written.
  bool SaveWordLists(const std::string& installDir) const;
  // Names compare without regard to case.
  bool IsIgnored(std::string_view name) const;
};

}  // namespace kv::text
