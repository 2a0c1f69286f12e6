// The login sequence past the server list, through the real connection and dispatcher
// over a scripted network: the relay, automatic login and the reconnect.
#include <gtest/gtest.h>

#include "login_fixture.h"

namespace kv::net::login::testing {
namespace {

TEST(Relay, FullServerGivesUpAndClosesTheConnection) {
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  const size_t attempts = f.network.attempts.size();
  // A relay to address 0 marks the chosen server full: one message is shown, the login socket is
  // closed, no reconnect is wanted, and 30 later polls make no new attempt.
  f.Receive(login, RelayMessage(0, kGamePort, 0x1234));
  EXPECT_EQ(f.screens.messages,
            (std::vector<std::string>{"The server you have selected is full, sorry for the "
                                      "inconvenience.  Please use another server or try again "
                                      "later."}));
  EXPECT_TRUE(login->closed);
  EXPECT_FALSE(f.State().reconnectWanted);
  for (int i = 0; i < 30; ++i) f.Session().Poll();
  EXPECT_EQ(f.network.attempts.size(), attempts);
}

TEST(Relay, AGameServerThatNeverAnswersIsTriedThreeTimes) {
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  // The game endpoint never listens, so each Connect there is refused; three tries are expected,
  // then a message, one return to the start and no game login.
  f.Receive(login, RelayMessage(kGameAddress, kGamePort, 0x1234));
  const std::vector<Endpoint> game(3, Endpoint{kGameAddress, kGamePort});
  // Only the last three attempts are compared, since the earlier ones went to the login server.
  EXPECT_EQ(std::vector<Endpoint>(f.network.attempts.end() - 3, f.network.attempts.end()), game);
  EXPECT_EQ(f.screens.messages,
            (std::vector<std::string>{"The client could not attach to the game server. It must "
                                      "have been taken down, please wait a few minutes and try "
                                      "again."}));
  EXPECT_EQ(f.screens.returnsToStart, 1);
  EXPECT_FALSE(f.State().reconnectWanted);
  EXPECT_FALSE(f.Controller().gameLoginSent());
  const size_t attempts = f.network.attempts.size();
  for (int i = 0; i < 30; ++i) f.Session().Poll();
  EXPECT_EQ(f.network.attempts.size(), attempts);
}

TEST(Relay, ToThisMachineKeepsTheConnectionAndItsCipher) {
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  const size_t attempts = f.network.attempts.size();
  // A relay to localAddress connects nowhere new: the same socket carries on, the key is stored,
  // and compression is switched on for what arrives next.
  f.Receive(login, RelayMessage(f.network.localAddress, kGamePort, 0xCAFE0001));
  EXPECT_EQ(f.network.attempts.size(), attempts);
  EXPECT_FALSE(login->closed);
  EXPECT_EQ(f.State().loginKey, 0xCAFE0001u);
  EXPECT_TRUE(f.Session().connection().compressionOn());
  EXPECT_TRUE(f.Controller().gameLoginSent());
  EXPECT_EQ(f.titles.back(), "Connecting...");

  // One keystream from the first seed covers both messages.
  const ClientStream sent = f.Sent(login);
  // In this setup the seed the client sent first is the local address, and both the 0x80 account
  // login and the 0x91 game login decode under it.
  EXPECT_EQ(sent.seed, f.network.localAddress);
  ASSERT_EQ(sent.Ids(), (std::vector<uint8_t>{0x80, 0x91}));
  const ByteVector& gameLogin = sent.messages[1];
  // The game login holds the relay key at offset 1, then the 30-byte account and password fields.
  EXPECT_EQ(U32At(gameLogin, 1), 0xCAFE0001u);
  EXPECT_EQ(Field(gameLogin, 5, 30), "acct");
  EXPECT_EQ(Field(gameLogin, 35, 30), "secret");

  // From here the server's bytes are compressed.
  f.Receive(login, Compressed(CharacterListMessage({{"Ayla", "pw"}}, {})));
  ASSERT_EQ(f.screens.characters.size(), 1u);
  EXPECT_EQ(f.screens.characters[0].name, "Ayla");
}

TEST(AutomaticLogin, GoesFromStartToPlayingTheDefaultCharacter) {
  LoginFixture f;
  f.AddLoginServer("login", kLoginAddress);
  f.network.Listen(kLoginAddress, kLoginPort);
  f.network.Listen(kGameAddress, kGamePort);
  f.SetAccount("acct", "secret", /*autoLogIn=*/true);
  f.config.settings().defaultChar = 2;

  // Start connects to the login server on its own; everything after the server list follows
  // without user input.
  ASSERT_TRUE(f.Session().Start());
  auto login = f.network.Last(kLoginAddress, kLoginPort);
  // Local zone 5 from the fixture's bias: "Far" in zone 20 is 9 hours away and "Velmora" in zone 4
  // is 1, so index 22 is picked.
  f.Receive(login, ServerListMessage(9, {{21, "Far", 0, 20, 0}, {22, "Velmora", 0, 4, 0}}));
  ClientStream loginSent = f.Sent(login);
  // The account login carries the account at offset 1 and the password at 31.
  ASSERT_EQ(loginSent.Ids(), (std::vector<uint8_t>{0x80, 0xA4, 0xA0}));
  EXPECT_EQ(Field(loginSent.messages[0], 1, 30), "acct");
  EXPECT_EQ(Field(loginSent.messages[0], 31, 30), "secret");
  EXPECT_EQ(LoadBE16(&loginSent.messages[2][1]), 22);  // the nearest server
  EXPECT_EQ(f.Controller().state(), LoginState::WaitingForRelay);

  f.Receive(login, RelayMessage(kGameAddress, kGamePort, 0x0BADF00D));
  auto game = f.network.Last(kGameAddress, kGamePort);
  ASSERT_TRUE(game);

  f.random.values = {0};  // the two city groups change places
  f.Receive(game, Compressed(CharacterListMessage(
                      {{"Ayla", "pw0"}, {"", ""}, {"Bram", "pw2"}},
                      {{0, "Velmora", "Inn"}, {1, "Velmora", "Gate"}, {2, "Harrow", "Docks"}})));
  ASSERT_EQ(f.screens.cities.size(), 3u);
  EXPECT_EQ(f.screens.cities[0].text, "Harrow: Docks");
  EXPECT_EQ(f.screens.cities[1].text, "Velmora: Inn");
  EXPECT_EQ(f.screens.cities[2].text, "Velmora: Gate");
  EXPECT_EQ(f.titles.back(), "acct  (Velmora)");

  // The game connection is a new stream whose seed is the relay key, so its game login and play
  // request decode under that key.
  const ClientStream gameSent = f.Sent(game);
  EXPECT_EQ(gameSent.seed, 0x0BADF00Du);
  ASSERT_EQ(gameSent.Ids(), (std::vector<uint8_t>{0x91, 0x5D}));
  const ByteVector& play = gameSent.messages[1];
  EXPECT_EQ(Field(play, 5, 30), "Bram");
  EXPECT_EQ(Field(play, 35, 30), "pw2");
  // The play request holds the default slot's name and password, the slot number 2 at offset 65
  // and this machine's address at 69.
  EXPECT_EQ(U32At(play, 65), 2u);
  EXPECT_EQ(U32At(play, 69), f.network.localAddress);
  EXPECT_EQ(f.screens.status, "Entering Velmora... ");
  EXPECT_EQ(f.Controller().state(), LoginState::EnteringWorld);

  // Setting worldEntered directly stands for the world arriving; the next poll moves the
  // controller on.
  f.State().worldEntered = true;
  f.Session().Poll();
  EXPECT_EQ(f.Controller().state(), LoginState::InWorld);
}

TEST(AutomaticLogin, AnEmptyDefaultSlotIsNotPlayed) {
  LoginFixture f;
  f.SetAccount("acct", "secret", /*autoLogIn=*/true);
  auto login = f.LogInToLoginServer();
  f.Receive(login, RelayMessage(f.network.localAddress, kGamePort, 5));
  // The default slot is empty here, so only a message is shown and nothing follows the two login
  // messages.
  f.Receive(login, Compressed(CharacterListMessage({{"", ""}, {"Bram", "pw"}}, {})));
  EXPECT_EQ(f.screens.messages, std::vector<std::string>{"No character to login with."});
  EXPECT_EQ(f.Sent(login).Ids(), (std::vector<uint8_t>{0x80, 0x91}));
}

TEST(Reconnect, ALoginServerThatDropsTheConnectionIsLoggedIntoAgain) {
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  f.Receive(login, ServerListMessage(0x42, {{1, "Velmora", 0, 5, 0}}));
  f.network.StopListening(kLoginAddress, kLoginPort);
  // With the server gone and the peer closed, the session's next attempt is refused.
  login->peerClosed = true;

  // The first loss reconnects at once; the server is not there yet.
  const size_t attempts = f.network.attempts.size();
  f.Session().Poll();
  EXPECT_EQ(f.network.attempts.size(), attempts + 1);
  EXPECT_EQ(f.screens.connectionLost, 1);
  // Twelve more polls while the server is away make no new attempt; once it listens again, one
  // poll reconnects.
  for (int i = 0; i < 12; ++i) f.Session().Poll();
  EXPECT_EQ(f.network.attempts.size(), attempts + 1);

  f.network.Listen(kLoginAddress, kLoginPort);
  f.Session().Poll();
  ASSERT_EQ(f.network.attempts.size(), attempts + 2);
  auto again = f.network.Last(kLoginAddress, kLoginPort);
  ASSERT_TRUE(again);
  const ClientStream sent = f.Sent(again);
  ASSERT_EQ(sent.Ids(), std::vector<uint8_t>{0x80});
  EXPECT_EQ(Field(sent.messages[0], 1, 30), "acct");
  EXPECT_EQ(Field(sent.messages[0], 31, 30), "secret");
  // Byte 61 of the repeated account login carries the key byte from the earlier server list.
  EXPECT_EQ(sent.messages[0][61], 0x42);
  EXPECT_EQ(f.Controller().state(), LoginState::VerifyingAccount);
}

TEST(Reconnect, NotOnceTheWorldHasBeenEntered) {
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  f.State().worldEntered = true;
  login->peerClosed = true;
  const size_t attempts = f.network.attempts.size();
  // With worldEntered set, the closed peer is reported on each of the 30 polls but never
  // reconnected.
  for (int i = 0; i < 30; ++i) f.Session().Poll();
  EXPECT_EQ(f.network.attempts.size(), attempts);
  EXPECT_EQ(f.screens.connectionLost, 30);
}

}  // namespace
}  // namespace kv::net::login::testing
