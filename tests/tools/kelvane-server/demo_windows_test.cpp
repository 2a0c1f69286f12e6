// The server's own windows and the skills: "board" and "ask" open windows whose replies
// decide the server's answer; the skills list comes on request and a used skill rises.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "net/requests/gump_replies.h"
#include "net/requests/other_requests.h"
#include "net/requests/speech_requests.h"
#include "server_fixture.h"

namespace kv::server::testing {
namespace {

// 0x1C: the text follows the 30-byte name at 14.
constexpr size_t kSpeechText = 44;

// Say sends one speech line and returns everything the server answered to it; Answer sends one
// window reply and reduces the result to the text of its first 0x1C message.
class DemoWindows : public ServerFixture {
 protected:
  std::vector<Message> Say(CoreClient& client, const std::string& text) {
    uint8_t buffer[256];
    client.Send(net::BuildSpeech(buffer, 0, 0x0034, 3, text));
    return client.Receive();
  }
  // The answer to a reply, as the journal would show it.
  std::string Answer(CoreClient& client, uint32_t serial, uint32_t gumpId, uint32_t button,
                     std::span<const uint32_t> switches,
                     std::span<const net::GumpTextEntry> entries) {
    std::array<uint8_t, 512> buffer{};
    client.Send(net::BuildGumpReply(buffer, serial, gumpId, button, switches, entries));
    std::optional<Message> speech = FindMessage(client.Receive(), 0x1C);
    // An empty string means no speech came back: either there is no 0x1C, or it ends at or before
    // kSpeechText. The last check of the question test relies on this for an ignored reply.
    if (!speech || speech->size() <= kSpeechText) return {};
    // The text runs from kSpeechText to the end of the message, so a 100-byte 0x1C yields 56 bytes
    // of text.
    return TextAt(*speech, kSpeechText, speech->size() - kSpeechText);
  }
};

TEST_F(DemoWindows, TheBoardsChoicesChangeTheAnswer) {
  auto alice = InWorld("alice");
  alice->Receive();
  std::optional<Message> board = FindMessage(Say(*alice, "board"), 0xB0);
  ASSERT_TRUE(board);
  // In the 0xB0 window the serial is at 3 and the window id at 7. The layout's length is a
  // big-endian u16 at 19, and the layout starts at 21.
  const uint32_t serial = LoadBE32(&(*board)[3]);
  const uint32_t gumpId = LoadBE32(&(*board)[7]);
  const std::string layout = TextAt(*board, 21, LoadBE16(&(*board)[19]));
  EXPECT_NE(layout.find("{radio"), std::string::npos);
  EXPECT_NE(layout.find("{textentry"), std::string::npos);

  // Switches 2 and 10 together give the spring market with the notice signed. Entry id 1 carries
  // the name.
  const std::array<uint32_t, 2> springSigned = {2, 10};
  const std::array<net::GumpTextEntry, 1> name = {{{1, u"Ann"}}};
  EXPECT_EQ(Answer(*alice, serial, gumpId, 1, springSigned, name),
            "The town crier reads your notice: a vote for the spring market, signed by Ann.");
  // With switch 10 left out, the name entry is still sent but ignored, so the notice reads
  // unsigned.
  const std::array<uint32_t, 1> harvest = {1};
  EXPECT_EQ(Answer(*alice, serial, gumpId, 1, harvest, name),
            "The town crier reads your notice: a vote for the harvest fair, unsigned.");
  // Button 0 throws the choices away whatever switches are set.
  EXPECT_EQ(Answer(*alice, serial, gumpId, 0, harvest, name),
            "You leave the notice board as it was.");
}

TEST_F(DemoWindows, TheQuestionCannotBeClosedAndTakesYesOrNo) {
  auto alice = InWorld("alice");
  alice->Receive();
  std::optional<Message> question = FindMessage(Say(*alice, "ask"), 0xB0);
  ASSERT_TRUE(question);
  const uint32_t serial = LoadBE32(&(*question)[3]);
  const uint32_t gumpId = LoadBE32(&(*question)[7]);
  EXPECT_NE(TextAt(*question, 21, LoadBE16(&(*question)[19])).find("{noclose}"), std::string::npos);
  // The same serial and window id are answered twice, so one reply does not retire the window.
  EXPECT_EQ(Answer(*alice, serial, gumpId, 2, {}, {}),
            "The shepherd sighs: \"Another day, then.\"");
  EXPECT_EQ(Answer(*alice, serial, gumpId, 1, {}, {}),
            "The shepherd beams: \"Bless you, traveller!\"");
  // A reply to a window the server never opened is ignored.
  EXPECT_EQ(Answer(*alice, 0x1234, gumpId, 1, {}, {}), "");
}

TEST_F(DemoWindows, SkillsComeOnRequestAndRiseWhenUsed) {
  auto alice = InWorld("alice");
  alice->Receive();
  uint8_t buffer[64];
  alice->Send(net::BuildStatusRequest(buffer, 5, 0));
  std::optional<Message> list = FindMessage(alice->Receive(), 0x3A);
  ASSERT_TRUE(list);
  // The list has a 4-byte head, forty 4-byte entries and a 2-byte end, so it is at least 166
  // bytes.
  ASSERT_GE(list->size(), 4u + 4 * 40 + 2);
  // Byte 3 is 0 for the full list and 0xFF for a single update, as checked further down.
  EXPECT_EQ((*list)[3], 0);  // the full list
  EXPECT_EQ(LoadBE16(&(*list)[4]), 1);
  EXPECT_EQ(LoadBE16(&(*list)[list->size() - 2]), 0);
  // Entries start at 4 as a u16 id then a u16 value, so skill 2's value sits at 4 + 4 + 2 = 10.
  const uint16_t anatomy = LoadBE16(&(*list)[10]);  // skill 2, counted from 1

  // The command counts skills from 0, so "1 0" uses the skill that the update reports as id 2.
  alice->Send(net::BuildCommand(buffer, 0x24, "1 0"));
  std::vector<Message> used = alice->Receive();
  std::optional<Message> update = FindMessage(used, 0x3A);
  ASSERT_TRUE(update);
  EXPECT_EQ((*update)[3], 0xFF);
  EXPECT_EQ(LoadBE16(&(*update)[4]), 2);
  EXPECT_EQ(LoadBE16(&(*update)[6]), anatomy + 1);
  // An unknown skill changes nothing.
  alice->Send(net::BuildCommand(buffer, 0x24, "99 0"));
  // An index past the list, such as 99, brings no 0x3A at all.
  EXPECT_FALSE(FindMessage(alice->Receive(), 0x3A));
}

}  // namespace
}  // namespace kv::server::testing
