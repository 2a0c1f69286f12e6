#pragma once
// The line and key/value structure shared by the reader and the writer.
#include <cstddef>
#include <string_view>
#include <vector>

namespace kv::config {

// Longer lines are skipped whole (by the reader and the writer alike): a cut value
// would silently be a different value.
inline constexpr size_t kMaxLineLength = 255;

struct LineSpan {
  size_t begin = 0;  // first character
  size_t end = 0;    // one past the last character, before the line end
  size_t next = 0;   // one past the line end
  size_t length() const { return end - begin; }
};

// Lines end in CR, LF, CR LF or LF CR; two equal line-end characters enclose an
// empty line. A last line without a line end counts.
std::vector<LineSpan> SplitLines(std::string_view text);

struct KeyValue {
  std::string_view key;    // empty when the line has none
  std::string_view value;  // empty when the line has none
};

// The key is the first run of characters other than blank, tab, CR, LF, form feed and
// "="; the value starts right after the character that ended the key, skips leading
// tabs and form feeds, and runs to the next tab or form feed (blanks belong to it).
KeyValue SplitKeyValue(std::string_view line);

}  // namespace kv::config
