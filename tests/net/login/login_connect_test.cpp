// Servers that take their time to answer a connect, or never do: the polls go on, and
// after ten seconds an attempt fails exactly as a refused one does.
#include <gtest/gtest.h>

#include "login_fixture.h"

namespace kv::net::login::testing {
namespace {

using Outcome = platform::HeldConnect::Outcome;

// The text a failed login-server connect puts on screen; each of the three cases below expects
// this one message, so a refusal and a timeout are handled alike.
constexpr char kCouldNotConnect[] =
    "Couldn't connect to Kelvane Online.  Please try again in a few moments.";
// Shown once the third game-server attempt has used up its ten seconds, together with the return
// to the start screen.
constexpr char kCouldNotAttach[] =
    "The client could not attach to the game server. It must have been taken down, please "
    "wait a few minutes and try again.";

// Polls through `ms` milliseconds of the fake clock, 50 ms a pass like the main loop.
void PollFor(LoginFixture& f, uint32_t ms) {
  // Steps 50 ms at a time until `ms` is reached or passed, so PollFor(f, 9950) runs 199 passes and
  // a following PollFor(f, 50) adds the 200th, which brings the held connect to exactly 10000 ms.
  for (uint32_t passed = 0; passed < ms; passed += 50) {
    f.clock.Advance(50);
    f.Session().Poll();
  }
}

TEST(SlowLoginServer, FailsAsARefusedOneWhetherRefusedAtOnceLaterOrNeverAnswering) {
  enum class Server { RefusesAtOnce, RefusesLater, NeverAnswers };
  // Each case builds its own fixture, so no connect, message or state from one case carries into
  // the next.
  for (const Server server : {Server::RefusesAtOnce, Server::RefusesLater, Server::NeverAnswers}) {
    SCOPED_TRACE(int(server));
    LoginFixture f;
    f.AddLoginServer("login", kLoginAddress);
    // Only the refused-at-once case lets the connect finish inside LogIn; in the other two it is
    // held, and only a later Poll can end it.
    f.network.holdConnects = server != Server::RefusesAtOnce;
    const bool underWay = f.Controller().LogIn("acct", "secret");
    // LogIn returns false when the connect has already failed and true while it is still pending.
    EXPECT_EQ(underWay, server != Server::RefusesAtOnce);
    if (server == Server::RefusesLater) {
      EXPECT_EQ(f.screens.status, "Connecting...");
      // Setting the outcome of the one held connect lets the next Poll see the refusal.
      f.network.heldConnects.at(0)->outcome = Outcome::Refused;
      f.Session().Poll();
    } else if (server == Server::NeverAnswers) {
      // 9950 ms is one pass short of the ten-second limit, so the attempt is still pending here,
      // and the next 50 ms pass crosses the limit.
      PollFor(f, 9950);
      EXPECT_EQ(f.screens.status, "Connecting...");
      EXPECT_TRUE(f.screens.messages.empty());
      EXPECT_EQ(f.Controller().state(), LoginState::ConnectingToLoginServer);
      PollFor(f, 50);
    }
    EXPECT_EQ(f.screens.messages, std::vector<std::string>{kCouldNotConnect});
    // The status is cleared as well as the message being shown, and the lost-connection screen is
    // never used for a failed first connect.
    EXPECT_FALSE(f.screens.status);
    EXPECT_FALSE(f.State().reconnectWanted);
    EXPECT_EQ(f.Controller().state(), LoginState::Idle);
    EXPECT_EQ(f.screens.connectionLost, 0);
    // Given up: no further attempt follows.
    PollFor(f, 30000);
    // At most one held connect: RefusesAtOnce made none, the other two one each, so thirty more
    // seconds of polls start no retry and show no second message.
    EXPECT_LE(f.network.heldConnects.size(), 1u);
    EXPECT_EQ(f.screens.messages.size(), 1u);
  }
}

TEST(SlowLoginServer, TheNextEntryIsTriedAfterTenSecondsAndTheAccountLoginFollowsItsAnswer) {
  LoginFixture f;
  f.AddLoginServer("silent", 0x0A000101);
  f.AddLoginServer("slow", 0x0A000102);
  f.network.Listen(0x0A000102, kLoginPort);
  f.network.holdConnects = true;
  // The first value starts the search at the first entry, the silent one; the second value is read
  // back at the end as currentPrimary.
  f.random.values = {0, 1};
  ASSERT_TRUE(f.Controller().LogIn("acct", "secret"));
  ASSERT_EQ(f.network.heldConnects.size(), 1u);
  EXPECT_EQ(f.network.heldConnects[0]->address, 0x0A000101u);

  // Ten full seconds time out the silent entry and start the connect to the next one without
  // putting any message on screen.
  PollFor(f, 10000);
  ASSERT_EQ(f.network.heldConnects.size(), 2u);
  EXPECT_EQ(f.network.heldConnects[1]->address, 0x0A000102u);
  EXPECT_TRUE(f.screens.messages.empty());

  f.network.heldConnects[1]->outcome = Outcome::Answered;
  f.Session().Poll();
  auto login = f.network.Last(0x0A000102, kLoginPort);
  ASSERT_TRUE(login);
  const ClientStream sent = f.Sent(login);
  // The account message is the only one sent on the new connection, with the account name in its
  // 30-byte field at offset 1.
  ASSERT_EQ(sent.Ids(), std::vector<uint8_t>{0x80});
  EXPECT_EQ(Field(sent.messages[0], 1, 30), "acct");
  EXPECT_EQ(f.screens.status, "Verifying Account... ");
  EXPECT_EQ(f.Controller().state(), LoginState::VerifyingAccount);
  EXPECT_EQ(f.Controller().loginServers().currentPrimary(), 1);
}

TEST(SlowGameServer, ThreeAttemptsOfTenSecondsEachThenCouldNotAttach) {
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  f.network.holdConnects = true;
  f.Receive(login, RelayMessage(kGameAddress, kGamePort, 0x1234));
  EXPECT_EQ(f.titles.back(), "Connecting...");
  // Each pass checks that the newest held connect is attempt number `attempt` to the game address
  // and port, with no message yet, then lets its ten seconds run out.
  for (size_t attempt = 1; attempt <= 3; ++attempt) {
    ASSERT_EQ(f.network.heldConnects.size(), attempt);
    EXPECT_EQ(f.network.heldConnects.back()->address, kGameAddress);
    EXPECT_EQ(f.network.heldConnects.back()->port, kGamePort);
    EXPECT_TRUE(f.screens.messages.empty());
    PollFor(f, 10000);
  }
  EXPECT_EQ(f.network.heldConnects.size(), 3u);
  EXPECT_EQ(f.screens.messages, std::vector<std::string>{kCouldNotAttach});
  EXPECT_EQ(f.screens.returnsToStart, 1);
  EXPECT_FALSE(f.State().reconnectWanted);
  EXPECT_FALSE(f.Controller().gameLoginSent());
  // Thirty more seconds start no fourth attempt and never show the lost-connection screen.
  PollFor(f, 30000);
  EXPECT_EQ(f.network.heldConnects.size(), 3u);
  EXPECT_EQ(f.screens.connectionLost, 0);
}

TEST(SlowGameServer, AnAnswerToTheSecondAttemptGetsTheGameLogin) {
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  f.network.Listen(kGameAddress, kGamePort);
  f.network.holdConnects = true;
  f.Receive(login, RelayMessage(kGameAddress, kGamePort, 0x0BADF00D));
  // The first attempt times out, so the second becomes the newest held connect and no game login
  // has gone out yet.
  PollFor(f, 10000);
  ASSERT_EQ(f.network.heldConnects.size(), 2u);
  EXPECT_FALSE(f.Controller().gameLoginSent());

  f.network.heldConnects[1]->outcome = Outcome::Answered;
  f.Session().Poll();
  EXPECT_TRUE(f.Controller().gameLoginSent());
  EXPECT_TRUE(f.Session().connection().compressionOn());
  auto game = f.network.Last(kGameAddress, kGamePort);
  ASSERT_TRUE(game);
  const ClientStream sent = f.Sent(game);
  // The key from the relay message is both the seed at the start of the stream and the 32-bit
  // value at offset 1 of the single 0x91 message.
  EXPECT_EQ(sent.seed, 0x0BADF00Du);
  ASSERT_EQ(sent.Ids(), std::vector<uint8_t>{0x91});
  EXPECT_EQ(U32At(sent.messages[0], 1), 0x0BADF00Du);
  EXPECT_TRUE(f.screens.messages.empty());
}

// While the reconnect's connect is under way the lost-connection handling rests; when it
// fails the countdown goes on, and the next attempt follows about a second later.
TEST(SlowReconnect, WaitsForTheConnectThenTriesAgain) {
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  f.network.holdConnects = true;
  // The closed peer makes the next Poll treat the login connection as lost and start a reconnect,
  // which stays held.
  login->peerClosed = true;
  f.Session().Poll();
  ASSERT_EQ(f.network.heldConnects.size(), 1u);
  const int lostShown = f.screens.connectionLost;
  // While the held connect's ten seconds run, the lost-connection count does not move and no
  // second connect starts.
  PollFor(f, 9950);
  EXPECT_EQ(f.screens.connectionLost, lostShown);
  EXPECT_EQ(f.network.heldConnects.size(), 1u);
  PollFor(f, 50);  // the attempt fails
  // The clock is not advanced here; only passes of Poll are counted, at most 13, and the loop
  // stops as soon as a second connect appears.
  for (int pass = 0; pass < 13 && f.network.heldConnects.size() == 1; ++pass) {
    f.Session().Poll();
  }
  ASSERT_EQ(f.network.heldConnects.size(), 2u);

  f.network.heldConnects[1]->outcome = Outcome::Answered;
  f.Session().Poll();
  auto again = f.network.Last(kLoginAddress, kLoginPort);
  // The answered reconnect is a connection other than the closed one, and it opens with the same
  // account message as a fresh login.
  ASSERT_NE(again, login);
  EXPECT_EQ(f.Sent(again).Ids(), std::vector<uint8_t>{0x80});
  EXPECT_EQ(f.Controller().state(), LoginState::VerifyingAccount);
}

}  // namespace
}  // namespace kv::net::login::testing
