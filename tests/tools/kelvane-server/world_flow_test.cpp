// The game side of the stand-in server: entering the world, walking, speech, other
// players, containers and hostile clients.
#include <gtest/gtest.h>

#include <random>

#include "data/tile_flags.h"
#include "demo_ids.h"
#include "net/message_table.h"
#include "net/requests/item_requests.h"
#include "net/requests/movement_requests.h"
#include "net/requests/other_requests.h"
#include "net/requests/speech_requests.h"
#include "server_fixture.h"
#include "world_replies.h"

namespace kv::server::testing {
namespace {

// Drives the demo server end to end through ServerFixture clients. Each test logs characters in
// with InWorld, sends requests built by the net request builders, and checks the raw replies byte
// by byte at fixed offsets. The constructor puts an impassable wall two cells south of the start
// before every test, so walking south can be refused. Introduced pulls serials out of a batch of
// replies, so a test can compare who appeared with who it expected. Later tests send malformed and
// random input and copy a running core, and check that the other sessions keep working.
class WorldFlow : public ServerFixture {
 protected:
  static constexpr uint16_t kWallGraphic = 0x0080;
  WorldFlow() {
    // Registers the wall graphic as impassable in the fixture terrain; the static placed below
    // blocks walking only because of this flag.
    terrain.SetTile(kWallGraphic, data::tile_flags::kImpassable, 20);
    // Two cells south of where new characters start.
    terrain.AddStatic(demo::kPlayerStart.x, demo::kPlayerStart.y + 2, kWallGraphic, 0);
  }

