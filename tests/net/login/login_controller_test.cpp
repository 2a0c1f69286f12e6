// The login sequence through the real connection and dispatcher over a scripted
// network: login server choice, refusals, the server list and the character list.
#include <gtest/gtest.h>

#include "login_fixture.h"

namespace kv::net::login::testing {
namespace {

// Added to the fixture in this order, so the random start is an index into kPrimary.
constexpr uint32_t kPrimary[] = {0x0A000101, 0x0A000102, 0x0A000103};
constexpr uint32_t kBackup[] = {0x0A000201, 0x0A000202};

TEST(ConnectToLoginServer, ReachesTheOnlyAnsweringPrimaryFromAnyRandomStart) {
  // Attempts run upward from the random start and stop at the third entry, the only listener:
  // start 0 makes three attempts, start 1 two and start 2 one.
  for (uint32_t start = 0; start < 3; ++start) {
    LoginFixture f;
    f.AddLoginServer("one", kPrimary[0]);
    f.AddLoginServer("two", kPrimary[1]);
    f.AddLoginServer("three", kPrimary[2]);
    f.network.Listen(kPrimary[2], kLoginPort);
    // The first value is the start index; the second is the pick that currentPrimary reports
    // afterwards.
    f.random.values = {start, 1};
    EXPECT_EQ(f.Controller().ConnectToLoginServer(), ConnectStatus::Connected) << "start " << start;
    EXPECT_EQ(f.network.attempts.size(), 3 - start);
    EXPECT_EQ(f.network.attempts.back(), (Endpoint{kPrimary[2], kLoginPort}));
    // A successful connect turns reconnectWanted on; the failure cases below check that it is off.
    EXPECT_TRUE(f.State().reconnectWanted);
    // A second random pick decides where a later reconnect goes.
    EXPECT_EQ(f.Controller().loginServers().currentPrimary(), 1);
  }
}

TEST(ConnectToLoginServer, TriesEveryPrimaryThenEveryBackupThenGivesUp) {
  LoginFixture f;
  for (int i = 0; i < 3; ++i) f.AddLoginServer("p" + std::to_string(i), kPrimary[i]);
  for (int i = 0; i < 2; ++i) {
    f.AddLoginServer("b" + std::to_string(i), kBackup[i], kLoginPort, /*backup=*/true);
  }
  // With a start of 1 the primaries are tried as 1, 2, 0, wrapping past the last one, and the
  // backups follow only after every primary has failed.
  f.random.values = {1, 0, 1};
  EXPECT_FALSE(f.Controller().LogIn("acct", "secret"));
  const std::vector<Endpoint> expected = {{kPrimary[1], kLoginPort},
                                          {kPrimary[2], kLoginPort},
                                          {kPrimary[0], kLoginPort},
                                          {kBackup[1], kLoginPort},
                                          {kBackup[0], kLoginPort}};
  // Five attempts in all, one per configured entry and none repeated, before the refusal text is
  // shown.
  EXPECT_EQ(f.network.attempts, expected);
  EXPECT_EQ(f.screens.messages,
            (std::vector<std::string>{"Couldn't connect to Kelvane Online.  Please try again in a "
                                      "few moments."}));
  EXPECT_FALSE(f.screens.status);
  EXPECT_FALSE(f.State().reconnectWanted);

  // A second LogIn on the same fixture searches again from the start; with the first backup now
  // listening it ends there.
  f.network.Listen(kBackup[0], kLoginPort);
  f.random.values = {0, 0, 1};
  EXPECT_TRUE(f.Controller().LogIn("acct", "secret"));
  EXPECT_EQ(f.network.attempts.back(), (Endpoint{kBackup[0], kLoginPort}));
}

// With no entries configured no connect is tried; noServerConfigured is set instead and
// reconnectWanted stays off.
TEST(ConnectToLoginServer, NoLoginServerConfigured) {
  LoginFixture f;
  EXPECT_EQ(f.Controller().ConnectToLoginServer(), ConnectStatus::Failed);
  EXPECT_TRUE(f.State().noServerConfigured);
  EXPECT_FALSE(f.State().reconnectWanted);
  EXPECT_TRUE(f.network.attempts.empty());
}

// The account screen's check box decides what is written back; a fresh read of the
// configuration sees it.
TEST(AccountSettings, AreWrittenBackAsTheCheckBoxSays) {
  for (const bool remember : {true, false}) {
    SCOPED_TRACE(remember ? "remembered" : "forgotten");
    LoginFixture f;
    f.LogInToLoginServer();
    f.Controller().WriteAccountSettings(remember);
    // A second Config reading the same directory shows what reached the file, while the last check
    // covers the settings already held in memory.
    config::Config reread(f.dir.path());
    reread.ReadAll();
    EXPECT_EQ(reread.settings().acctID, "acct");
    EXPECT_EQ(reread.settings().rememberAcctPW, remember);
    // With the box cleared the password is written as empty both in the file and in memory, while
    // the account ID is kept.
    EXPECT_EQ(reread.settings().acctPassword, remember ? "secret" : "");
    EXPECT_EQ(f.config.settings().acctPassword, remember ? "secret" : "");
  }
}

TEST(LoginRefused, EachReasonShowsItsTextAndStopsTheReconnect) {
  const std::pair<uint8_t, std::string> cases[] = {
      {0,
       "This account doesn't exist. If you just created or updated your account on the web "
       "site, it may take a few minutes to be transmitted to Brannock."},
      {1, "Someone is already using this account."},
      {3, "Your account credentials are invalid. Check your user ID and password and try again."},
      {9,
       "There is some problem communicating with Brannock. Please restart Kelvane Online and "
       "try again."},
  };
  // Each reason comes in a 0x82 message while the account is being verified; it replaces the
  // status with its text, turns reconnect off and returns the controller to Idle.
  for (const auto& [reason, text] : cases) {
    LoginFixture f;
    auto login = f.LogInToLoginServer();
    EXPECT_EQ(f.screens.status, "Verifying Account... ");
    f.Receive(login, ReasonMessage(0x82, reason));
    EXPECT_EQ(f.screens.messages, std::vector<std::string>{text}) << "reason " << int(reason);
    EXPECT_FALSE(f.screens.status);
    EXPECT_FALSE(f.State().reconnectWanted);
    EXPECT_EQ(f.Controller().state(), LoginState::Idle);
  }
  // Reason 2 is checked apart, only for the word "blocked" in its text.
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  f.Receive(login, ReasonMessage(0x82, 2));
  ASSERT_EQ(f.screens.messages.size(), 1u);
  EXPECT_NE(f.screens.messages[0].find("blocked"), std::string::npos);
}

TEST(LoginRefused, Reason254ReturnsToTheStartWithoutAMessageOrReconnect) {
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  // The attempt count before the refusal is the baseline; thirty polls afterwards must not add to
  // it, so the closed connection is not reopened.
  const size_t attempts = f.network.attempts.size();
  f.Receive(login, ReasonMessage(0x82, 254));
  EXPECT_TRUE(f.screens.messages.empty());
  EXPECT_EQ(f.screens.returnsToStart, 1);
  EXPECT_TRUE(login->closed);
  EXPECT_FALSE(f.State().reconnectWanted);
  for (int i = 0; i < 30; ++i) f.Session().Poll();
  EXPECT_EQ(f.network.attempts.size(), attempts);
}

// A login-phase reply too short for its fields ends the login as a refusal does: the
// status goes, a message says why, and nothing reconnects.
TEST(LoginRefused, AnUnreadableReplyEndsTheLogin) {
  // For the three variable-length cases the big-endian length in bytes 1 and 2 matches the
  // vector's own size (6, 4 and 4), so each arrives whole and fails only when its fields are read.
  const std::pair<const char*, ByteVector> cases[] = {
      {"server list with a missing entry", {0xA8, 0x00, 0x06, 0x07, 0x00, 0x01}},
      {"character list without slots", {0xA9, 0x00, 0x04, 0x05}},
      {"combined reply cut after the key byte", {0x81, 0x00, 0x04, 0x07}},
      {"relay without its key", {0x8C, 0x7F, 0x00, 0x00, 0x01, 0x0A, 0x22}},
  };
  for (const auto& [what, message] : cases) {
    SCOPED_TRACE(what);
    LoginFixture f;
    auto login = f.LogInToLoginServer();
    ASSERT_EQ(f.screens.status, "Verifying Account... ");
    const size_t attempts = f.network.attempts.size();
    // The 0x8C bytes carry no length field, so they go straight to the dispatcher instead of
    // through the connection.
    if (message[0] == 0x8C) {
      // A fixed-length message reaches its handler short only by direct dispatch.
      f.Session().dispatcher().Dispatch(message);
    } else {
      f.Receive(login, message);
    }
    EXPECT_FALSE(f.screens.status);
    EXPECT_EQ(f.screens.messages, std::vector<std::string>{"The server's reply could not be "
                                                           "read.  Please try again in a few "
                                                           "moments."});
    EXPECT_EQ(f.Controller().state(), LoginState::Idle);
    EXPECT_FALSE(f.State().reconnectWanted);
    EXPECT_TRUE(login->closed);
    // Thirty polls after the unreadable reply make no new connect attempt and never show the
    // lost-connection screen.
    for (int i = 0; i < 30; ++i) f.Session().Poll();
    EXPECT_EQ(f.network.attempts.size(), attempts);
    EXPECT_EQ(f.screens.connectionLost, 0);
  }
}

TEST(DeleteRefused, EachReasonShowsItsTextWhileTheCharacterScreenIsOpen) {
  const std::pair<uint8_t, std::string> cases[] = {
      {0, "That character password is invalid."},
      {1, "That character does not exist."},
      {2, "That character is being played right now."},
      {3,
       "That character is not old enough to delete. The character must be 7 days old before "
       "it can be deleted."},
      {4, "That character is currently queued for backup and cannot be deleted."},
      {5, "Couldn't carry out your request."},
  };
  for (const auto& [reason, text] : cases) {
    LoginFixture f;
    auto login = f.LogInToLoginServer();
    // The refusal text is shown only while the character screen is open; the last case, without
    // it, expects no message.
    f.screens.characterScreen = true;
    // Deleting slot 1 puts up a status that the 0x85 reply takes down, and the controller stays in
    // ChoosingCharacter whatever the reason.
    f.Controller().DeleteCharacter("pw", 1);
    EXPECT_EQ(f.screens.status, "Deleting character...");
    f.Receive(login, ReasonMessage(0x85, reason));
    EXPECT_EQ(f.screens.messages, std::vector<std::string>{text}) << "reason " << int(reason);
    EXPECT_FALSE(f.screens.status);
    EXPECT_EQ(f.Controller().state(), LoginState::ChoosingCharacter);
  }
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  f.Receive(login, ReasonMessage(0x85, 0));
  EXPECT_TRUE(f.screens.messages.empty());
}

TEST(CharactersChanged, RefillsTheOpenCharacterScreenOnly) {
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  ByteVector update = CharacterListMessage({{"", ""}, {"Cora", "pw"}}, {});
  update.resize(update.size() - 1);  // 0x86 has no city list
  // The id becomes 0x86 and the length in bytes 1 and 2 is rewritten to the shortened size, so the
  // header matches the bytes that are sent.
  update[0] = 0x86;
  StoreBE16(&update[1], uint16_t(update.size()));
  f.Receive(login, update);
  // With the character screen closed the same update refills nothing.
  EXPECT_EQ(f.screens.refills, 0);

  f.screens.characterScreen = true;
  f.Receive(login, update);
  ASSERT_EQ(f.screens.characters.size(), 1u);
  // The empty first slot is left out, and the one character listed keeps its slot number 1.
  EXPECT_EQ(f.screens.characters[0].slot, 1u);
  EXPECT_EQ(f.screens.characters[0].name, "Cora");
}

// "Changing password..." waits for the server's answer: the list anew (0x86) or a
// refusal (0x85) closes it.
TEST(ChangePassword, SendsTheRequestAndTheAnswerClosesTheStatus) {
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  f.screens.characterScreen = true;
  f.Controller().ChangePassword("old", "new", 2);
  EXPECT_EQ(f.screens.status, "Changing password...");
  const ClientStream stream = f.Sent(login);
  const ByteVector* sent = stream.Find(0x84);
  ASSERT_NE(sent, nullptr);
  // 69 bytes, with the old password as a zero-ended string at offset 1, the new one at offset 31
  // and the slot as a big-endian 32-bit value at offset 61.
  ASSERT_EQ(sent->size(), 69u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&(*sent)[1])), "old");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&(*sent)[31])), "new");
  EXPECT_EQ(LoadBE32(&(*sent)[61]), 2u);
  ByteVector update = CharacterListMessage({{"Cora", "new"}}, {});
  update.resize(update.size() - 1);
  update[0] = 0x86;
  StoreBE16(&update[1], uint16_t(update.size()));
  f.Receive(login, update);
  EXPECT_FALSE(f.screens.status);

  // A second request, for slot 0, is refused with reason 0; the refusal both clears the status and
  // shows that reason's text.
  f.Controller().ChangePassword("bad", "new", 0);
  f.Receive(login, ReasonMessage(0x85, 0));
  EXPECT_FALSE(f.screens.status);
  EXPECT_EQ(f.screens.messages, std::vector<std::string>{"That character password is invalid."});
}

