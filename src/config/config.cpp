#include "config/config.h"

#include <optional>
#include <vector>

#include "config/config_lines.h"
#include "config/option_tables.h"
#include "platform/files.h"

namespace kv::config {
namespace {

// Configuration files are small text files. Anything else, which `LoginServerFile` can
// name (a device, a pipe, a data file), is not read: it could block or never end.
constexpr size_t kMaxFileBytes = 1 << 20;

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

std::optional<std::string> Config::ReadText(const std::string& name) {
  using kv::platform::FileReadStatus;
  kv::platform::RegularFileRead read =
      kv::platform::ReadRegularFile(installDir_ + name, kMaxFileBytes);
  switch (read.status) {
    case FileReadStatus::Ok:
      return std::string(read.bytes.begin(), read.bytes.end());
    case FileReadStatus::NotRegular:
      Report(name + " is not a regular file; it was not read.");
      break;
    case FileReadStatus::TooLarge:
      Report(name + " is larger than 1 MiB; it was not read.");
      break;
    case FileReadStatus::Missing:
    case FileReadStatus::Unreadable:
      break;
  }
  return std::nullopt;
}

void Config::Report(const std::string& text) {
  if (reporter_ && reported_.insert(text).second) reporter_(text);
}

void Config::ReadAll() {
  // Writes replace "kv.cfg" through a temporary; a kill half-way leaves it behind.
  kv::platform::RemoveStaleTemporaries(installDir_ + std::string(kMainFileName));
  ReadConfigFile(std::string(kMainFileName), true);
  const std::string& loginFile = settings_.loginServerFile;
  ReadConfigFile(loginFile.empty() ? std::string(kDefaultLoginFileName) : loginFile, false);
}

void Config::ReadConfigFile(const std::string& name, bool isMainFile) {
  std::optional<std::string> text = ReadText(name);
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
  const std::string name(kMainFileName);
  const std::string path = installDir_ + name;
  std::optional<std::string> text = ReadText(name);
  if (!text) return false;
  // Replacing the file by a rename would get past its mode; a read-only file is the
  // player's choice to keep it as it is.
  if (!kv::platform::MayWriteFile(path)) {
    Report(name + " is read-only; the settings are not saved in it.");
    return false;
  }
  std::optional<std::string> out = RewriteConfigValue(*text, key, value);
  return out && kv::platform::WriteFileAtomically(path, *out);
}

bool Config::SaveOptions() {
  const std::string name(kMainFileName);
  const std::string path = installDir_ + name;
  std::string text;
  if (kv::platform::FileExists(path)) {
    std::optional<std::string> read = ReadText(name);
    if (!read) return false;
    text = std::move(*read);
  }
  if (!kv::platform::MayWriteFile(path)) {
    Report(name + " is read-only; the settings are not saved in it.");
    return false;
  }
  return kv::platform::WriteFileAtomically(path, RewriteOptions(text, settings_));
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
