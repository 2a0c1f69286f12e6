/*
 * Runs a ChatService whose send callback turns each outgoing message into a short text with
 * Describe and files it per session, so every test compares plain strings instead of bytes. Say
 * feeds a request whose code character picks the action, and Take hands back and clears what one
 * session got since the last call. The tests cover opening chat, lines to everyone, private
 * messages, conferences with passwords and a two-member cap, renaming and leaving.
 */
#include "chat_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/bytes.h"

namespace kv::server {
namespace {

using namespace testing;

// What each session was sent, as "N first|second" for notices and "=S text" for lines.
std::string Describe(const Message& m) {
  // Big-endian 16-bit reads; the first three bytes are skipped before any field is read.
  Reader r(m, Endian::Big);
  r.Skip(3);
  // Reads 16-bit units up to a zero unit or until fewer than two bytes remain. Each unit is
  // narrowed to one char, so only ASCII text reads back intact.
  auto units = [&r] {
    std::string text;
    while (r.remaining() >= 2) {
      const uint16_t unit = r.U16();
      if (unit == 0) break;
      text.push_back(char(unit));
    }
    return text;
  };
  // 0xB2 messages become "number first|second", and every other message becomes "=standing text".
  if (m[0] == 0xB2) {
    const uint16_t number = r.U16();
    r.Skip(4);
    const std::string first = units();
    const std::string second = units();
    return std::to_string(number) + " " + first + "|" + second;
  }
  r.Skip(4);
  const uint16_t standing = r.U16();
  return "=" + std::to_string(standing) + " " + units();
}

class ChatServiceTest : public ::testing::Test {
 protected:
  // The 2 is the conference capacity that ConferencesWithPasswordsCapacityAndErrors depends on.
  ChatService chat{[this](SessionId id, const Message& m) { sent[id].push_back(Describe(m)); }, 2};
  std::map<SessionId, std::vector<std::string>> sent;

  void Say(SessionId id, char16_t code, std::u16string text) { chat.Request(id, {code, text}); }
  std::vector<std::string> Take(SessionId id) { return std::exchange(sent[id], {}); }
};

TEST_F(ChatServiceTest, OpeningJoinsTheLobbyAndEveryoneSeesTheNewcomer) {
  chat.Open(1, u"", u"Ann");
  // Lobby members are listed one 1006 notice each; with an empty first name the second argument,
  // Ann, is used.
  EXPECT_THAT(Take(1), ElementsAre("1005 Ann|", "1008 |", "1009 Lobby|", "1006 0Ann|"));
  chat.Open(2, u"Bob", u"Bobby");
  EXPECT_THAT(Take(2),
              ElementsAre("1005 Bob|", "1008 |", "1009 Lobby|", "1006 0Ann|", "1006 0Bob|"));
  // Members already present get the newcomer's 1006 and a notice 2 naming the newcomer and the
  // lobby.
  EXPECT_THAT(Take(1), ElementsAre("1006 0Bob|", "2 Bob|Lobby"));
  // A name in use is not taken twice.
  chat.Open(3, u"Ann", u"x");
  // The name already in use comes back with " 2" added instead of being given out twice.
  EXPECT_THAT(Take(3)[0], "1005 Ann 2|");
}

TEST_F(ChatServiceTest, LinesReachTheConferencePrivateMessagesOnlyTheirAddressee) {
  chat.Open(1, u"Ann", u"");
  chat.Open(2, u"Bob", u"");
  chat.Open(3, u"Cid", u"");
  sent.clear();
  Say(1, u'a', u"hello");
  Say(1, u'b', u"waves");
  for (SessionId id : {1u, 2u, 3u}) {
    EXPECT_THAT(Take(id), ElementsAre("37 0Ann|hello", "38 0Ann|waves")) << id;
  }
  // The first word is the addressee and the rest is the message; the sender gets no copy.
  Say(1, u'h', u"Bob psst now");
  EXPECT_THAT(Take(2), ElementsAre("39 0Ann|psst now"));
  EXPECT_THAT(Take(1), IsEmpty());
  EXPECT_THAT(Take(3), IsEmpty());
  Say(1, u'h', u"Nobody hi");
  EXPECT_THAT(Take(1), ElementsAre("26 Nobody|"));
  EXPECT_THAT(Take(2), IsEmpty());
}

TEST_F(ChatServiceTest, ConferencesWithPasswordsCapacityAndErrors) {
  chat.Open(1, u"Ann", u"");
  chat.Open(2, u"Bob", u"");
  chat.Open(3, u"Cid", u"");
  sent.clear();
  Say(1, u'd', u"Den{key}");
  // The braces carry the conference password, and the creator's entry is listed as "1Ann", not
  // "0Ann".
  EXPECT_THAT(Take(1), ElementsAre("7 Den|", "1008 |", "1009 Den|", "1006 1Ann|"));
  EXPECT_THAT(Take(2), ElementsAre("1007 Ann|", "3 Ann|"));
  Say(2, u'c', u"Den");
  EXPECT_THAT(Take(2), ElementsAre("8 Den|"));
  Say(2, u'c', u"Den{key}");
  EXPECT_EQ(chat.ConferenceOf(2), u"Den");
  Say(3, u'c', u"Den{key}");  // two is the most in the test's conferences
  // Cid still sees Ann and Bob leave the lobby before the full Den refuses him with 9.
  EXPECT_THAT(Take(3), ElementsAre("1007 Ann|", "3 Ann|", "1007 Bob|", "3 Bob|", "9 Den|"));
  Say(3, u'c', u"Attic");
  Say(3, u'd', u"Den");
  Say(3, u'c', u"");
  EXPECT_THAT(Take(3), ElementsAre("4 Attic|", "5 Den|", "1003 |"));
  Say(1, u'g', u"");
  EXPECT_THAT(Take(1).back(), "41 Den|Ann, Bob");
  Say(1, u'f', u"");
  EXPECT_THAT(Take(1).back(), "40 Den, Lobby|");
  Say(1, u'k', u"Bob");
  EXPECT_THAT(Take(1), ElementsAre("=5 That is not offered here."));
  // The last member out ends a conference of users' own.
  Say(1, u'e', u"");
  Take(2);
  Say(2, u'z', u"");
  EXPECT_THAT(Take(2), ElementsAre("1004 |"));
  EXPECT_FALSE(chat.InChat(2));
  EXPECT_THAT(chat.Members(u"Den"), IsEmpty());
  Say(1, u'f', u"");
  EXPECT_THAT(Take(1).back(), "40 Lobby|");
}

TEST_F(ChatServiceTest, RenamingAndLeaving) {
  chat.Open(1, u"Ann", u"");
  chat.Open(2, u"Bob", u"");
  sent.clear();
  Say(1, u's', u"Bob");
  EXPECT_THAT(Take(1), ElementsAre("31 Bob|"));
  Say(1, u's', u"Anna");
  EXPECT_THAT(Take(1), ElementsAre("1007 Ann|", "1006 0Anna|", "30 Anna|"));
  chat.Leave(1);
  EXPECT_THAT(Take(2), ElementsAre("1007 Ann|", "1006 0Anna|", "1007 Anna|", "3 Anna|"));
  // Requests from someone who never opened chat are not answered.
  Say(9, u'a', u"hi");
  EXPECT_THAT(sent[9], IsEmpty());
}

}  // namespace
}  // namespace kv::server
