// Request builders: lengths from the table, field layouts, capacity checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "net/message_builder.h"
#include "net/message_table.h"
#include "net/requests/gump_replies.h"
#include "net/requests/item_requests.h"
#include "net/requests/login_requests.h"
#include "net/requests/movement_requests.h"
#include "net/requests/other_requests.h"
#include "net/requests/speech_requests.h"
#include "net/requests/trade_requests.h"

namespace kv::net {
namespace {

using ByteVector = std::vector<uint8_t>;

// ToVector copies a builder's result into an owned vector, so whole messages can be compared with
// EXPECT_EQ and printed when they differ.
ByteVector ToVector(Bytes b) { return ByteVector(b.begin(), b.end()); }

// Every fixed builder yields its table length; every variable one its own length field.
TEST(ClientRequests, EveryBuilderMatchesTheLengthTable) {
  // One buffer serves every builder. Each closure writes into it again, and the loop checks each
  // result before the next call overwrites it.
  std::array<uint8_t, 1024> out{};
  // These arrays give the list builders one or two entries each, so the variable messages carry a
  // nonempty body and not just a header.
  const BuyItem buys[] = {{0x1A, 0x40000001, 3}};
  const SellItem sells[] = {{0x40000002, 1}, {0x40000003, 2}};
  const uint32_t switches[] = {1, 2};
  const GumpTextEntry entries[] = {{7, u"hi"}};
  const std::string_view lines[] = {"a", "bc"};
  // Holding every builder as a closure lets one loop apply the same length rule to all of them,
  // whatever their parameters.
  const std::vector<std::function<Bytes()>> builders = {
      [&] { return BuildAccountLogin(out, "acct", "pw", 3); },
      [&] { return BuildSelectServer(out, 2); },
      [&] { return BuildGameLogin(out, 0x1234, "acct", "pw"); },
      [&] { return BuildHardwareProfile(out, HardwareProfile{}); },
      [&] { return BuildPlayCharacter(out, "name", "pw", 1, 0x7F000001); },
      [&] { return BuildCreateCharacter(out, CharacterCreation{}); },
      [&] { return BuildDeleteCharacter(out, "pw", 1, 2); },
      [&] { return BuildChangePassword(out, "old", "new", 1, 2); },
      [&] { return BuildReturnToStart(out); },
      [&] { return BuildWalkRequest(out, 0x83, 5); },
      [&] { return BuildWalkResync(out); },
      [&] { return BuildKeepAlive(out); },
      [&] { return BuildSpeech(out, 0, 0x3B2, 3, "hello"); },
      [&] {
        return BuildUnicodeSpeech(out, 0, 0x3B2, 3, LanguageCode{'E', 'N', 'U', 0}, u"hi");
      },
      [&] { return BuildCommand(out, 0x24, "bow"); },
      [&] { return BuildHelpRequest(out, 0, "help"); },
      [&] { return BuildAttackRequest(out, 1); },
      [&] { return BuildUseRequest(out, 1); },
      [&] { return BuildLookRequest(out, 1); },
      [&] { return BuildPickUpItem(out, 1, 2); },
      [&] { return BuildDropItem(out, 1, 2, 3, 4, 5); },
      [&] { return BuildEquipItem(out, 1, 2, 3); },
      [&] { return BuildTargetAnswer(out, 0, 1, 0, TargetChoice{}); },
      [&] { return BuildStatusRequest(out, 4, 1); },
      [&] { return BuildWarMode(out, 1); },
      [&] { return BuildDeathChoice(out, 1); },
      [&] { return BuildRename(out, 1, "Rex"); },
      [&] { return BuildItemMenuChoice(out, 1, 2, 3, 4, 5); },
      [&] { return BuildHueChoice(out, 1, 2, 3); },
      [&] { return BuildPromptAnswer(out, 1, 2, 1, "yes"); },
      [&] { return BuildTextEntryAnswer(out, 1, 2, 1, "text"); },
      [&] { return BuildGumpReply(out, 1, 2, 3, switches, entries); },
      [&] { return BuildNameRequest(out, 1); },
      [&] { return BuildHelpTipRequest(out, 1, 2); },
      [&] { return BuildTipRequest(out, 1, 0); },
      [&] { return BuildBuyList(out, 1, 2, buys); },
      [&] { return BuildSellList(out, 1, sells); },
      [&] { return BuildMapPin(out, 1, 1, 0, 124, 131); },
      [&] { return BuildBookHeader(out, 1, "Title", "Author"); },
      [&] { return BuildBookPageRequest(out, 1, 2); },
      [&] { return BuildBookPage(out, 1, 2, lines); },
      [&] { return BuildTradeAction(out, 1, 2, 3, 4); },
      [&] { return BuildBulletinBoard(out, 3, 1, 2); },
      [&] { return BuildChatLine(out, LanguageCode{}, 'a', u"hi"); },
      [&] { return BuildOpenChat(out, u"Chatter"); },
  };
  for (const auto& build : builders) {
    const Bytes m = build();
    // An empty result means the builder refused. Reading m[0] would then be out of range, so the
    // ASSERT ends the test here.
    ASSERT_FALSE(m.empty());
    const uint8_t id = m[0];
    // An id with a table length must match it exactly. The id is streamed in hex, so a failure
    // names the message.
    if (auto fixed = FixedMessageLength(id)) {
      EXPECT_EQ(m.size(), *fixed) << std::hex << int(id);
    } else {
      // Otherwise the id must be marked variable, and bytes 1 and 2 must hold the whole message
      // length big-endian, header included.
      ASSERT_TRUE(IsVariableMessage(id)) << std::hex << int(id);
      EXPECT_EQ(LoadBE16(m.data() + 1), m.size()) << std::hex << int(id);
    }
  }
}

TEST(ClientRequests, EmptySpeechIsNineBytes) {
  std::array<uint8_t, 64> out{};
  // The nine bytes are the id 0x03 and the length 0x0009, then the 2 as one byte, 0x0022 and 3 as
  // big-endian 16-bit values, and one zero ending the empty text.
  EXPECT_EQ(ToVector(BuildSpeech(out, 2, 0x0022, 3, "")),
            (ByteVector{0x03, 0x00, 0x09, 0x02, 0x00, 0x22, 0x00, 0x03, 0x00}));
}

TEST(ClientRequests, MapPinIsSentRelativeToTheMapPicture) {
  std::array<uint8_t, 64> out{};
  // The serial goes out as four bytes and the 1 and 2 as one byte each. The points are shifted,
  // 124 - 24 = 100 and 131 - 31 = 100, and each is sent as a 16-bit value.
  EXPECT_EQ(ToVector(BuildMapPin(out, 0x40000010, 1, 2, 124, 131)),
            (ByteVector{0x56, 0x40, 0x00, 0x00, 0x10, 1, 2, 0x00, 100, 0x00, 100}));
}

TEST(ClientRequests, EmptyBuyListIsEightBytes) {
  std::array<uint8_t, 64> out{};
  // With no items only the header is left: the id, the length 8, the four-byte 0x00000123 and the
  // one-byte 2.
  EXPECT_EQ(ToVector(BuildBuyList(out, 0x00000123, 2, {})),
            (ByteVector{0x3B, 0x00, 0x08, 0x00, 0x00, 0x01, 0x23, 0x02}));
}

// The request's bytes 1..6 come back; then serial, x, y, a zero, z and the graphic.
TEST(ClientRequests, TargetAnswersCarryTheRequestAndTheChoice) {
  std::array<uint8_t, 64> out{};
  // The z of -3 goes out as the single byte 0xFD, its two's complement.
  EXPECT_EQ(ToVector(BuildTargetAnswer(out, 1, 0x01020304, 2,
                                       TargetChoice{0x40000007, 0x0478, 0x0484, -3, 0x0E75})),
            (ByteVector{0x6C, 1, 0x01, 0x02, 0x03, 0x04, 2, 0x40, 0x00, 0x00, 0x07, 0x04, 0x78,
                        0x04, 0x84, 0, 0xFD, 0x0E, 0x75}));
  // A cancel keeps the echoed bytes but sends serial 0, both coordinates as 0xFFFF, z 0 and
  // graphic 0, and is still 19 bytes long.
  EXPECT_EQ(ToVector(BuildTargetCancel(out, 0, 9, 0)),
            (ByteVector{0x6C, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST(ClientRequests, AccountLoginPadsTextsToThirtyBytes) {
  std::array<uint8_t, 64> out{};
  // The message is the id, a 30-byte account field at 1..30, a 30-byte password field at 31..60
  // and the last argument at 61, which makes 62 bytes.
  const ByteVector m = ToVector(BuildAccountLogin(out, "acct", std::string(40, 'p'), 9));
  EXPECT_EQ(ByteVector(m.begin() + 1, m.begin() + 6), (ByteVector{'a', 'c', 'c', 't', 0}));
  // Bytes 5 through 30 are the terminator after "acct" and the rest of its field, all zero.
  EXPECT_EQ(ByteVector(m.begin() + 5, m.begin() + 31), ByteVector(26, 0));
  EXPECT_EQ(ByteVector(m.begin() + 31, m.begin() + 61), ByteVector(30, 'p'));  // cut to fit
  EXPECT_EQ(m[61], 9);
}

TEST(ClientRequests, UnicodeEmoteIsWrappedAndTrailingBlanksCut) {
  std::array<uint8_t, 64> out{};
  const ByteVector m = ToVector(
      BuildUnicodeSpeech(out, kEmoteSpeechType, 0x22, 3, LanguageCode{'E', 'N', 'U', 0}, u"w  "));
  // The length is 0x14 = 20. There are 12 header bytes (id, length, type byte, two 16-bit values
  // and the four-byte language), then "*w*" as three big-endian UTF-16 units and a two-byte zero.
  // The two trailing blanks are cut before the text is wrapped.
  EXPECT_EQ(m, (ByteVector{0xAD, 0x00, 0x14, 0x02, 0x00, 0x22, 0x00, 0x03, 'E', 'N',
                           'U',  0,    0,    '*',  0,    'w',  0,    '*',  0,   0}));
}

TEST(ClientRequests, GumpReplyLayout) {
  std::array<uint8_t, 128> out{};
  const uint32_t switches[] = {5};
  const GumpTextEntry entries[] = {{9, u"ok"}};
  const ByteVector m = ToVector(BuildGumpReply(out, 1, 2, 3, switches, entries));
  // The 35 bytes are the id and length, three 32-bit numbers, the switch count 1 and the switch 5,
  // and the entry count 1. Then each entry has a 16-bit id 9, a 16-bit length 2 counted in
  // characters, and "ok" as big-endian UTF-16 with no terminator.
  EXPECT_EQ(m, (ByteVector{0xB1, 0x00, 0x23, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3,   0, 0,  0,
                           1,    0,    0,    0, 5, 0, 0, 0, 1, 0, 9, 0, 2, 0, 'o', 0, 'k'}));
}

TEST(ClientRequests, TooSmallABufferGivesNothingAndWritesNothingPast) {
  std::array<uint8_t, 80> storage{};
  storage.fill(0xCC);
  // Only 61 of the 80 bytes are offered, one short of the 62 an account login needs. The 0xCC fill
  // would show any stray write past that window.
  const MutableBytes out(storage.data(), 61);
  EXPECT_TRUE(BuildAccountLogin(out, "acct", "pw", 1).empty());
  EXPECT_TRUE(
      std::all_of(storage.begin() + 61, storage.end(), [](uint8_t b) { return b == 0xCC; }));
  // One byte more is enough, so 62 is the exact minimum.
  EXPECT_FALSE(BuildAccountLogin(MutableBytes(storage.data(), 62), "acct", "pw", 1).empty());
}

TEST(MessageBuilder, GenericWriterKeepsOneRunningPosition) {
  std::array<uint8_t, 32> out{};
  MessageBuilder b(out);
  // BeginMessage writes the id and reserves two length bytes, leaving the position at 3.
  b.BeginMessage(0xB8);
  EXPECT_EQ(b.GetPosition(), 3u);
  b.WriteU32(0x01020304);
  b.WriteU16(0);
  const size_t mark = b.GetPosition();
  b.WriteBytes(ByteVector{9, 9});
  // Going back to the mark (9) and writing one byte leaves the position at 10, so the second 9 is
  // dropped. Finish takes the current position as the length 0x000A, not the furthest byte
  // written.
  b.SetPosition(mark);
  b.WriteU8(7);
  EXPECT_EQ(ToVector(b.Finish()), (ByteVector{0xB8, 0x00, 0x0A, 1, 2, 3, 4, 0, 0, 7}));
  // A position past the 32-byte buffer makes Finish return nothing instead of a length beyond its
  // end.
  b.SetPosition(33);
  EXPECT_TRUE(b.Finish().empty());
}

}  // namespace
}  // namespace kv::net
