#pragma once
// The client's network side as the client builds it, for the receive fuzzers: the one
// network session over an offline network whose connections all succeed, with the
// world's handlers registered beside the login's if wanted. Only the bytes drive a run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "common/system_lines.h"
#include "fuzz_world_data.h"
#include "net/login/login_events.h"
#include "net/login/login_settings.h"
#include "net/login/network_session.h"
#include "net/login/system_line_screens.h"
#include "net/receive_observer.h"
#include "platform/clock.h"
#include "platform/network_offline.h"
#include "world/game_clock.h"
#include "world/handlers/world_context.h"
#include "world/world_manager.h"

namespace kv::fuzz {

class NoLines final : public SystemLineSink {
 public:
  void PrintSystemMessage(std::string_view) override {}
};

// Checks every message no handler takes for what framing promises: it is exactly as
// long as its table entry or its length field. Watching the stream costs nothing per
// client, where registering a checking handler for each free id took 6% of every run.
class FramingCheck final : public net::ReceiveObserver {
 public:
  void OnConnecting() override {}
  void OnReceived(std::span<const uint8_t> message, bool compressed) override;

  const net::Dispatcher* dispatcher = nullptr;
};

// A clock that reads another, for a world that outlives the client whose clock it uses.
class ForwardingClock final : public platform::Clock {
 public:
  uint32_t TickCount() const override { return target->TickCount(); }
  uint32_t WallSeconds() const override { return target->WallSeconds(); }
  void Sleep(uint32_t ms) override { target->Sleep(ms); }

  // Read between runs, when no client is there.
  platform::ManualClock idle{0};
  platform::Clock* target = &idle;
};

// One world for a whole fuzzing process: building a world costs more than most inputs.
struct KeptWorld {
  ForwardingClock clock;
  world::WorldManager world{FuzzWorldData::Shared(), clock};
};

class FuzzClient {
 public:
  // `seed` seeds the login's random choices; the world's handlers join the login's when
  // `withWorld` is set. Every message no handler takes has its framing checked.
  FuzzClient(uint32_t seed, bool withWorld);
  // With the world's handlers, over `world`, which the caller keeps across runs and
  // whose clock it points at this client's.
  FuzzClient(uint32_t seed, world::WorldManager& world);
  FuzzClient(const FuzzClient&) = delete;
  FuzzClient& operator=(const FuzzClient&) = delete;

  // Hands `bytes` to the connection in reads of 1 to 128 bytes, or all at once, as the
  // sequence from `cut` picks them.
  void Receive(std::span<const uint8_t> bytes, uint32_t cut);

  platform::OfflineNetwork network;
  platform::ManualClock clock{1000};
  NoLines lines;
  net::login::SystemLineScreens screens{lines};
  net::login::NullLoginEvents events;
  net::login::NullLoginWriter writer;
  net::login::SeededRandom random;
  FramingCheck framingCheck;
  net::login::NetworkSession session;
  FuzzWorldData& worldData = FuzzWorldData::Shared();
  std::unique_ptr<world::WorldManager> ownWorld;
  world::WorldManager& world;
  world::GameClock gameClock;
  world::handlers::WorldContext context{world, gameClock, session.state(), lines};

 private:
  FuzzClient(uint32_t seed, bool withWorld, world::WorldManager* kept);
};

}  // namespace kv::fuzz
