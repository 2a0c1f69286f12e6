/*
 * Builds the receive-fuzzing client: the offline network is made to resolve the login host and
 * accept connections, the session gets settings with auto login on, and the world's handlers join
 * the session's dispatcher only when asked. FramingCheck is handed the session's dispatcher after
 * construction, so it can skip ids a handler takes and check the length of every other message.
 * Receive feeds the connection pieces whose sizes come from a seeded sequence, so message
 * boundaries fall at many different points in the stream.
 */
#include "fuzz_client.h"

#include <algorithm>
#include <cstdlib>

#include "common/bytes.h"
#include "net/message_table.h"
#include "world/handlers/world_handlers.h"

namespace kv::fuzz {
namespace {

constexpr uint32_t kLoopback = 0x7F000001;

// No such directory: the key byte and the hardware profile are never written.
net::login::LoginSettings FuzzSettings() {
  net::login::LoginSettings settings;
  settings.loginServers.push_back({"login", "login,2593", 0, 0, false});
  settings.acctID = "fuzz";
  settings.acctPassword = "fuzz";
  settings.autoLogIn = true;
  settings.installDir = "/nonexistent-kelvane-fuzz/";
  return settings;
}

// Changes the network in place and returns it, so this can run inside the session's initializer;
// network is declared before session, so it is already built there.
platform::OfflineNetwork& Reachable(platform::OfflineNetwork& network) {
  network.hosts["login"] = kLoopback;
  network.localAddress = kLoopback;
  network.connectionsSucceed = true;
  return network;
}

}  // namespace

void FramingCheck::OnReceived(std::span<const uint8_t> message, bool) {
  const uint8_t id = message[0];
  // Ids below 0x11 and unknown ones reach no handler: only the rest are checked.
  if (id < 0x11 || !net::IsKnownMessage(id) || dispatcher->HasHandler(id)) return;
  // A fixed-length id is compared with its table length, any other with the big-endian u16 at
  // bytes 1 and 2, which counts the whole message: bytes 00 0A require exactly 10 bytes.
  const auto fixed = net::FixedMessageLength(id);
  const size_t expected = fixed ? *fixed : LoadBE16(message.data() + 1);
  if (message.size() != expected) std::abort();
}

FuzzClient::FuzzClient(uint32_t seed, bool withWorld) : FuzzClient(seed, withWorld, nullptr) {}

FuzzClient::FuzzClient(uint32_t seed, world::WorldManager& kept) : FuzzClient(seed, true, &kept) {}

// With `kept` null a world of its own is made over the shared data and this client's clock;
// otherwise ownWorld stays empty. ownWorld is declared before world, so world can bind to it here.
FuzzClient::FuzzClient(uint32_t seed, bool withWorld, world::WorldManager* kept)
    : random(seed),
      session({Reachable(network), clock, screens, events, FuzzSettings(), writer,
               [] { return platform::SystemInfo{}; }, &random, &framingCheck}),
      ownWorld(kept ? nullptr : std::make_unique<world::WorldManager>(worldData, clock)),
      world(kept ? *kept : *ownWorld) {
  // The outbox and dispatcher only exist once session is built, so these are set in the body
  // rather than the initializer list.
  context.outbox = &session.outbox();
  framingCheck.dispatcher = &session.dispatcher();
  if (withWorld) world::handlers::RegisterWorldHandlers(session.dispatcher(), context);
}

void FuzzClient::Receive(std::span<const uint8_t> bytes, uint32_t cut) {
  while (!bytes.empty()) {
    // A linear congruential step, so the same bytes and cut always split the same way. When cut %
    // 7 is 0 everything left goes at once; otherwise 1 + (cut >> 16) % 128 bytes, e.g. cut >> 16 =
    // 300 gives 45.
    cut = cut * 1103515245u + 12345u;
    const size_t n = cut % 7 == 0 ? bytes.size() : 1 + (cut >> 16) % 128;
    const auto piece = bytes.first(std::min(n, bytes.size()));
    session.connection().ProcessReceived(piece);
    bytes = bytes.subspan(piece.size());
  }
}

}  // namespace kv::fuzz
