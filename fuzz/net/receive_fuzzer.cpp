// Arbitrary server bytes into the client's network session from its automatic login:
// decompression, framing and dispatch to the real login and world handlers, and what
// they send in answer. Byte 0 picks compression and how the rest is cut into reads.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_client.h"
#include "world/world_surroundings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  kv::fuzz::FuzzClient client(mode, /*withWorld=*/true);
  if (!client.session.Start()) return 0;
  if (mode & 1) client.session.connection().EnableCompression();
  client.Receive(std::span(data + 1, size - 1), mode >> 1);
  client.world.surroundings().RangeCull();
  client.world.Clear();
  return 0;
}
