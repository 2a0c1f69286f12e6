// Connections that hold a descriptor without logging in: one that says nothing, one
// that stops in the middle of a message (or trickles it a byte at a time) is dropped
// once the wait is over; a client that logged in may stay quiet much longer.
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace kv::server::testing {
namespace {

using IdleConnections = ServerFixture;

constexpr uint32_t kWait = ServerCore::kLoginWaitMs;

bool DroppedAfter(ServerCore& core, platform::ManualClock& clock, SessionId id, uint32_t ms) {
  clock.Advance(ms);
  core.Tick();
  return core.ShouldDrop(id);
}

TEST_F(IdleConnections, SilentConnectionIsDroppedOnceTheLoginWaitIsOver) {
  for (Port port : {Port::Login, Port::Game}) {
    const SessionId silent = core().Open(port);
    EXPECT_FALSE(DroppedAfter(core(), clock, silent, kWait - 1));
    EXPECT_TRUE(DroppedAfter(core(), clock, silent, 2));
  }
}

TEST_F(IdleConnections, StalledOrTrickledMessageIsDropped) {
  uint8_t buffer[128];
  const Bytes login = net::BuildAccountLogin(buffer, "alice", "pw", 0);
  // Half a login, then nothing.
  CoreClient stalled(core(), Port::Login, std::nullopt);
  stalled.SendRaw(login.first(20));
  EXPECT_FALSE(DroppedAfter(core(), clock, stalled.id(), kWait - 1));
  EXPECT_TRUE(DroppedAfter(core(), clock, stalled.id(), 2));

  // A byte now and then keeps no message from being late.
  CoreClient trickle(core(), Port::Login, std::nullopt);
  size_t sent = 0;
  bool dropped = false;
  while (!dropped && sent < login.size()) {
    trickle.SendRaw(login.subspan(sent++, 1));
    dropped = DroppedAfter(core(), clock, trickle.id(), kWait / 8);
  }
  EXPECT_TRUE(dropped);
  EXPECT_LE(sent, 10u);
}

TEST_F(IdleConnections, LoggedInClientMayIdleAndSplitMessagesCompleteInTime) {
  auto client = ToCharacterList("alice");
  EXPECT_FALSE(DroppedAfter(core(), clock, client->id(), 3 * kWait));

  // A login that arrives in pieces within the wait is served.
  uint8_t buffer[128];
  const Bytes login = net::BuildAccountLogin(buffer, "bob", "pw", 0);
  CoreClient slow(core(), Port::Login, std::nullopt);
  slow.SendRaw(login.first(30));
  EXPECT_FALSE(DroppedAfter(core(), clock, slow.id(), kWait / 2));
  slow.SendRaw(login.subspan(30));
  EXPECT_EQ(CountMessages(slow.Receive(), 0xA8), 1u);
  EXPECT_FALSE(DroppedAfter(core(), clock, slow.id(), kWait + 1));
}

}  // namespace
}  // namespace kv::server::testing
