// "kv.cfg" as a user or another program may have left it: read at start-up, then one
// key written back into it. The input's first line is the key and value to write
// ("key=value"); the rest is the file. A write that succeeds must read back as
// written, change no other key, and leave the file readable.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "config/config.h"
#include "config/config_lines.h"
#include "config/value_types.h"

namespace {

using namespace kv::config;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return lower;
}

// The value of the last readable line of every key in `text`, as the reader would see
// them, by key in lower case: one pass, so checking every key stays linear.
std::map<std::string, std::string_view> LastValues(std::string_view text) {
  std::map<std::string, std::string_view> values;
  for (const LineSpan& line : SplitLines(text)) {
    if (line.length() > kMaxLineLength) continue;
    KeyValue parsed = SplitKeyValue(text.substr(line.begin, line.length()));
    values[Lower(parsed.key)] = parsed.value;
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = std::min(input.find('\n'), input.size());
  const std::string_view request = input.substr(0, lineEnd);
  const std::string_view file = input.substr(std::min(lineEnd + 1, input.size()));
  const size_t equals = std::min(request.find('='), request.size());
  const std::string_view key = request.substr(0, equals);
  const std::string_view value = request.substr(std::min(equals + 1, request.size()));

  Config config("/nonexistent-kv-install/");
  config.ReadConfigText(file, true);
  const std::optional<std::string> written = Config::RewriteConfigValue(file, key, value);
  if (!written) return 0;
  const auto before = LastValues(file);
  const auto after = LastValues(*written);
  const std::string writtenKey = Lower(key);
  const auto readBack = after.find(writtenKey);
  if (readBack == after.end() || readBack->second != value) std::abort();
  // Every other key keeps the value it had.
  for (const auto& [other, had] : before) {
    if (other == writtenKey) continue;
    const auto now = after.find(other);
    if (now == after.end() || now->second != had) std::abort();
  }
  Config again("/nonexistent-kv-install/");
  again.ReadConfigText(*written, true);
  return 0;
}
