// The keep-alive of the network session on the fake clock: no ping before the game
// login, the first more than 60 s after it even when the login completes before the
// first tick, then one every 61 s.
#include <gtest/gtest.h>

#include <algorithm>

#include "login_fixture.h"

namespace kv::net::login::testing {
namespace {

class KeepAliveTest : public ::testing::Test {
 protected:
  // Logs in and lets the game server (on this machine) take the game login.
  void LogInToTheGame() {
    login = f.LogInToLoginServer();
    f.Receive(login, RelayMessage(f.network.localAddress, kGamePort, 0xCAFE0001));
    ASSERT_TRUE(f.Controller().gameLoginSent());
  }
  // One tick a second for `seconds` seconds; returns the pings sent so far.
  long TickSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      f.clock.Advance(1000);
      f.Session().UpdateKeepAlive(f.clock.WallSeconds());
    }
    const std::vector<uint8_t> ids = f.Sent(login).Ids();
    return std::count(ids.begin(), ids.end(), uint8_t{0x73});
  }

  LoginFixture f;
  std::shared_ptr<FakeTcpState> login;
};

TEST_F(KeepAliveTest, NoPingBeforeTheGameLogin) {
  login = f.LogInToLoginServer();
  EXPECT_EQ(TickSeconds(300), 0);
}

TEST_F(KeepAliveTest, TheFirstPingWaitsMoreThanAMinuteAfterALoginBeforeAnyTick) {
  LogInToTheGame();  // no tick has run yet
  EXPECT_EQ(TickSeconds(60), 0) << "exactly 60 s is not more than 60";
  EXPECT_EQ(TickSeconds(1), 1);
  EXPECT_EQ(TickSeconds(60), 1) << "the next ping comes 61 s after the first";
  EXPECT_EQ(TickSeconds(1), 2);

  const ClientStream sent = f.Sent(login);
  const ByteVector* ping = sent.Find(0x73);
  ASSERT_TRUE(ping);
  EXPECT_EQ(*ping, (ByteVector{0x73, 0x00}));
}

TEST_F(KeepAliveTest, TheMinuteCountsFromTheGameLoginWhenTicksRanBefore) {
  login = f.LogInToLoginServer();
  TickSeconds(100);
  f.Receive(login, RelayMessage(f.network.localAddress, kGamePort, 0xCAFE0001));
  EXPECT_EQ(TickSeconds(60), 0);
  EXPECT_EQ(TickSeconds(1), 1);
}

}  // namespace
}  // namespace kv::net::login::testing
