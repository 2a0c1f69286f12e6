// Status, speech, sound, sequences, light, map commands and the replies the handlers send.
#include <memory>
#include <optional>
#include <string>

#include "net/connection.h"
#include "net/outbox.h"
#include "platform/network_offline.h"
#include "world/handlers/handler_fixture.h"

namespace kv::world::handlers::testing {
namespace {

TEST_F(HandlerTest, FullSkillListStopsAtFiftyRecords) {
  context.state.skills.fill(7);
  Wire list(0x3A);
  list.U8(0);
  // Each record is a skill number followed by its value; skill n lands at index n-1 with value
  // n*10.
  for (int skill = 1; skill <= 50; ++skill) list.U16(uint16_t(skill)).U16(uint16_t(skill * 10));
  list.U16(1).U16(999).U16(0);  // a 51st record
  Send(list);
  // Index 0 still holds 10, so the 51st record, which names skill 1 with 999, was never applied.
  EXPECT_EQ(context.state.skills[0], 10);
  EXPECT_EQ(context.state.skills[49], 500);
  EXPECT_EQ(events().log, std::vector<std::string>{"skill-list"});

  // A short list clears what it does not name.
  Send(Wire(0x3A).U8(0).U16(3).U16(30).U16(0));
  // Index 0 falls from 10 to 0 because the short list does not name skill 1; skill 3 lands at
  // index 2.
  EXPECT_EQ(context.state.skills[0], 0);
  EXPECT_EQ(context.state.skills[2], 30);
}

TEST_F(HandlerTest, SkillNamesAndSingleUpdates) {
  // Mode 0xFE is a count, then for each name a flag byte, a length byte and that many characters.
  Send(Wire(0x3A).U8(0xFE).U16(2).U8(1).U8(7).Fixed("Alchemy", 7).U8(0).U8(3).Fixed("Axe", 3));
  ASSERT_EQ(context.state.skillNames.size(), 2u);
  EXPECT_EQ(context.state.skillNames[0].name, "Alchemy");
  EXPECT_EQ(context.state.skillNames[0].flag, 1);
  // Mode 0xFF updates one skill: skill 2 goes to index 1.
  Send(Wire(0x3A).U8(0xFF).U16(2).U16(456));
  EXPECT_EQ(context.state.skills[1], 456);
  Send(Wire(0x3A).U8(0xFF).U16(51).U16(456));  // no such skill: only the refresh
  EXPECT_EQ(events().log.back(), "refresh-skills");
}

TEST_F(HandlerTest, TimeOfDaySetsTheGameClockTheTickRunsOn) {
  Send(Wire(0x5B).U8(13).U8(59).U8(19));
  EXPECT_EQ(gameClock.hour, 13);
  EXPECT_EQ(gameClock.minute, 59);
  EXPECT_EQ(gameClock.secondCounter, 19);
  // From 13:59:19, one more second completes the minute, and minute 60 rolls over into hour 14.
  ASSERT_TRUE(gameClock.Advance(gameClock.lastSecondMark + 1000));
  EXPECT_EQ(gameClock.hour, 14);
  EXPECT_EQ(gameClock.minute, 0);
  EXPECT_EQ(gameClock.secondCounter, 0);

  // Whatever the server sends, the clock stays within a day.
  Send(Wire(0x5B).U8(255).U8(255).U8(255));
  EXPECT_LT(gameClock.hour, 24);
  EXPECT_LT(gameClock.minute, 60);
  EXPECT_LT(gameClock.secondCounter, 20);
}

TEST_F(HandlerTest, PositionalSoundsPastTheTablePlayNothingAndModeZeroSetsTheBackground) {
  EnterWorld();
  struct Case {
    uint8_t mode;
    uint16_t id;
    const char* played;  // null: nothing
  } cases[] = {
      {1, 654, "sound 654 at 10,20,-1 volume 1.00"},
      {1, 655, nullptr},
      {0, 12, "background 12"},
      {0, 0xFFFF, "background 65535"},
  };
  for (const Case& c : cases) {
    events().Clear();
    // The fields are mode, id, an unused word, x, y and z. A z of 0xFFFF is read as signed, so it
    // shows as -1 in the played string.
    Send(Wire(0x54).U8(c.mode).U16(c.id).U16(0).U16(10).U16(20).U16(0xFFFF));
    if (c.played) {
      EXPECT_EQ(events().log, std::vector<std::string>{c.played}) << c.id;
    } else {
      // Id 654 plays and 655 does not, so the positional table ends between them; background mode
      // 0 passes even 0xFFFF through.
      EXPECT_TRUE(events().log.empty()) << c.id;
    }
  }
}

TEST_F(HandlerTest, SequenceHoldsSoundsAndAnimationsUntilItCloses) {
  EnterWorld();
  Send(MobileIncoming(0x21, 101, 101));
  // Mode 0 opens a sequence and mode 1 closes it. A second open while one is already open is
  // refused with a message box.
  Send(Wire(0x7B).U8(0));
  Send(Wire(0x54).U8(1).U16(5).U16(0).U16(1).U16(2).U16(3));
  Send(Wire(0x6E).U32(0x21).U16(12).U16(5).U16(1).U8(0).U8(0).U8(2));
  Send(Wire(0x7B).U8(0));
  EXPECT_EQ(events().log.back(), "message-box : already sequencing!");
  events().Clear();
  Send(Wire(0x7B).U8(1));
  // On close, the held sound and animation come out in the order they arrived.
  EXPECT_EQ(events().log, (std::vector<std::string>{"sound 5 at 1,2,3 volume 1.00",
                                                    "action 00000021 12,5,1,0,0,2"}));
  Send(Wire(0x7B).U8(1));
  EXPECT_EQ(events().log.back(), "message-box : not sequencing!");
}

TEST_F(HandlerTest, SpeechReachesTheJournalOrTheSpeaker) {
  EnterWorld();
  Send(MobileIncoming(0x21, 101, 101));
  lines.lines.clear();
  auto speech = [](uint32_t serial, uint8_t type, std::string_view name, std::string_view text) {
    // The layout is serial, graphic, type, hue, font, a 30-byte name, then zero-terminated text.
    return Wire(0x1C).U32(serial).U16(0).U8(type).U16(0x3B2).U16(3).Fixed(name, 30).Text0(text);
  };
  Send(speech(0xFFFFFFFF, 1, "", "Server restart soon"));
  Send(speech(0x21, 1, "Bob", "psst"));
  Send(speech(0x21, 0, "Bob", "Hail!"));
  Send(speech(0x99, 0, "Ghost", "Boo"));  // unknown speaker
  Send(speech(0x21, 5, "Bob", "dropped type"));
  Send(speech(0x21, 6, "Bob", "a caf\xe9"));  // 8-bit texts are Latin-1
  EXPECT_EQ(lines.lines, (std::vector<std::string>{"[System]: Server restart soon", "Bob: psst",
                                                   "Bob: Hail!", "Boo", "a caf\xc3\xa9"}));
  EXPECT_EQ(events().log.back(), "label 00000021 6 a caf\xc3\xa9");

  // Once Bob is on the ignore list, his speech leaves no line at all.
  events().ignoredNames = {"Bob"};
  lines.lines.clear();
  Send(speech(0x21, 0, "Bob", "Hail again"));
  EXPECT_TRUE(lines.lines.empty());

  Send(Wire(0x2C).U8(0));  // the player died: the server's speech goes unseen
  Send(speech(0xFFFFFFFF, 1, "", "unseen"));
  EXPECT_TRUE(lines.lines.empty());
  Send(Wire(0x2C).U8(1));
  Send(speech(0xFFFFFFFF, 1, "", "seen"));
  EXPECT_EQ(lines.lines, std::vector<std::string>{"[System]: seen"});
}

TEST_F(HandlerTest, UnicodeSpeechIsFilteredAndKeptAsUtf8) {
  EnterWorld();
  events().obscenityWords = {u"darn"};
  Send(Wire(0xAE)
           .U32(0xFFFFFFFF)
           .U16(0)
           .U8(1)
           .U16(0)
           .U16(3)
           .Fixed("ENU", 4)
           .Fixed("", 30)
           .Utf16(u"Oh DARN \u00e9t\u00e9")
           .U16(0));
  ASSERT_EQ(lines.lines.size(), 2u);
  // Each letter becomes symbol (code mod 7): D 68->5 '&', A 65->2 '#', R 82->5 '&', N 78->1 '@'.
  EXPECT_EQ(lines.lines[1], "[System]: Oh &#&@ \xc3\xa9t\xc3\xa9");

  // With the filter off, the same word reaches the journal unchanged.
  context.settings.obscenityFilter = false;
  Send(Wire(0x1C).U32(0xFFFFFFFF).U16(0).U8(1).U16(0).U16(3).Fixed("", 30).Text0("darn"));
  EXPECT_EQ(lines.lines.back(), "[System]: darn");
}

TEST_F(HandlerTest, GlobalLightRepaintsOnlyOnAChange) {
  Send(Wire(0x4F).U8(9));
  // The second 9 matches the stored light, so it adds no further log lines.
  Send(Wire(0x4F).U8(9));
  EXPECT_EQ(context.state.globalLight, 9);
  EXPECT_EQ(events().log,
            (std::vector<std::string>{"global-light 9", "refresh-light-gump", "full-repaint"}));
}

TEST_F(HandlerTest, NoticesOpenOnlyAboveTheLastNumberSeen) {
  struct Writer final : SettingsWriter {
    void StoreLastTip(int tip) override { stored = tip; }
    int stored = -1;
  } writer;
  context.settings.writer = &writer;
  auto tip = [](uint8_t kind, uint16_t number) {
    return Wire(0xA6).U8(kind).U32(0).U16(number).U16(11).Fixed("line\rsecond", 11);
  };
  // The repeated notice 4 opens nothing. The tip numbered 2 still opens, and its number is what
  // the settings writer stores.
  Send(tip(1, 4));
  Send(tip(1, 4));
  Send(tip(0, 2));
  EXPECT_EQ(events().log, (std::vector<std::string>{"notice 4 2", "tip 2 2"}));
  EXPECT_EQ(writer.stored, 2);
}

// "Request to edit denied." belongs to a map whose gump is open; until the client has
// map gumps (its dialogs slot unbound) the command prints nothing.
TEST_F(HandlerTest, EditDeniedIsPrintedOnlyForAMapWithItsGumpOpen) {
  constexpr uint32_t kMap = 0x40000030;
  constexpr uint32_t kBag = 0x40000010;
  enum class Dialogs { GumpOpen, GumpClosed, Unbound };
  struct Case {
    Dialogs dialogs;
    uint32_t serial;
    size_t lines;
  };
  for (Case c : {Case{Dialogs::GumpOpen, kMap, 1}, Case{Dialogs::GumpOpen, kBag, 0},
                 Case{Dialogs::GumpClosed, kMap, 0}, Case{Dialogs::Unbound, kMap, 0}}) {
    // Each case gets a fresh scene, because the unbound case unbinds the dialogs slot for good.
    HandlerScene scene;
    scene.EnterWorld();
    scene.Send(PlainItem(kMap, kMapGraphic, 101, 101));
    scene.Send(PlainItem(kBag, kBackpackGraphic, 102, 102));
    scene.lines.lines.clear();
    scene.recorder.mapOpen = c.dialogs == Dialogs::GumpOpen;
    if (c.dialogs == Dialogs::Unbound) scene.bindings.BindDialogs(nullptr);
    // Command 8 on 0x56 is the one that answers with the edit-denied line.
    scene.Send(Wire(0x56).U32(c.serial).U8(8).U8(0).U16(0).U16(0));
    ASSERT_EQ(scene.lines.lines.size(), c.lines) << int(c.dialogs) << ' ' << c.serial;
    if (c.lines) {
      EXPECT_EQ(scene.lines.lines[0], "Request to edit denied.");
    }
  }
}

class NoLostActions final : public net::ConnectionLostActions {
 public:
  void ShowConnectionLost() override {}
  void Reconnect() override {}
  void Redraw() override {}
};

class ReplyTest : public HandlerTest {
 protected:
  // A connection that is never connected: what the handlers send stays queued.
  ReplyTest() {
    // The connection never connects, so every reply stays in its pending buffer, where Sent reads
    // it.
    outbox.Seat(&connection);
    context.outbox = &outbox;
  }

