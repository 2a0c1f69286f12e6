// The login side of the stand-in server: accounts, the server list, the relay, the
// character list and its refusals, as a client sees them on the wire.
#include <gtest/gtest.h>

#include "net/requests/login_requests.h"
#include "password_hash.h"
#include "server_fixture.h"

namespace kv::server::testing {
namespace {

using LoginFlow = ServerFixture;

// One seeded CoreClient walks account login, the server list, the relay and game login in turn.
TEST_F(LoginFlow, SeededLoginFollowsTheRelayOnItsOwnConnection) {
  CoreClient client(core(), Port::Login, kLocalAddress);
  auto list = client.AccountLogin("alice", "pw");
  ASSERT_EQ(list.size(), 1u);
  const Message& servers = list[0];
  ASSERT_EQ(servers[0], 0xA8);
  // The u16 at 4 lists two servers, and the first entry's index at 6 is 0. The name takes 32 bytes
  // at 8 and the address sits at 42.
  ASSERT_EQ(LoadBE16(&servers[4]), 2u);
  EXPECT_EQ(LoadBE16(&servers[6]), 0u);
  EXPECT_EQ(TextAt(servers, 8, 32), "Kelvane Demo");
  EXPECT_EQ(LoadBE32(&servers[42]), kLocalAddress);
  // The full server sorts last whatever the client's time zone.
  EXPECT_EQ(servers[40 + 41], 0x32);

  auto relay = client.SelectServer(0);
  ASSERT_EQ(relay.size(), 1u);
  ASSERT_EQ(relay[0][0], 0x8C);
  EXPECT_EQ(LoadBE32(&relay[0][1]), kLocalAddress);
  // The relay carries the address at 1, the port at 5 and the key at 7.
  EXPECT_EQ(LoadBE16(&relay[0][5]), kTestGamePort);
  const uint32_t key = LoadBE32(&relay[0][7]);
  EXPECT_NE(key, 0u);

  auto characters = client.GameLogin(key, "alice", "pw");
  ASSERT_EQ(characters.size(), 1u);
  const Message& list2 = characters[0];
  ASSERT_EQ(list2[0], 0xA9);
  // The head is 305 bytes: five 60-byte slots after 4 bytes, plus the city count at 304. Five
  // 63-byte cities follow, each an index byte, a 31-byte name at 306 and a 31-byte area at 337.
  ASSERT_EQ(list2.size(), 305u + 63 * 5);
  // Byte 3 is 1 here and 2 in the deletion test, in step with the characters held.
  EXPECT_EQ(list2[3], 1);
  EXPECT_EQ(TextAt(list2, 4, 30), "alice");
  EXPECT_EQ(TextAt(list2, 34, 30), "pw");
  EXPECT_EQ(TextAt(list2, 64, 30), "");
  EXPECT_EQ(list2[304], 5);
  EXPECT_EQ(TextAt(list2, 306, 31), "Ashford");
  EXPECT_EQ(TextAt(list2, 337, 31), "The Crossroads");

  // The new account and its first character were written down.
  ASSERT_TRUE(accounts.Find("alice"));
  // A login to an unknown account created the account along with one character.
  EXPECT_EQ(accounts.Find("alice")->CharacterCount(), 1);
}

TEST_F(LoginFlow, GameConnectionIsSeededWithTheRelayKey) {
  CoreClient login(core(), Port::Login, kLocalAddress);
  login.AccountLogin("alice", "pw");
  auto relay = login.SelectServer(0);
  const uint32_t key = LoadBE32(&relay.at(0)[7]);

  // The seed is one off the key, which is refused with {0x82, 3} and closes the connection.
  CoreClient wrongSeed(core(), Port::Game, key + 1);
  auto refused = wrongSeed.GameLogin(key, "alice", "pw");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0], (Message{0x82, 3}));
  EXPECT_TRUE(wrongSeed.closing());

  // The refusal used up nothing: the right seed still gets in, once.
  CoreClient game(core(), Port::Game, key);
  EXPECT_EQ(CountMessages(game.GameLogin(key, "alice", "pw"), 0xA9), 1u);
  // A second game login with the same key is refused, so each key admits one login.
  CoreClient again(core(), Port::Game, key);
  EXPECT_EQ(again.GameLogin(key, "alice", "pw").at(0), (Message{0x82, 3}));
}

