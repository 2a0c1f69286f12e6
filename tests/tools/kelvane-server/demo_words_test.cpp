// The words a player says to try the client's windows: "sign" opens a sign, "kick"
// ends the session with a notice, "die" kills the character and the death menu's
// answer brings it back.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/requests/gump_replies.h"
#include "net/requests/other_requests.h"
#include "net/requests/speech_requests.h"
#include "server_fixture.h"

namespace kv::server::testing {
namespace {

// Say and Choose each send one request and return only what that request brought back, so an empty
// vector means the server stayed silent.
class DemoWords : public ServerFixture {
 protected:
  std::vector<Message> Say(CoreClient& client, const std::string& text) {
    uint8_t buffer[256];
    client.Send(net::BuildSpeech(buffer, 0, 0x0034, 3, text));
    return client.Receive();
  }
  std::vector<Message> Choose(CoreClient& client, uint8_t choice) {
    uint8_t buffer[8];
    client.Send(net::BuildDeathChoice(buffer, choice));
    return client.Receive();
  }
  // The hit points (current, maximum) of the 0x11 status in `messages`.
  static std::pair<int, int> Hits(const std::vector<Message>& messages) {
    std::optional<Message> status = FindMessage(messages, 0x11);
    // A missing or short status gives {-1, -1}, which fails both the zero-hits and the
    // positive-hits checks.
    if (!status || status->size() < 41) return {-1, -1};
    // Current hits are at 37 and maximum hits at 39, both big-endian u16.
    return {LoadBE16(&(*status)[37]), LoadBE16(&(*status)[39])};
  }
};

// 0x8B: u16 length, u32 serial, u16 gump art, then two texts each as u16 length and
// that many bytes; the message ends with the second text.
TEST_F(DemoWords, SignOpensTheNoticeOnAnItemTheClientKnows) {
  auto alice = InWorld("alice");
  std::vector<uint32_t> groundItems;
  for (const Message& m : lastWorld) {
    // The high bit is masked off so that a flagged 0x1A serial compares equal to the plain serial
    // in the sign.
    if (m[0] == 0x1A) groundItems.push_back(LoadBE32(&m[3]) & 0x7FFFFFFF);
  }
  auto bob = InWorld("bob");
  // Both queues are drained so the later reads hold only what "Sign" caused.
  alice->Receive();
  bob->Receive();

  // Written with a capital letter: the word matches without regard to case, as "KICK " does below.
  std::vector<Message> answer = Say(*alice, "Sign");
  ASSERT_EQ(CountMessages(answer, 0x8B), 1u);
  const Message sign = *FindMessage(answer, 0x8B);
  ASSERT_GE(sign.size(), 13u);
  // The u16 at 1 counts the whole message, head included.
  EXPECT_EQ(LoadBE16(&sign[1]), sign.size());
  EXPECT_NE(std::find(groundItems.begin(), groundItems.end(), LoadBE32(&sign[3])),
            groundItems.end());
  EXPECT_EQ(LoadBE16(&sign[7]), 0x0007);
  // Each text length counts its trailing NUL, so "Ashford Notice Board" (20 characters) arrives
  // with length 21. The length must be above 0 before its last byte is read.
  size_t at = 9;
  std::vector<std::string> texts;
  for (int i = 0; i < 2; ++i) {
    ASSERT_LE(at + 2, sign.size());
    const size_t length = LoadBE16(&sign[at]);
    ASSERT_LE(at + 2 + length, sign.size());
    ASSERT_GT(length, 0u);
    EXPECT_EQ(sign[at + 2 + length - 1], 0) << "text " << i << " ends with its NUL";
    texts.push_back(TextAt(sign, at + 2, length));
    at += 2 + length;
  }
  // Nothing may follow the second text.
  EXPECT_EQ(at, sign.size());
  EXPECT_EQ(texts[0], "Ashford Notice Board");
  EXPECT_GT(texts[1].size(), 100u);
  // The word is spoken like any other; only the speaker gets the sign.
  EXPECT_EQ(CountMessages(answer, 0x1C), 1u);
  // Bob hears the line as ordinary speech but gets no sign.
  std::vector<Message> heard = bob->Receive();
  EXPECT_EQ(CountMessages(heard, 0x1C), 1u);
  EXPECT_EQ(CountMessages(heard, 0x8B), 0u);
}

TEST_F(DemoWords, KickSendsTheNoticeThenClosesTheConnection) {
  auto alice = InWorld("alice");
  alice->Receive();
  uint8_t buffer[256];
  uint8_t keepAlive[8];
  // What follows the word in the same read is not acted on any more.
  std::vector<uint8_t> bytes;
  // The trailing space and the capitals still count as the word alone.
  Bytes speech = net::BuildSpeech(buffer, 0, 0x0034, 3, "KICK ");
  bytes.insert(bytes.end(), speech.begin(), speech.end());
  // The ping goes in the same send, so it arrives in the same read as the word. No 0x73 may come
  // back, which shows the bytes behind the word were dropped.
  Bytes ping = net::BuildKeepAlive(keepAlive, 9);
  bytes.insert(bytes.end(), ping.begin(), ping.end());
  alice->Send(bytes);
  std::vector<Message> answer = alice->Receive();
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(answer.back(), (Message{0x53, 4}));
  EXPECT_EQ(CountMessages(answer, 0x73), 0u);
  EXPECT_TRUE(alice->closing());
  EXPECT_FALSE(alice->dropped()) << "the notice is flushed before the close";
  // The test closes the session itself. Only then does the session count reach 0 and the character
  // leave the world.
  core().Close(alice->id());
  EXPECT_EQ(core().sessionCount(), 0u);
  EXPECT_FALSE(core().world().FindMobile(lastSerial)) << "the character has left the world";
}

TEST_F(DemoWords, DieShowsTheDeathScreenAndTheAnswerResurrects) {
  auto alice = InWorld("alice");
  alice->Receive();
  EXPECT_TRUE(Choose(*alice, 2).empty()) << "an answer while alive changes nothing";

  std::vector<Message> death = Say(*alice, "die");
  std::optional<Message> screen = FindMessage(death, 0x2C);
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->size(), 2u);
  // The action byte must differ from 1, the value that later closes the menu.
  EXPECT_NE((*screen)[1], 1) << "action 1 would close the death menu";
  EXPECT_EQ(Hits(death).first, 0);

