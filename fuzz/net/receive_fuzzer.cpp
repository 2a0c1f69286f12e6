// Arbitrary server bytes through decompression, framing and dispatch to every handler.
// Byte 0 picks compression and how the rest is cut into reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "all_handlers.h"
#include "offline_network.h"
#include "net/connection.h"
#include "platform/clock.h"

using kv::fuzzing::NoActions;
using kv::fuzzing::NoNetwork;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  NoNetwork network;
  kv::net::NetState state;
  state.reconnectWanted = true;
  NoActions actions;
  kv::platform::ManualClock clock;
  kv::net::ConnectionLostHandling lost(state, actions, clock);
  kv::net::Dispatcher dispatcher;
  kv::fuzz::RegisterAllForFuzzing(dispatcher);
  kv::net::CNetConnection connection({network, state, dispatcher, lost});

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
  return 0;
}
