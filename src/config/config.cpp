#include "config/config.h"

#include <optional>
#include <vector>

#include "config/config_lines.h"
#include "platform/files.h"

namespace kv::config {
namespace {

// Configuration files are small text files. Anything else, which `LoginServerFile` can
// name (a device, a pipe, a data file), is not read: it could block or never end.
constexpr size_t kMaxFileBytes = 1 << 20;

std::optional<std::string> ReadText(const std::string& path) {
  if (!kv::platform::FileExists(path)) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = kv::platform::ReadWholeFile(path, kMaxFileBytes);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// The last readable line of `key`: a later line overrides an earlier one on reading,
// so only replacing the last keeps the written value in force.
std::optional<LineSpan> FindLastLineOf(std::string_view text, std::string_view key) {
  std::optional<LineSpan> found;
  for (const LineSpan& line : SplitLines(text)) {
    if (line.length() > kMaxLineLength) continue;
    KeyValue parsed = SplitKeyValue(text.substr(line.begin, line.length()));
    if (EqualsIgnoreCase(parsed.key, key)) found = line;
  }
  return found;
}

// A value with a line end, NUL, tab or form feed, or a line over the limit, would
// read back as something else.
bool ReadsBackAs(std::string_view line, std::string_view key, std::string_view value) {
  if (line.size() > kMaxLineLength || line.find_first_of("\r\n") != std::string_view::npos) {
    return false;
  }
  KeyValue parsed = SplitKeyValue(line);
  return parsed.key == key && parsed.value == value;
}

}  // namespace

Config::Config(std::string installDir) : installDir_(std::move(installDir)) {}

void Config::ReadAll() {
  ReadConfigFile(std::string(kMainFileName), true);
  const std::string& loginFile = settings_.loginServerFile;
  ReadConfigFile(loginFile.empty() ? std::string(kDefaultLoginFileName) : loginFile, false);
}

void Config::ReadConfigFile(const std::string& name, bool isMainFile) {
  std::optional<std::string> text = ReadText(installDir_ + name);
  if (text) ReadConfigText(*text, isMainFile);
}

void Config::ReadConfigText(std::string_view text, bool isMainFile) {
  for (const LineSpan& line : SplitLines(text)) {
    if (line.length() > kMaxLineLength) continue;
    KeyValue parsed = SplitKeyValue(text.substr(line.begin, line.length()));
    ApplyConfigValue(parsed.key, parsed.value, isMainFile);
  }
}

void Config::ApplyConfigValue(std::string_view key, std::string_view value, bool isMainFile) {
  if (key.empty() || value.empty()) return;
  const KeyEntry* entry = FindKey(key);
  if (!entry) return;
  ApplyContext context{settings_, readState_, isMainFile};
  entry->apply(context, value);
}

bool Config::WriteConfigValue(std::string_view key, std::string_view value) {
  const std::string path = installDir_ + std::string(kMainFileName);
  std::optional<std::string> text = ReadText(path);
  if (!text) return false;
  std::optional<std::string> out = RewriteConfigValue(*text, key, value);
  return out && kv::platform::WriteFileAtomically(path, *out);
}

std::optional<std::string> Config::RewriteConfigValue(std::string_view text, std::string_view key,
                                                      std::string_view value) {
  const KeyEntry* entry = FindKey(key);
  const std::string_view name = entry ? entry->name : key;
  const std::string newLine = std::string(name) + "=" + std::string(value);
  if (name.empty() || !ReadsBackAs(newLine, name, value)) return std::nullopt;

  std::string out;
  if (std::optional<LineSpan> line = FindLastLineOf(text, key)) {
    out.reserve(text.size() + newLine.size() + 2);
    out.append(text, 0, line->begin);
    out += newLine;
    out += "\r\n";
    out.append(text, line->next);
  } else {
    out = text;
    // Without this the new key would be glued onto the value of the last line.
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += '\n';
    out += newLine;
    out += '\n';
  }
  return out;
}

}  // namespace kv::config
