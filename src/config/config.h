#pragma once
// The configuration files: "kv.cfg" and the login file, read once at start-up, and
// single keys written back into "kv.cfg" while the client runs.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "config/config_keys.h"
#include "config/server_address.h"
#include "config/settings.h"
#include "config/value_types.h"

namespace kv::config {

inline constexpr std::string_view kMainFileName = "kv.cfg";
inline constexpr std::string_view kDefaultLoginFileName = "login.cfg";

// Told, once per text, when a configuration file is refused on reading or cannot be
// written; the text names the file.
using ConfigProblemReporter = std::function<void(std::string_view text)>;

class Config {
 public:
  explicit Config(std::string installDir);  // ends in '/'

  void SetProblemReporter(ConfigProblemReporter reporter) { reporter_ = std::move(reporter); }

  // "kv.cfg", then the file named by `LoginServerFile` or else "login.cfg". First
  // removes the temporaries that a killed write of "kv.cfg" left.
  void ReadAll();
  // Applies every recognised line in file order. A missing or unopenable file is
  // skipped; one that is not a regular file or is larger than 1 MiB is skipped with a
  // report. Its settings keep the values they had.
  void ReadConfigFile(const std::string& name, bool isMainFile);
  // The same for a file's text.
  void ReadConfigText(std::string_view text, bool isMainFile);
  // Unknown keys and empty values are ignored; `LoginServer` and
  // `BackupLoginServer` count only outside the main file.
  void ApplyConfigValue(std::string_view key, std::string_view value, bool isMainFile);
  // Rewrites the last line of `key` in "kv.cfg" in place, or appends one; every
  // other byte stays. The settings are not changed; pass passwords already coded.
  // False when "kv.cfg" cannot be read, is read-only (reported), the line would not
  // read back as written (line ends, tabs, too long), or the file cannot be replaced.
  bool WriteConfigValue(std::string_view key, std::string_view value);
  // What WriteConfigValue would write: `text` with the key's line rewritten or
  // appended; nothing when the line would not read back as written.
  // Rewrites "kv.cfg" with the current option settings (RewriteOptions); a missing file
  // is made. False, leaving the file as it is, when it cannot be read, is read-only
  // (reported) or cannot be replaced.
  bool SaveOptions();
  static std::optional<std::string> RewriteConfigValue(std::string_view text, std::string_view key,
                                                       std::string_view value);

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  const std::string& installDir() const { return installDir_; }

 private:
  std::string installDir_;
  // The file's text; nothing (with a report where the player should know) otherwise.
  std::optional<std::string> ReadText(const std::string& name);
  void Report(const std::string& text);

  Settings settings_;
  ReadState readState_;
  ConfigProblemReporter reporter_;
  std::set<std::string> reported_;
};

}  // namespace kv::config
