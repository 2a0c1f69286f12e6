#pragma once
// Reads a recording (--replay). Untrusted: a file that is not a recording, of another
// format, with lengths that lie or times that go back is refused with a reason; one cut
// inside a record (its client died while writing) keeps the records before the cut.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "net/replay/session_record.h"

namespace kv::net {

// The recording in `bytes`; nothing with the reason in `error`.
std::optional<Recording> ParseRecording(std::span<const uint8_t> bytes, std::string* error);
// The recording in the file at `path`; the reason names the file.
std::optional<Recording> LoadRecording(const std::string& path, std::string* error);

}  // namespace kv::net
