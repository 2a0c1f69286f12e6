// Arbitrary server bytes into the client's network session from its automatic login:
// decompression, framing and dispatch to the real login and world handlers, and what
// they send in answer. Byte 0 picks compression and how the rest is cut into reads.
// One world serves the process and is cleared back to a new world's after each run;
// replay builds, and KV_FUZZ_CHECK_FRESH=1, check each run's start against a new world.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_client.h"
#include "kept_world_check.h"
#include "world/world_surroundings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static kv::fuzz::KeptWorld kept;
  static const kv::world::WorldManager::SurroundingsMark empty = kept.world.MarkSurroundings();
  const uint8_t mode = data[0];
  kv::fuzz::FuzzClient client(mode, kept.world);
  kept.clock.target = &client.clock;
  if (kv::fuzz::CheckFreshWanted()) {
    kv::fuzz::FuzzClient fresh(mode, /*withWorld=*/true);
    kv::fuzz::RequireSameWorld(kept.world, fresh.world);
  }
  if (client.session.Start()) {
    if (mode & 1) client.session.connection().EnableCompression();
    client.Receive(std::span(data + 1, size - 1), mode >> 1);
    client.world.surroundings().RangeCull();
  }
  kept.world.ResetKeepingSurroundings(empty);
  kept.clock.target = &kept.clock.idle;
  return 0;
}
