// The stand-in server's account file as a damaged or hostile disk may hold it: the
// parser must neither crash nor read out of bounds, and what it accepts must come back
// the same from its own writing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "account_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Plain-text passwords of an old file are hashed as it loads: one round, so that
  // hashing does not swamp the parsing.
  kv::server::AccountStore store({}, 1, 1);
  std::string error;
  if (!store.Parse(text, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string written = store.Serialize();
  kv::server::AccountStore again;
  if (!again.Parse(written, &error) || again.Serialize() != written) std::abort();
  return 0;
}