  // The serials a batch of messages introduced with `id`.
  static std::vector<uint32_t> Introduced(const std::vector<Message>& messages, uint8_t id) {
    std::vector<uint32_t> serials;
    for (const Message& m : messages) {
      if (m[0] != id) continue;
      // Replies 0x1A and 0x78 carry a two-byte length after the id, so their serial starts at byte
      // 3; the others start at byte 1. The top bit is masked off because 0x1A sets it on stacks,
      // and the returned serials must compare equal to plain ones.
      serials.push_back(LoadBE32(&m[id == 0x1A || id == 0x78 ? 3 : 1]) & 0x7FFFFFFF);
    }
    return serials;
  }
};

TEST_F(WorldFlow, EnteringTheWorldSendsTheTown) {
  InWorld("alice");
  const std::vector<Message>& w = lastWorld;
  ASSERT_FALSE(w.empty());
  // The first reply places the player, with x and y big-endian at bytes 11 and 13.
  EXPECT_EQ(w.front()[0], 0x1B);
  EXPECT_EQ(LoadBE16(&w.front()[11]), demo::kPlayerStart.x);
  EXPECT_EQ(LoadBE16(&w.front()[13]), demo::kPlayerStart.y);

  // Worn clothes, hair and the backpack on layer 21.
  size_t worn = 0;
  bool backpack = false;
  for (const Message& m : w) {
    if (m[0] != 0x2E) continue;
    ++worn;
    // Each worn-item reply must name the new character at bytes 9-12; byte 8 is the layer and
    // bytes 5-6 the graphic.
    EXPECT_EQ(LoadBE32(&m[9]), lastSerial);
    backpack = backpack || (m[8] == 21 && LoadBE16(&m[5]) == demo::kItemBackpack);
  }
  // At least five worn items, so clothes and hair arrive along with the backpack.
  EXPECT_GE(worn, 5u);
  EXPECT_TRUE(backpack);

  // Items with and without the optional fields, a stack and townsfolk.
  std::vector<size_t> itemLengths;
  bool stack = false;
  for (const Message& m : w) {
    if (m[0] != 0x1A) continue;
    itemLengths.push_back(m.size());
    // In a 0x1A reply the high bit of the serial marks a stack.
    stack = stack || (LoadBE32(&m[3]) & 0x80000000) != 0;
  }
  // Replies of 14 bytes and of 21 bytes must both occur: items without and with the optional
  // fields.
  EXPECT_NE(std::find(itemLengths.begin(), itemLengths.end(), 14u), itemLengths.end());
  EXPECT_NE(std::find(itemLengths.begin(), itemLengths.end(), 21u), itemLengths.end());
  EXPECT_TRUE(stack);
  bool multi = false;
  for (const Message& m : w) multi = multi || (m[0] == 0x1A && LoadBE16(&m[7]) == 0x4064);
  EXPECT_TRUE(multi);
  // At least three mobile replies stand for the townsfolk.
  EXPECT_GE(CountMessages(w, 0x78), 3u);

  // Then login complete, the clock, the light and the welcome line, in that order.
  std::vector<uint8_t> tail;
  for (const Message& m : w) {
    // Only these four ids are collected, so any other replies between them do not disturb the
    // order check.
    if (m[0] == 0x55 || m[0] == 0x5B || m[0] == 0x4F || m[0] == 0x1C) tail.push_back(m[0]);
  }
  EXPECT_EQ(tail, (std::vector<uint8_t>{0x55, 0x5B, 0x4F, 0x1C}));
  auto welcome = FindMessage(w, 0x1C);
  ASSERT_TRUE(welcome);
  // The welcome line is sent from kSystemSerial at bytes 3-6, with byte 9 set to 1 and its text
  // read from byte 44.
  EXPECT_EQ(LoadBE32(&(*welcome)[3]), kSystemSerial);
  EXPECT_EQ((*welcome)[9], 1);
  EXPECT_EQ(TextAt(*welcome, 44, 200), "Welcome to the demo town of Ashford.");
}

TEST_F(WorldFlow, WalkRequestsAreAcknowledgedTurnedOrRejected) {
  auto c = InWorld("alice");
  // The first Walk(4, 0) already moves alice one cell south, so the wall is directly ahead and the
  // refusal reports (x, y+1), direction 4 and z 0.
  const int x = demo::kPlayerStart.x;
  const int y = demo::kPlayerStart.y;
  // New characters face south (4).
  EXPECT_EQ(c->Walk(4, 0).at(0), (Message{0x22, 0, 1}));
  // Into the wall: refused with the position the server holds.
  EXPECT_EQ(c->Walk(4, 1), (std::vector<Message>{{0x21, 1, uint8_t(x >> 8), uint8_t(x),
                                                  uint8_t((y + 1) >> 8), uint8_t(y + 1), 4, 0}}));
  // Another direction only turns; running in it then moves.
  EXPECT_EQ(c->Walk(2, 2), (std::vector<Message>{{0x22, 2, 1}}));
  // 0x82 is direction 2 with the run bit 0x80 set; alice already faces east after the turn, so
  // this moves her instead of turning her.
  auto run = c->Walk(0x82, 3);
  ASSERT_FALSE(run.empty());
  EXPECT_EQ(run[0], (Message{0x22, 3, 1}));
  const Mobile* me = core().world().FindMobile(lastSerial);
  ASSERT_TRUE(me);
  // The y+1 comes from the first step south and the x+1 from the run east.
  EXPECT_EQ(me->position, (Position{x + 1, y + 1, 0}));
  // The resynchronisation request is answered with the player's state.
  uint8_t buffer[8];
  // A resync must produce exactly one state reply, id 0x20, and its x at byte 11 shows that the
  // run was kept.
  c->Send(net::BuildWalkResync(buffer));
  auto update = c->Receive();
  ASSERT_EQ(update.size(), 1u);
  EXPECT_EQ(update[0][0], 0x20);
  EXPECT_EQ(LoadBE16(&update[0][11]), x + 1);
}

TEST_F(WorldFlow, PlayersSeeEachOtherArriveWalkAndLeave) {
  auto alice = InWorld("alice");
  const uint32_t aliceSerial = lastSerial;
  // Drains alice's entry replies, so her next Receive holds only what bob's arrival causes.
  alice->Receive();
  auto bob = InWorld("bob");
  const uint32_t bobSerial = lastSerial;
  auto bobSees = Introduced(lastWorld, 0x78);
  EXPECT_NE(std::find(bobSees.begin(), bobSees.end(), aliceSerial), bobSees.end());
  auto arrival = alice->Receive();
  // Alice must be told about bob alone, and only once.
  ASSERT_EQ(Introduced(arrival, 0x78), std::vector<uint32_t>{bobSerial});

  // The first east walk only turns bob and the second steps him. Alice gets a 0x77 reply for each,
  // both with direction 2 in the low three bits of byte 12.
  bob->Walk(2, 0);
  bob->Walk(2, 1);
  std::vector<uint32_t> moved;
  for (const Message& m : alice->Receive()) {
    if (m[0] != 0x77) continue;
    moved.push_back(LoadBE32(&m[1]));
    EXPECT_EQ(m[12] & 7, 2);
  }
  EXPECT_EQ(moved, (std::vector<uint32_t>{bobSerial, bobSerial}));

  // Closing bob's connection sends alice exactly one 0x1D reply with his serial big-endian.
  // Afterwards his account's first slot holds x+1 from his step.
  core().Close(bob->id());
  EXPECT_EQ(alice->Receive(),
            (std::vector<Message>{{0x1D, uint8_t(bobSerial >> 24), uint8_t(bobSerial >> 16),
                                   uint8_t(bobSerial >> 8), uint8_t(bobSerial)}}));
  // Bob's position was kept for next time.
  EXPECT_EQ(accounts.Find("bob")->slots[0]->x, demo::kPlayerStart.x + 1);
}

TEST_F(WorldFlow, SpeechReachesEveryoneNearby) {
  // Carol starts at StartingPlace(3), far enough from the others that she must hear nothing.
  AddCharacter("carol", 0, "carol", StartingPlace(3).x, StartingPlace(3).y);
  auto alice = InWorld("alice");
  const uint32_t aliceSerial = lastSerial;
  auto bob = InWorld("bob");
  auto carol = InWorld("carol");
  // Drains the entry batches, so each Receive below holds only the speech.
  alice->Receive();
  bob->Receive();
  carol->Receive();

  uint8_t buffer[256];
  // Alice also hears herself. The trailing spaces are dropped from the relayed text, the name sits
  // at byte 14, the line at byte 44, and 0x0034 comes back at bytes 10-11.
  alice->Send(net::BuildSpeech(buffer, 0, 0x0034, 3, "hello there  "));
  for (CoreClient* hearer : {alice.get(), bob.get()}) {
    auto heard = hearer->Receive();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0][0], 0x1C);
    EXPECT_EQ(LoadBE32(&heard[0][3]), aliceSerial);
    EXPECT_EQ(LoadBE16(&heard[0][10]), 0x0034);
    EXPECT_EQ(TextAt(heard[0], 14, 30), "alice");
    EXPECT_EQ(TextAt(heard[0], 44, 100), "hello there");
  }
  EXPECT_TRUE(carol->Receive().empty());