  std::vector<Message> back = Choose(*alice, 2);
  // The answer is the 0x2C with action 1, then a status at full hits.
  EXPECT_EQ(FindMessage(back, 0x2C), (Message{0x2C, 1}));
  const auto [hits, maxHits] = Hits(back);
  EXPECT_GT(hits, 0);
  EXPECT_EQ(hits, maxHits);
  EXPECT_TRUE(Choose(*alice, 1).empty()) << "a second answer finds the character alive";
  EXPECT_FALSE(alice->dropped());
  EXPECT_FALSE(alice->outputBroken());
}

TEST_F(DemoWords, OnlyTheWordAloneActs) {
  auto alice = InWorld("alice");
  alice->Receive();
  // Each line holds the word only with something around it or inside it: other words, a suffix,
  // spaces between letters, punctuation, or a leading 0xE9 byte. So each line must bring back only
  // its own speech.
  for (const char* text : {"I will die", "signs", "kick it", "d i e", "die!", "\xe9sign"}) {
    std::vector<Message> answer = Say(*alice, text);
    EXPECT_EQ(answer.size(), 1u) << text;
    EXPECT_EQ(CountMessages(answer, 0x1C), 1u) << text;
  }
  EXPECT_FALSE(alice->closing());
}

TEST_F(DemoWords, PromptAsksForALineAndTheAnswerIsTaken) {
  auto alice = InWorld("alice");
  alice->Receive();
  std::vector<Message> answer = Say(*alice, "prompt");
  std::optional<Message> prompt = FindMessage(answer, 0x9A);
  ASSERT_TRUE(prompt);
  // The length at 1 covers the whole message, the serial at 3 is the player's, and the id at 7 is
  // echoed back in the answer.
  ASSERT_GE(prompt->size(), 15u);
  EXPECT_EQ(LoadBE16(&(*prompt)[1]), prompt->size());
  EXPECT_EQ(LoadBE32(&(*prompt)[3]), lastSerial);
  uint8_t buffer[64];
  alice->Send(net::BuildPromptAnswer(buffer, lastSerial, LoadBE32(&(*prompt)[7]), 1, "Rowan"));
  // A taken answer gets no reply and no drop.
  EXPECT_TRUE(alice->Receive().empty());
  EXPECT_FALSE(alice->dropped());
}

TEST_F(DemoWords, AGreetingIsAnsweredByTheNearestTownsperson) {
  auto alice = InWorld("alice");
  alice->Receive();
  std::vector<Message> answer = Say(*alice, "Hello");
  // The player's own line, then a townsperson's.
  ASSERT_EQ(CountMessages(answer, 0x1C), 2u);
  const Message& reply = answer.back();
  ASSERT_EQ(reply[0], 0x1C);
  // The speaker at 3 is someone other than the player.
  EXPECT_NE(LoadBE32(&reply[3]), lastSerial);
  EXPECT_EQ(reply[9], 0) << "regular speech";
  // The text starts at 44 and leaves out the message's last byte.
  EXPECT_EQ(TextAt(reply, 44, reply.size() - 45), "Well met, alice!");
}

}  // namespace
}  // namespace kv::server::testing
