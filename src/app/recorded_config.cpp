/*
 * Prepares the configuration for a recording and reads it back for a replay. The main file and the
 * login file are read as text from the install directory, and every "AcctPassword" line's value is
 * replaced. On replay the recorded texts go through Config::ReadConfigText in their recorded
 * order, with only the main file flagged as such.
 */
#include "app/recorded_config.h"

#include <algorithm>
#include <cctype>

#include "config/config_lines.h"
#include "platform/files.h"

namespace kv::app {

namespace {

// Texts over 1 MiB are read as nothing, like missing ones.
constexpr size_t kMaxConfigText = size_t(1) << 20;

// The whole key must match, ignoring case: "acctpassword" matches, "AcctPassword2" does not.
bool IsPasswordKey(std::string_view key) {
  constexpr std::string_view kKey = "AcctPassword";
  return key.size() == kKey.size() &&
         std::equal(key.begin(), key.end(), kKey.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// What the configuration reader read: nothing of a file it skips.
std::string ReadFileText(const std::string& path) {
  // A missing, irregular or oversized file gives empty text, so its recorded entry is empty.
  platform::RegularFileRead read = platform::ReadRegularFile(path, kMaxConfigText);
  if (read.status != platform::FileReadStatus::Ok) return {};
  return std::string(read.bytes.begin(), read.bytes.end());
}

}  // namespace

std::string WithoutPassword(std::string_view text) {
  std::string kept;
  for (const config::LineSpan& line : config::SplitLines(text)) {
    // The body excludes the line ending, which is copied separately so the line endings survive
    // unchanged.
    const std::string_view body = text.substr(line.begin, line.length());
    const std::string_view ending = text.substr(line.end, line.next - line.end);
    // Long lines too: the reader skips them, but the text must not carry them along.
    if (IsPasswordKey(config::SplitKeyValue(body).key)) {
      // The key is written in this exact case, and any spacing around the "=" is dropped.
      kept += "AcctPassword=";
      kept += kPasswordStandIn;
    } else {
      kept += body;
    }
    kept += ending;
  }
  return kept;
}

std::vector<net::RecordedFile> RecordConfigFiles(const config::Config& config) {
  const std::string& loginFile = config.settings().loginServerFile;
  // An empty login-file setting falls back to the default file name.
  const std::string loginName =
      loginFile.empty() ? std::string(config::kDefaultLoginFileName) : loginFile;
  const std::string mainName(config::kMainFileName);
  return {
      {mainName, WithoutPassword(ReadFileText(config.installDir() + mainName))},
      {loginName, WithoutPassword(ReadFileText(config.installDir() + loginName))},
  };
}

void ReadRecordedConfig(config::Config& config, const std::vector<net::RecordedFile>& files) {
  for (const net::RecordedFile& file : files) {
    // Only the entry named like the main file is read with the main-file flag set.
    config.ReadConfigText(file.text, file.name == config::kMainFileName);
  }
}

}  // namespace kv::app