TEST_F(LoginFlow, ClientsWithoutASeedAreServedToo) {
  standalone = true;
  CoreClient login(core(), Port::Login, std::nullopt);
  login.AccountLogin("alice", "pw");
  const uint32_t key = LoadBE32(&login.SelectServer(0).at(0)[7]);
  CoreClient game(core(), Port::Game, std::nullopt);
  EXPECT_EQ(CountMessages(game.GameLogin(key, "alice", "pw"), 0xA9), 1u);
}

// A core forced standalone drops a client that sends a seed without answering, but serves one that
// sends none.
TEST_F(LoginFlow, ForcedStandaloneTakesNoSeed) {
  CoreSettings settings;
  settings.standalone = true;
  ServerCore plain(settings, terrain, accounts, clock);
  CoreClient seeded(plain, Port::Login, kLocalAddress);
  EXPECT_TRUE(seeded.AccountLogin("alice", "pw").empty());
  EXPECT_TRUE(seeded.dropped());
  CoreClient client(plain, Port::Login, std::nullopt);
  EXPECT_EQ(CountMessages(client.AccountLogin("alice", "pw"), 0xA8), 1u);
}

TEST_F(LoginFlow, Refusals) {
  // The account is made first, so "wrong" is a mismatch rather than the start of a fresh account.
  accounts.Create("alice", "pw");
  {
    CoreClient c(core(), Port::Login, kLocalAddress);
    EXPECT_EQ(c.AccountLogin("alice", "wrong"), (std::vector<Message>{{0x82, 3}}));
    EXPECT_TRUE(c.closing());
  }
  {
    CoreClient c(core(), Port::Login, kLocalAddress);
    EXPECT_EQ(c.AccountLogin("", "pw"), (std::vector<Message>{{0x82, 0}}));
  }
  {
    CoreClient c(core(), Port::Login, kLocalAddress);
    c.AccountLogin("alice", "pw");
    // Index 1 is the second listed server. Its relay carries address 0 and closes the connection.
    auto full = c.SelectServer(1);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(LoadBE32(&full[0][1]), 0u);
    EXPECT_TRUE(c.closing());
  }
  {
    CoreClient c(core(), Port::Login, kLocalAddress);
    c.AccountLogin("alice", "pw");
    c.SelectServer(0);
    // A key the server never handed out is refused like a bad password.
    EXPECT_EQ(c.GameLogin(0x01020304, "alice", "pw"), (std::vector<Message>{{0x82, 3}}));
  }
}

TEST_F(LoginFlow, PlayRefusals) {
  auto first = InWorld("alice");
  auto second = ToCharacterList("alice");
  // Reason 5 while the character is in the world. Reason 1 for an unknown name or an empty slot.
  // Reason 0 for a wrong password.
  EXPECT_EQ(second->Play("alice", "pw", 0), (std::vector<Message>{{0x53, 5}}));
  EXPECT_EQ(second->Play("nobody", "pw", 0), (std::vector<Message>{{0x53, 1}}));
  EXPECT_EQ(second->Play("alice", "pw", 3), (std::vector<Message>{{0x53, 1}}));
  EXPECT_EQ(second->Play("alice", "wrong", 0), (std::vector<Message>{{0x53, 0}}));
}

TEST_F(LoginFlow, DeletionRefusalsAndTheListAfterwards) {
  AddCharacter("alice", 0, "alice", 1144, 1156);
  AddCharacter("alice", 1, "Old Timer", 1144, 1156);
  AddCharacter("alice", 2, "Newcomer", 1144, 1156);
  // Newcomer becomes sixty seconds old, which deletion refuses with 3.
  accounts.Find("alice")->slots[2]->created = clock.WallSeconds() - 60;
  auto playing = InWorld("alice", 0);
  auto client = ToCharacterList("alice");
  auto remove = [&](const std::string& password, uint32_t slot) {
    uint8_t buffer[64];
    client->Send(net::BuildDeleteCharacter(buffer, password, slot, kLocalAddress));
    return client->Receive();
  };
  // Slot 4 is empty and 200 is out of range, and both give 1. A wrong password gives 0, and the
  // character in play gives 2.
  EXPECT_EQ(remove("pw", 4), (std::vector<Message>{{0x85, 1}}));
  EXPECT_EQ(remove("pw", 200), (std::vector<Message>{{0x85, 1}}));
  EXPECT_EQ(remove("wrong", 1), (std::vector<Message>{{0x85, 0}}));
  EXPECT_EQ(remove("pw", 0), (std::vector<Message>{{0x85, 2}}));
  EXPECT_EQ(remove("pw", 2), (std::vector<Message>{{0x85, 3}}));

  auto after = remove("pw", 1);
  ASSERT_EQ(after.size(), 1u);
  ASSERT_EQ(after[0][0], 0x86);
  // The list has a 4-byte head and five 60-byte slots, each a 30-byte name then a 30-byte
  // password. Slot 1 at 64 is now empty and slot 2 is at 124.
  ASSERT_EQ(after[0].size(), 304u);
  EXPECT_EQ(after[0][3], 2);
  EXPECT_EQ(TextAt(after[0], 4, 30), "alice");
  EXPECT_EQ(TextAt(after[0], 64, 30), "");
  EXPECT_EQ(TextAt(after[0], 124, 30), "Newcomer");
  EXPECT_FALSE(accounts.Find("alice")->slots[1]);
}

