// The recording reader (--replay) on arbitrary files: refused or read, never a crash,
// and what it reads is bounded by the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/replay/recording_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto recording = kv::net::ParseRecording({data, size}, &error);
  if (!recording && error.empty()) std::abort();
  if (recording) {
    size_t held = 0;
    for (const auto& message : recording->messages) held += message.bytes.size();
    if (held > size) std::abort();
  }
  return 0;
}