  const net::LanguageCode english = {'E', 'N', 'U', 0};
  // The character U+00E9 fits in one byte, so the Unicode request is relayed as the same 0x1C
  // reply with the single byte 0xE9.
  alice->Send(net::BuildUnicodeSpeech(buffer, 0, 0x0034, 3, english, u"caf\u00e9"));
  auto latin = bob->Receive();
  ASSERT_EQ(latin.size(), 1u);
  EXPECT_EQ(TextAt(latin[0], 44, 100), "caf\xe9");
  // Characters beyond one byte switch the relay to id 0xAE, which carries the text as big-endian
  // 16-bit units from byte 48.
  alice->Send(net::BuildUnicodeSpeech(buffer, 0, 0x0034, 3, english, u"\u65e5\u672c"));
  auto wide = bob->Receive();
  ASSERT_EQ(wide.size(), 1u);
  ASSERT_EQ(wide[0][0], 0xAE);
  EXPECT_EQ(LoadBE16(&wide[0][48]), 0x65E5);
  EXPECT_EQ(LoadBE16(&wide[0][50]), 0x672C);
}

TEST_F(WorldFlow, KeepAliveIsAnsweredAtEveryStage) {
  uint8_t buffer[8];
  // This client is still at the account-login stage. The keep-alive's byte comes back after 0x73,
  // here 7.
  CoreClient early(core(), Port::Login, kLocalAddress);
  early.AccountLogin("alice", "pw");
  early.Send(net::BuildKeepAlive(buffer, 7));
  EXPECT_EQ(early.Receive(), (std::vector<Message>{{0x73, 7}}));
  core().Close(early.id());

  auto c = InWorld("alice");
  c->Receive();
  c->Send(net::BuildKeepAlive(buffer, 0));
  EXPECT_EQ(c->Receive(), (std::vector<Message>{{0x73, 0}}));
}