TEST_F(LoginFlow, PasswordChangeIsKeptAndAnsweredWithTheList) {
  AddCharacter("alice", 0, "alice", 1144, 1156);
  AddCharacter("alice", 1, "Bryn", 1144, 1156);
  auto client = ToCharacterList("alice");
  auto change = [&](const std::string& old, const std::string& fresh, uint32_t slot) {
    uint8_t buffer[80];
    client->Send(net::BuildChangePassword(buffer, old, fresh, slot, kLocalAddress));
    return client->Receive();
  };
  // An empty slot gives 1 and a wrong old password gives 0. Neither changes anything.
  EXPECT_EQ(change("pw", "new", 3), (std::vector<Message>{{0x85, 1}}));
  EXPECT_EQ(change("wrong", "new", 1), (std::vector<Message>{{0x85, 0}}));
  auto after = change("pw", "new pw", 1);
  ASSERT_EQ(after.size(), 1u);
  ASSERT_EQ(after[0][0], 0x86);
  // The list shows a character's password only while it is the account's own.
  EXPECT_EQ(TextAt(after[0], 64, 30), "Bryn");
  // Bryn's password at 94 is blank once it differs from the account's, while slot 0 at 34 still
  // shows "pw".
  EXPECT_EQ(TextAt(after[0], 94, 30), "");
  EXPECT_EQ(TextAt(after[0], 34, 30), "pw");

  // What the account file would hold, read back.
  AccountStore reread;
  // The store survives a Serialize and Parse round trip.
  ASSERT_TRUE(reread.Parse(accounts.Serialize()));
  const std::string& kept = reread.Find("alice")->slots[1]->password;
  EXPECT_TRUE(PasswordMatches(kept, "new pw"));
  EXPECT_NE(kept, "new pw");  // hashed
  EXPECT_FALSE(PasswordMatches(kept, "pw"));
}

TEST_F(LoginFlow, CreatedCharacterStartsInItsCity) {
  auto client = ToCharacterList("alice");
  net::CharacterCreation creation;
  creation.name = "Bryn";
  creation.password = "pw2";
  creation.appearance = 1;
  creation.statistics = {60, 30, 10};
  creation.hairStyle = 1;
  creation.startingCity = 3;
  uint8_t buffer[128];
  client->Send(net::BuildCreateCharacter(buffer, creation));
  auto world = client->Receive();
  auto confirm = FindMessage(world, 0x1B);
  ASSERT_TRUE(confirm);
  // City 3 sets the start, and appearance 1 gives kBodyFemale. The body is at 9, x at 11 and y at
  // 13.
  const Position start = StartingPlace(3);
  EXPECT_EQ(LoadBE16(&(*confirm)[9]), kBodyFemale);
  EXPECT_EQ(LoadBE16(&(*confirm)[11]), start.x);
  EXPECT_EQ(LoadBE16(&(*confirm)[13]), start.y);
  const AccountRecord* account = accounts.Find("alice");
  // The new character takes slot 1, because slot 0 already holds the account's first character.
  ASSERT_TRUE(account->slots[1]);
  EXPECT_EQ(account->slots[1]->name, "Bryn");
  EXPECT_TRUE(PasswordMatches(account->slots[1]->password, "pw2"));
  EXPECT_EQ(account->slots[1]->strength, 60);
}

}  // namespace
}  // namespace kv::server::testing