  ByteVector Sent() const {
    return ByteVector(connection.pendingSend().begin(), connection.pendingSend().end());
  }

  platform::OfflineNetwork network;
  NoLostActions actions;
  net::ConnectionLostHandling lost{net, actions, clock};
  net::CNetConnection connection{{network, clock, net, dispatcher, lost, nullptr}};
  net::Outbox outbox;
};

TEST_F(ReplyTest, LoginAsksForTheNextTip) {
  context.settings.lastTip = 6;
  EnterWorld();
  // A last tip of 6 makes login request tip 7: id 0xA7, the 16-bit number 7, then a zero byte.
  EXPECT_EQ(Sent(), (ByteVector{0xA7, 0x00, 0x07, 0x00}));
}

TEST_F(ReplyTest, DeathLeavesWarModeAndRefusesAnIgnoredTrader) {
  // With tips off, login queues nothing, so the war-mode reply is the first thing in the buffer.
  context.settings.showTips = false;
  EnterWorld();
  Send(Wire(0x72).U8(1).U8(0).U8(0x32).U8(0));
  ASSERT_EQ(world.player().warMode, 1);
  Send(Wire(0x2C).U8(2));
  EXPECT_EQ(world.player().warMode, 0);
  // Death in war mode (action 2) queues a 0x72 reply setting war mode back to 0.
  EXPECT_EQ(Sent(), (ByteVector{0x72, 0, 0, 0, 0}));
  ASSERT_GE(events().log.size(), 2u);
  EXPECT_EQ(events().log[events().log.size() - 2], "music 42 forced");
  EXPECT_EQ(events().log.back(), "open-death-menu");  // action 2: the choice is offered

  events().ignoredNames = {"Mallory"};
  Send(Wire(0x6F).U8(0).U32(0x21).U32(0x40000060).U32(0x40000061).U8(1).Text0("Mallory"));
  const ByteVector sent = Sent();
  // The trade refusal follows the 5-byte war-mode reply: id 0x6F, length 17, action 1 (cancel),
  // then the first container serial.
  ASSERT_EQ(sent.size(), 5u + 17u);
  EXPECT_EQ(ByteVector(sent.begin() + 5, sent.begin() + 8), (ByteVector{0x6F, 0, 17}));
  EXPECT_EQ(sent[8], 1);  // cancel
  EXPECT_EQ(LoadBE32(sent.data() + 9), 0x40000060u);
  // An ignored trader opens no trade window, so no log line may start with "trade".
  for (const std::string& line : events().log) EXPECT_NE(line.rfind("trade", 0), 0u) << line;
}

}  // namespace
}  // namespace kv::world::handlers::testing