TEST_F(WorldFlow, ContainersOpenWithinReach) {
  // Dora stands one cell diagonal from the chest, while alice stays at the player start.
  AddCharacter("dora", 0, "dora", demo::kSpotChest.x + 1, demo::kSpotChest.y + 1);
  auto far = InWorld("alice");
  auto near = InWorld("dora");
  uint32_t chest = 0;
  // The chest serial is taken from dora's entry batch, found by its graphic at bytes 7-8.
  for (const Message& m : lastWorld) {
    if (m[0] == 0x1A && LoadBE16(&m[7]) == demo::kStaticWoodenChest) chest = LoadBE32(&m[3]);
  }
  ASSERT_NE(chest, 0u);
  // Drains dora's arrival from alice's queue, so the refusal is alice's only reply.
  far->Receive();
  uint8_t buffer[8];
  near->Send(net::BuildUseRequest(buffer, chest));
  auto opened = near->Receive();
  // Opening yields two replies: 0x24 with the chest serial and 0x0049, then 0x3C listing the
  // contents.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], (Message{0x24, uint8_t(chest >> 24), uint8_t(chest >> 16),
                                uint8_t(chest >> 8), uint8_t(chest), 0x00, 0x49}));
  ASSERT_EQ(opened[1][0], 0x3C);
  const size_t count = LoadBE16(&opened[1][3]);
  EXPECT_EQ(count, 4u);
  // Each content entry is 19 bytes after a five-byte header, and the holder serial sits 13 bytes
  // into it; for entry 1 that is 5 + 19 + 13 = 37.
  for (size_t i = 0; i < count; ++i) EXPECT_EQ(LoadBE32(&opened[1][5 + 19 * i + 13]), chest);

  far->Send(net::BuildUseRequest(buffer, chest));
  auto refused = far->Receive();
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(TextAt(refused[0], 44, 100), "That is too far away.");
}

TEST_F(WorldFlow, ObjectsLeftBehindAreForgottenAndShownAgain) {
  auto c = InWorld("alice");
  uint32_t gold = 0;
  for (const Message& m : lastWorld) {
    // The serial is masked of its stack bit so that it matches the removal replies.
    if (m[0] == 0x1A && LoadBE16(&m[7]) == demo::kItemGoldCoin) gold = LoadBE32(&m[3]) & 0x7FFFFFFF;
  }
  ASSERT_NE(gold, 0u);
  std::vector<Message> away;
  uint8_t sequence = 0;
  // Alice faces south at first, so the first west walk only turns her. Sequence numbers run 0 to
  // 255 and then wrap to 1, never back to 0.
  for (int i = 0; i < 31; ++i) {  // one turn west, then thirty steps
    for (Message& m : c->Walk(6, sequence)) away.push_back(std::move(m));
    sequence = uint8_t(sequence == 255 ? 1 : sequence + 1);
  }
  EXPECT_EQ(CountMessages(away, 0x21), 0u);
  std::vector<uint32_t> deleted;
  for (const Message& m : away) {
    // Walking away must remove the gold with a 0x1D reply.
    if (m[0] == 0x1D) deleted.push_back(LoadBE32(&m[1]));
  }
  EXPECT_NE(std::find(deleted.begin(), deleted.end(), gold), deleted.end());

  std::vector<Message> back;
  for (int i = 0; i < 31; ++i) {
    // The way back also starts with a turn. Coming into range again must send the gold anew as a
    // 0x1A reply.
    for (Message& m : c->Walk(2, sequence)) back.push_back(std::move(m));
    sequence = uint8_t(sequence == 255 ? 1 : sequence + 1);
  }
  auto shown = Introduced(back, 0x1A);
  EXPECT_NE(std::find(shown.begin(), shown.end(), gold), shown.end());
}

TEST_F(WorldFlow, TownsfolkWander) {
  auto c = InWorld("alice");
  auto folk = Introduced(lastWorld, 0x78);
  ASSERT_FALSE(folk.empty());
  std::vector<Message> seen;
  // Runs 100 ticks, advancing the clock by 100 before each and gathering the replies after it.
  for (int i = 0; i < 100; ++i) {
    clock.Advance(100);
    core().Tick();
    for (Message& m : c->Receive()) seen.push_back(std::move(m));
  }
  size_t steps = 0;
  for (const Message& m : seen) {
    if (m[0] == 0x77 && std::find(folk.begin(), folk.end(), LoadBE32(&m[1])) != folk.end()) ++steps;
  }
  // Moves by any of the townsfolk count, so this needs as many moves as there are folk, not one
  // move from each.
  EXPECT_GE(steps, folk.size());
}

