// Arbitrary server bytes into the client's network session once it has logged in by
// itself, so every login-phase handler and what it sends in answer runs. Byte 0 picks
// compression and how the rest is cut into reads.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  kv::fuzz::FuzzClient client(mode, /*withWorld=*/false);
  if (!client.session.Start()) return 0;
  if (mode & 1) client.session.connection().EnableCompression();
  client.Receive(std::span(data + 1, size - 1), mode >> 1);
  return 0;
}