TEST(ServerList, EmptyListMeansTheServersAreDown) {
  LoginFixture f;
  auto login = f.LogInToLoginServer();
  f.Receive(login, ServerListMessage(77, {}));
  EXPECT_EQ(f.screens.messages,
            (std::vector<std::string>{"The Kelvane Online servers are currently down, please try "
                                      "again in a few moments."}));
  EXPECT_TRUE(login->closed);
  EXPECT_FALSE(f.State().reconnectWanted);
  // The key byte is kept even so.
  EXPECT_EQ(f.config.settings().nextLoginKey, 77);
  // kv.cfg in the fixture's directory is read raw to confirm that the key reached the file as
  // NextLoginKey=77.
  const auto cfg = platform::ReadWholeFile(f.dir.File("kv.cfg"));
  ASSERT_TRUE(cfg);
  EXPECT_NE(std::string(cfg->begin(), cfg->end()).find("NextLoginKey=77"), std::string::npos);
}

TEST(ServerList, SortsByTimeZoneAndSendsTheProfileOnlyWhenItChanged) {
  LoginFixture f;  // local time zone 5
  auto login = f.LogInToLoginServer();
  // Near (zone 3) is listed before Far (zone 20), and the entry with kUnsortedTimeZone goes last
  // although it came second.
  const ByteVector list = ServerListMessage(
      3, {{10, "Far", 0, 20, 0}, {11, "Hidden", 0, kUnsortedTimeZone, 0}, {12, "Near", 0, 3, 0}});
  f.Receive(login, list);
  ASSERT_EQ(f.screens.serverChoices.size(), 3u);
  EXPECT_EQ(f.screens.serverChoices[0].text, "Near");
  EXPECT_EQ(f.screens.serverChoices[1].text, "Far");
  EXPECT_EQ(f.screens.serverChoices[2].text, "Hidden");
  EXPECT_EQ(f.Controller().state(), LoginState::ChoosingServer);

  ClientStream sent = f.Sent(login);
  // The profile goes out once, right after the account message; 300 for the bias is the fixture's
  // zone 5 counted in minutes.
  EXPECT_EQ(sent.Ids(), (std::vector<uint8_t>{0x80, 0xA4}));
  const ByteVector& profile = *sent.Find(0xA4);
  EXPECT_EQ(profile[4], 2);                  // processors
  EXPECT_EQ(LoadBE16(&profile[133]), 4096);  // memory in MB
  EXPECT_EQ(U32At(profile, 137), 300u);      // time-zone bias
  EXPECT_TRUE(platform::FileExists(f.dir.File("hwprofile.dat")));

  // The same list again sends no new profile; only after totalMemoryMB changes does a second 0xA4
  // go out.
  f.Receive(login, list);
  EXPECT_EQ(f.Sent(login).Ids(), (std::vector<uint8_t>{0x80, 0xA4}));
  f.systemInfo.totalMemoryMB = 8192;
  f.Receive(login, list);
  EXPECT_EQ(f.Sent(login).Ids(), (std::vector<uint8_t>{0x80, 0xA4, 0xA4}));
}

