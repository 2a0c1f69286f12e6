// Arbitrary server bytes through decompression, framing and dispatch into every world
// handler and the world model, around a player already in the world. Byte 0 picks
// compression and how the rest is cut into reads; the model then ages, culls and is
// cleared so that dangling objects show.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_client.h"
#include "world/kept_texts.h"
#include "world/world_surroundings.h"

namespace {

// The login confirmation of player 1 at (1000, 1000, 0).
constexpr uint8_t kEnterWorld[37] = {0x1B, 0,    0,    0,    1, 0,    0,    0,    0,   0x01, 0x90,
                                     0x03, 0xE8, 0x03, 0xE8, 0, 0,    2,    0,    0,   0,    0,
                                     0,    0,    0,    0,    0, 0x18, 0x00, 0x10, 0x00};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  kv::fuzz::FuzzClient client(mode, /*withWorld=*/true);
  client.session.state().reconnectWanted = true;
  client.session.connection().ProcessReceived(kEnterWorld);
  if (mode & 1) client.session.connection().EnableCompression();
  client.Receive(std::span(data + 1, size - 1), mode >> 1);
  for (int second = 0; second < 6; ++second) client.world.keptTexts().Age();
  client.world.surroundings().RangeCull();
  client.world.Clear();
  return 0;
}
