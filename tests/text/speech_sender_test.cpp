/*
 * Tests how SpeechSender builds speech messages and how it holds speech back with a spam meter,
 * plus the dot commands. ASCII speech goes out as a 0x03 message and Unicode speech as an 0xAD
 * message. A line is sent only while the meter is below the limit. Otherwise it is queued with a
 * notice, and ReleaseQueue sends queued lines in order once the meter has drained. RecordingOutlet
 * keeps every message and notice so the tests can inspect them.
 */
#include "text/speech_sender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/dot_commands.h"

namespace kv::text {
namespace {

class RecordingOutlet final : public SpeechOutlet {
 public:
  // Each message is copied into a vector so that the tests can read it after the call.
  void Send(Bytes message) override { sent.emplace_back(message.begin(), message.end()); }
  void SystemMessage(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::vector<uint8_t>> sent;
  std::vector<std::string> lines;
};

// The text of a 0x03 message: after id, length, type, hue and font.
std::string AsciiText(const std::vector<uint8_t>& m) {
  // Skips 8 header bytes: the id, a two-byte length, the type, a two-byte hue and a two-byte font.
  // The trailing zero bytes are then removed.
  std::string text(m.begin() + 8, m.end());
  while (!text.empty() && text.back() == 0) text.pop_back();
  return text;
}

struct SenderTest : ::testing::Test {
  SpamMeter meter;
  RecordingOutlet outlet;
  SpeechSender sender{meter, outlet};
};

TEST_F(SenderTest, AsciiSpeechCarriesTypeHueFontAndCollapsedText) {
  // Normal speech gets hue 690 and font 3, and emotes (mode 2) get 549 and 4, as the checks below
  // show.
  sender.SetStyle({690, 3, 549, 4});
  sender.SendSpeech(u"two    words", 0);
  sender.SendSpeech(u"waves", 2);
  ASSERT_EQ(outlet.sent.size(), 2u);
  const auto& say = outlet.sent[0];
  EXPECT_EQ(say[0], 0x03);
  // The big-endian length counts the whole message, header included.
  EXPECT_EQ(size_t(say[1] << 8 | say[2]), say.size());
  EXPECT_EQ(say[3], 0);
  EXPECT_EQ(say[4] << 8 | say[5], 690);
  EXPECT_EQ(say[6] << 8 | say[7], 3);
  // The run of four blanks is collapsed to one before sending.
  EXPECT_EQ(AsciiText(say), "two words");
  const auto& emote = outlet.sent[1];
  EXPECT_EQ(emote[3], 2);
  EXPECT_EQ(emote[4] << 8 | emote[5], 549);
  EXPECT_EQ(emote[6] << 8 | emote[7], 4);
  // In the ASCII message, emotes are wrapped in asterisks.
  EXPECT_EQ(AsciiText(emote), "*waves*");
}

TEST_F(SenderTest, UnicodeEmoteIsWrappedOnce) {
  sender.SetLanguage({'E', 'N', 'U', 0});
  sender.SendUnicodeSpeech(u"waves", 2);
  ASSERT_EQ(outlet.sent.size(), 1u);
  const auto& m = outlet.sent[0];
  // The Unicode message carries the three language letters from byte 8 and its own zero byte at
  // 11. The text follows from byte 12 as big-endian UTF-16 with a zero terminator.
  EXPECT_EQ(m[0], 0xAD);
  EXPECT_EQ(std::string(m.begin() + 8, m.begin() + 11), "ENU");
  std::u16string text;
  for (size_t i = 12; i + 1 < m.size(); i += 2) text += char16_t(m[i] << 8 | m[i + 1]);
  EXPECT_EQ(text, std::u16string(u"*waves*") + u'\0');
}

TEST(CollapseBlanks, RunsBecomeOneBlankShortTextsStay) {
  EXPECT_EQ(CollapseBlanks(u"a    b  c"), u"a b c");
  // A single blank stays, and a run of blanks becomes one blank. Blanks are not trimmed away.
  EXPECT_EQ(CollapseBlanks(u" "), u" ");
  EXPECT_EQ(CollapseBlanks(u"   "), u" ");
}

TEST_F(SenderTest, MeterIsCheckedBeforeTheLineIsAddedThenLinesQueue) {
  // 28 is below the limit of 30, so the line is sent, and the meter then rises by its ten
  // characters to 38.
  meter.meter = 28;
  sender.SendSpeech(u"0123456789", 0);
  EXPECT_EQ(outlet.sent.size(), 1u);
  EXPECT_EQ(meter.meter, 38);
  // Now 38 is at or above 30, so "next" is queued. The wait is (38 - 30) / 30 = 0 seconds, in
  // whole seconds.
  sender.SendSpeech(u"next", 0);
  EXPECT_EQ(outlet.sent.size(), 1u);
  EXPECT_EQ(sender.queued(), 1u);
  ASSERT_EQ(outlet.lines.size(), 1u);
  EXPECT_EQ(outlet.lines[0], "[Spam detected, speech queued for 0 seconds]");
  // The next line's wait counts the queued one: (38 + 4 - 30) / 30 = 0; then 38 + 4 + 40.
  sender.SendSpeech(std::u16string(40, u'x'), 0);
  // "last" waits behind 38 + 4 + 40 = 82, so the wait is (82 - 30) / 30 = 1 second.
  sender.SendSpeech(u"last", 0);
  EXPECT_EQ(outlet.lines[2], "[Spam detected, speech queued for 1 seconds]");
}

TEST_F(SenderTest, QueueIsReleasedInOrderAsTheMeterDrains) {
  // The meter starts at the limit, so "first" is queued and "second" queues behind it.
  meter = SpamMeter{30, 0};
  sender.SendSpeech(u"first", 0);
  sender.SendSpeech(u"second", 0);
  sender.ReleaseQueue();
  // The meter has not drained yet, so releasing sends nothing.
  EXPECT_TRUE(outlet.sent.empty());
  // The tick drains the meter at 30 a second; after one second both lines fit again
  // one at a time: "first" brings it to 5, below the limit, so "second" follows.
  meter.Decay(1000, 30);
  sender.ReleaseQueue();
  ASSERT_EQ(outlet.sent.size(), 2u);
  EXPECT_EQ(AsciiText(outlet.sent[0]), "first");
  EXPECT_EQ(AsciiText(outlet.sent[1]), "second");
  EXPECT_EQ(sender.queued(), 0u);
}

TEST_F(SenderTest, WhileSpeechIsQueuedNewLinesQueueBehindIt) {
  meter.meter = 30;
  // The meter is at 30, so "held" is queued.
  sender.SendSpeech(u"held", 0);
  meter.meter = 0;
  // Even with the meter at zero, "later" queues behind "held" instead of overtaking it.
  sender.SendSpeech(u"later", 0);
  EXPECT_TRUE(outlet.sent.empty());
  sender.ReleaseQueue();
  ASSERT_EQ(outlet.sent.size(), 2u);
  EXPECT_EQ(AsciiText(outlet.sent[0]), "held");
}

TEST_F(SenderTest, SpamLimitBelowOneIsThirty) {
  EXPECT_EQ(EffectiveSpamLimit(0), 30);
  EXPECT_EQ(EffectiveSpamLimit(-5), 30);
  EXPECT_EQ(EffectiveSpamLimit(12), 12);
  sender.SetSpamLimit(0);
  // With the limit taken as 30, the wait is (60 - 30) / 30 = 1 second.
  meter.meter = 60;
  sender.SendSpeech(u"x", 0);
  EXPECT_EQ(outlet.lines.back(), "[Spam detected, speech queued for 1 seconds]");
}

struct DotTest : ::testing::Test {
  RecordingOutlet outlet;
  // The place is printed as the three numbers in order, followed by the map name. The last string
  // is the version that "version" reports.
  DotCommandContext context{outlet, PlayerPlace{1144, 1156, 5}, "Kelvane", "1.25.35"};
};

TEST_F(DotTest, TableOfCommands) {
  struct Case {
    std::string_view line;
    bool known;
    std::vector<std::string> lines;
    size_t messages;
  };
  // The leading dot is optional, case is ignored and leading blanks are skipped. Several known
  // commands produce no output here. Only action and helpme send a message. An unknown command and
  // an empty line return false.
  const Case cases[] = {
      {"where", true, {"You are at: 1144 1156 5 in Kelvane."}, 0},
      {".WHERE", true, {"You are at: 1144 1156 5 in Kelvane."}, 0},
      {"  version", true, {"KV Version 1.25.35."}, 0},
      {"who", true, {}, 0},
      {"query x", true, {}, 0},
      {"fullscreen", true, {}, 0},
      {"a", true, {}, 0},
      {"action bow", true, {}, 1},
      {"helpme stuck", true, {}, 1},
      {"dance", false, {}, 0},
      {"", false, {}, 0},
  };
  for (const Case& c : cases) {
    // The outlet is reset for every case, so each case counts only its own output.
    outlet = RecordingOutlet();
    EXPECT_EQ(RunDotCommand(c.line, context), c.known) << c.line;
    EXPECT_EQ(outlet.lines, c.lines) << c.line;
    EXPECT_EQ(outlet.sent.size(), c.messages) << c.line;
  }
}

TEST_F(DotTest, ActionAndHelpCarryTheArgument) {
  RunDotCommand("action bow low", context);
  RunDotCommand("helpme I am stuck", context);
  ASSERT_EQ(outlet.sent.size(), 2u);
  const auto& action = outlet.sent[0];
  EXPECT_EQ(action[0], 0x12);
  EXPECT_EQ(action[3], 0xC7);
  // The argument text starts at byte 4 and the last byte is dropped, so the whole remainder "bow
  // low" is carried, blanks included.
  EXPECT_EQ(std::string(action.begin() + 4, action.end() - 1), "bow low");
  EXPECT_EQ(outlet.sent[1][0], 0x9B);
}

TEST_F(DotTest, EchoShowsTheCommandFirst) {
  // With echo on, a known command is shown with a leading dot before it runs. The unknown "dance"
  // shows nothing.
  context.echo = true;
  RunDotCommand("who is here", context);
  RunDotCommand("dance", context);
  EXPECT_EQ(outlet.lines, std::vector<std::string>{".who is here"});
}

}  // namespace
}  // namespace kv::text
