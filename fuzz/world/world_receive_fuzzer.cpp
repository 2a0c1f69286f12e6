// Arbitrary server bytes through decompression, framing and dispatch into every world
// handler and the world model, around a player already in the world. Byte 0 picks
// compression and how the rest is cut into reads; the model then ages, culls and is
// cleared so that dangling objects show.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "fuzz_world_data.h"
#include "offline_network.h"
#include "net/connection.h"
#include "platform/clock.h"
#include "world/handlers/world_handlers.h"
#include "world/world_manager.h"

namespace {

using kv::fuzzing::NoActions;
using kv::fuzzing::NoNetwork;

class NoLines final : public kv::SystemLineSink {
 public:
  void PrintSystemMessage(std::string_view) override {}
};

// The login confirmation of player 1 at (1000, 1000, 0).
constexpr uint8_t kEnterWorld[37] = {0x1B, 0, 0, 0, 1, 0, 0, 0, 0, 0x01, 0x90, 0x03, 0xE8,
                                     0x03, 0xE8, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x18,
                                     0x00, 0x10, 0x00};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  NoNetwork network;
  kv::net::NetState state;
  state.reconnectWanted = true;
  NoActions actions;
  kv::platform::ManualClock clock(1000);
  kv::net::ConnectionLostHandling lost(state, actions, clock);
  kv::net::Dispatcher dispatcher;
  kv::fuzz::FuzzWorldData worldData;
  kv::world::WorldManager world(worldData, clock);
  NoLines lines;
  kv::world::handlers::WorldContext context(world, state, lines);
  kv::world::handlers::RegisterWorldHandlers(dispatcher, context);
  kv::net::CNetConnection connection({network, state, dispatcher, lost});
  context.connection = &connection;

  connection.ProcessReceived(kEnterWorld);
  const uint8_t mode = data[0];
  if (mode & 1) connection.EnableCompression();
  std::span<const uint8_t> rest(data + 1, size - 1);
  // Read sizes from 1 to 128 bytes, or everything at once.
  uint32_t cut = mode >> 1;
  while (!rest.empty()) {
    cut = cut * 1103515245u + 12345u;
    const size_t n = cut % 7 == 0 ? rest.size() : 1 + (cut >> 16) % 128;
    const auto piece = rest.first(std::min(n, rest.size()));
    connection.ProcessReceived(piece);
    rest = rest.subspan(piece.size());
  }
  for (int second = 0; second < 6; ++second) world.AgeKeptTexts();
  world.RangeCull();
  world.Clear();
  return 0;
}