TEST_F(WorldFlow, HostileClientsAreDroppedAlone) {
  auto alice = InWorld("alice");
  alice->Receive();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Each case is one bad message: an unknown id, a length of 0x7FFF, a length of 1 that is shorter
  // than the header, and a walk whose byte 0x44 sets bit 0x40 beside direction 4.
  const Case cases[] = {
      {"unknown id", {0xFE, 1, 2, 3}},
      {"oversize length", {0x03, 0x7F, 0xFF}},
      {"length below the header", {0xAD, 0x00, 0x01}},
      {"walk with stray bits", {0x02, 0x44, 0x00}},
  };
  for (const Case& c : cases) {
    // A fresh bob for each case, closed afterwards, so each case is judged on its own.
    auto bob = InWorld("bob");
    bob->Send(c.bytes);
    bob->Receive();
    EXPECT_TRUE(bob->dropped()) << c.what;
    core().Close(bob->id());
  }
  // A first message that is no login is not a client of ours.
  CoreClient stranger(core(), Port::Login, kLocalAddress);
  // A keep-alive sent as the very first message on the login port gets the client dropped.
  stranger.Send(std::vector<uint8_t>{0x73, 0x00});
  EXPECT_TRUE(stranger.dropped());

  uint8_t buffer[8];
  // Drains bob's arrivals and departures, so the keep-alive answer is all that remains.
  alice->Receive();
  alice->Send(net::BuildKeepAlive(buffer, 5));
  EXPECT_EQ(alice->Receive(), (std::vector<Message>{{0x73, 5}}));
  EXPECT_FALSE(alice->dropped());
}

// Well-framed messages of every id with random contents, from clients at every stage:
// the server answers, ignores or drops, and keeps serving the others.
TEST_F(WorldFlow, RandomMessagesNeverBreakTheServer) {
  // The fixed seed 99 gives the same sequence of messages on every run.
  std::mt19937 random(99);
  for (int round = 0; round < 60; ++round) {
    std::unique_ptr<CoreClient> c;
    // Rounds cycle through a bare login connection, a character list and a character in the world.
    // User names repeat every five rounds.
    switch (round % 3) {
      case 0:
        c = std::make_unique<CoreClient>(core(), Port::Login, kLocalAddress);
        break;
      case 1:
        c = ToCharacterList("user" + std::to_string(round % 5));
        break;
      default:
        c = InWorld("user" + std::to_string(round % 5));
        break;
    }
    // Stops sending once the server has dropped the client.
    for (int i = 0; i < 40 && !c->dropped(); ++i) {
      const uint8_t id = uint8_t(random() % (net::kLastMessageId + 1));
      // Fixed-length ids get exactly their length and others get 3 to 122 bytes. Writing the real
      // length into bytes 1-2 of variable messages keeps the framing valid, so only the contents
      // are random.
      std::vector<uint8_t> m(net::FixedMessageLength(id).value_or(3 + random() % 120));
      for (uint8_t& b : m) b = uint8_t(random());
      m[0] = id;
      if (net::IsVariableMessage(id)) StoreBE16(&m[1], uint16_t(m.size()));
      c->Send(m);
      c->Receive();
      // Even rounds also let time pass, so timed work runs between messages.
      if (round % 2 == 0) {
        clock.Advance(50);
        core().Tick();
      }
    }
    core().Close(c->id());
  }
  // Every client was closed, so no session may remain, and a new login must still reach the 0x55
  // reply.
  EXPECT_EQ(core().sessionCount(), 0u);
  InWorld("alice");
  EXPECT_TRUE(FindMessage(lastWorld, 0x55));
}

// The fuzzer starts every input from a copy of a logged-in server: a copy must go on by
// itself, its sessions and world apart from the original's.
TEST_F(WorldFlow, ACopiedServerGoesOnByItself) {
  auto alice = InWorld("alice");
  const uint32_t serial = lastSerial;
  // Copies the core along with its sessions and world; CoreClient(*alice, copy) then speaks for
  // alice's session inside the copy.
  ServerCore copy(core());
  CoreClient aliceInCopy(*alice, copy);
  EXPECT_EQ(aliceInCopy.Walk(2, 0).at(0), (Message{0x22, 0, 1}));  // east: a turn
  EXPECT_EQ(aliceInCopy.Walk(2, 1).at(0), (Message{0x22, 1, 1}));  // and a step
  EXPECT_EQ(copy.world().FindMobile(serial)->position.x, demo::kPlayerStart.x + 1);
  // The original still has alice at the start x.
  EXPECT_EQ(core().world().FindMobile(serial)->position.x, demo::kPlayerStart.x);
  copy.Close(aliceInCopy.id());
  // Closing in the copy removes alice's mobile there. The original keeps her session and accepts
  // sequence 0 as its own first walk.
  EXPECT_EQ(copy.world().FindMobile(serial), nullptr);
  ASSERT_NE(core().FindSession(alice->id()), nullptr);
  EXPECT_EQ(alice->Walk(2, 0).at(0), (Message{0x22, 0, 1}));
}

}  // namespace
}  // namespace kv::server::testing
