// Arbitrary server bytes through decompression, framing and dispatch into every world
// handler and the world model, around a player already in the world. Byte 0 picks
// compression and how the rest is cut into reads; the model then ages, culls and is
// cleared so that dangling objects show.
//
// Entering the world builds the land and statics around the player, which takes longer
// than most inputs, so one world serves the whole process: after each run everything
// the input made goes, the player and the view start anew, and the land and statics
// stay unless the run moved or reloaded them. Each run thus starts from the world a
// new client has on entering; replay builds, and KV_FUZZ_CHECK_FRESH=1, check that
// against a new world at the start of every run (=0 turns it off, for profiling).
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_client.h"
#include "kept_world_check.h"
#include "world/kept_texts.h"
#include "world/world_surroundings.h"

namespace {

using kv::world::WorldManager;

// The login confirmation of player 1 at (1000, 1000, 0).
constexpr uint8_t kEnterWorld[37] = {0x1B, 0,    0,    0,    1, 0,    0,    0,    0,   0x01, 0x90,
                                     0x03, 0xE8, 0x03, 0xE8, 0, 0,    2,    0,    0,   0,    0,
                                     0,    0,    0,    0,    0, 0x18, 0x00, 0x10, 0x00};

void Enter(kv::fuzz::FuzzClient& client, uint8_t mode) {
  client.session.state().reconnectWanted = true;
  client.session.connection().ProcessReceived(kEnterWorld);
  if (mode & 1) client.session.connection().EnableCompression();
}

// The kept world must look as a new one does once both have entered.
void CheckAgainstFreshWorld(const WorldManager& kept, uint8_t mode) {
  kv::fuzz::FuzzClient fresh(mode, /*withWorld=*/true);
  Enter(fresh, mode);
  kv::fuzz::RequireSameWorld(kept, fresh.world);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static kv::fuzz::KeptWorld kept;
  const uint8_t mode = data[0];
  kv::fuzz::FuzzClient client(mode, kept.world);
  kept.clock.target = &client.clock;
  Enter(client, mode);
  if (kv::fuzz::CheckFreshWanted()) CheckAgainstFreshWorld(kept.world, mode);
  const WorldManager::SurroundingsMark entered = kept.world.MarkSurroundings();
  client.Receive(std::span(data + 1, size - 1), mode >> 1);
  for (int second = 0; second < 6; ++second) client.world.keptTexts().Age();
  client.world.surroundings().RangeCull();
  kept.world.ResetKeepingSurroundings(entered);
  kept.clock.target = &kept.clock.idle;
  return 0;
}
