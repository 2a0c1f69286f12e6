#pragma once
// The configuration as a recording keeps it: the files' texts as read at start-up, with
// the account password left out; and read back from a recording for its replay.
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "net/replay/session_record.h"

namespace kv::app {

// What a password line's value becomes: the replay sees that one was set.
inline constexpr std::string_view kPasswordStandIn = "-";

// `text` with the value of every "AcctPassword" line replaced by kPasswordStandIn.
std::string WithoutPassword(std::string_view text);
// "kv.cfg" and the login file of `config` as they are on disk now, without the password.
std::vector<net::RecordedFile> RecordConfigFiles(const config::Config& config);
// Reads the recorded files into `config` in their order, as ReadAll reads the real ones.
void ReadRecordedConfig(config::Config& config, const std::vector<net::RecordedFile>& files);

}  // namespace kv::app