// Writes the key byte, five character slots of two 30-byte fields each with only the first filled,
// a server count, each server as a 1-based index and a 16-byte name, then the city bytes.
ByteVector CombinedReply(uint8_t keyByte, const std::vector<std::string>& serverNames) {
  MessageWriter w(0x81, true);
  w.U8(keyByte).Text("Ayla", 30).Text("pw", 30);
  for (int k = 1; k < 5; ++k) w.Text("", 30).Text("", 30);
  w.U8(uint8_t(serverNames.size()));
  uint8_t index = 1;
  for (const std::string& name : serverNames) w.U8(index++).Text(name, 16);
  w.U8(1).U8(0).Text("Velmora", 31).Text("Inn", 31);
  return w.Done();
}

TEST(CombinedReply, ListsItsServersByTheZonesInTheirNamesAndKeepsTheCharacters) {
  LoginFixture f;  // local time zone 5
  auto login = f.LogInToLoginServer();
  // The zone comes from the number at the end of each name: "West 5" matches the local zone 5 and
  // is listed first, and the names are shown without their numbers.
  f.Receive(login, CombinedReply(0x33, {"East 3", "West 5"}));
  ASSERT_EQ(f.screens.serverChoices.size(), 2u);
  EXPECT_EQ(f.screens.serverChoices[0].text, "West");
  EXPECT_EQ(f.screens.serverChoices[1].text, "East");
  EXPECT_EQ(f.config.settings().nextLoginKey, 0x33);
  EXPECT_EQ(f.Controller().characters().characters.slots[0].name, "Ayla");
  // Only the named slot counts, so the count is 1 although five slots were sent.
  EXPECT_EQ(f.Controller().characters().characters.count, 1);
  ASSERT_EQ(f.Controller().characters().cities.size(), 1u);

  // Without servers before the game login, the servers are down.
  f.Receive(login, CombinedReply(0x34, {}));
  EXPECT_EQ(f.screens.messages.size(), 1u);
  // The empty server list closes the login connection, as the empty 0xA8 list does.
  EXPECT_TRUE(login->closed);
}

}  // namespace
}  // namespace kv::net::login::testing
