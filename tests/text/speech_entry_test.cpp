/*
 * Tests how SpeechEntry edits a line one key at a time. Type returns an EnteredLine only when
 * Enter completes a non-empty line. A mode character followed by a blank at the start selects the
 * speech mode. An EntryMeasure decides which characters can be drawn and how wide the text is,
 * which caps the line together with kEntryMaxChars. The tests also cover swallowing one key,
 * recalling the last line and the +/- counter.
 */
#include "text/speech_entry.h"

#include <gtest/gtest.h>

namespace kv::text {
namespace {

// Every character is 5 pixels wide; '~' cannot be drawn.
class FixedWidth final : public EntryMeasure {
 public:
  bool CanDraw(char16_t c) const override { return c != u'~'; }
  // Width is computed per call from the width field, so a test can change the width in the middle
  // of a test.
  int Width(std::u16string_view text) const override { return int(text.size()) * width; }
  int width = 5;
};

struct EntryTest : ::testing::Test {
  FixedWidth measure;
  SpeechEntry entry{measure};

  // Feeds each key in turn and keeps the last completed line. It returns nullopt if no Enter
  // produced one.
  std::optional<EnteredLine> TypeAll(std::u16string_view keys) {
    std::optional<EnteredLine> last;
    for (char16_t c : keys) {
      if (auto line = entry.Type(c)) last = line;
    }
    return last;
  }
};

TEST_F(EntryTest, FirstCharacterAndBlankChooseTheMode) {
  struct Case {
    std::u16string keys;
    SpeechMode mode;
    std::u16string text;
  };
  // Both the mode character and its blank are removed from the text.
  const Case cases[] = {
      {u": waves\r", SpeechMode::Emote, u"waves"},
      {u"! help\r", SpeechMode::Yell, u"help"},
      {u"; psst\r", SpeechMode::Whisper, u"psst"},
      {u"' hi\r", SpeechMode::Normal, u"hi"},
      {u". where\r", SpeechMode::Command, u"where"},
      // Any other first character keeps the blank; a mode character later is text.
      {u"a b\r", SpeechMode::Normal, u"a b"},
      {u"hi :\r", SpeechMode::Normal, u"hi :"},
      // A line beginning with "." in normal mode is speech.
      {u".where\r", SpeechMode::Normal, u".where"},
  };
  for (const Case& c : cases) {
    auto line = TypeAll(c.keys);
    // Narrowing the keys to std::string gives a readable message only because these keys are
    // ASCII.
    ASSERT_TRUE(line) << std::string(c.keys.begin(), c.keys.end());
    EXPECT_EQ(line->mode, c.mode);
    EXPECT_EQ(line->text, c.text);
    // A sent line clears the text and resets the mode, so one case cannot affect the next.
    EXPECT_TRUE(entry.empty());
    EXPECT_EQ(entry.mode(), SpeechMode::Normal);
  }
}

TEST_F(EntryTest, BackspaceEmptyingTheLineReturnsToNormalMode) {
  // ": " selects Emote and is not kept, which leaves "ab".
  TypeAll(u": ab");
  EXPECT_EQ(entry.mode(), SpeechMode::Emote);
  TypeAll(u"\b");
  EXPECT_EQ(entry.text(), u"a");
  EXPECT_EQ(entry.mode(), SpeechMode::Emote);
  // Deleting the last character also drops the mode.
  TypeAll(u"\b");
  EXPECT_EQ(entry.mode(), SpeechMode::Normal);
  // Enter on an empty line sends nothing.
  EXPECT_FALSE(TypeAll(u"\r"));
}

TEST_F(EntryTest, TakesNoCharacterPastTheCharacterOrPixelLimit) {
  measure.width = 1;
  // With 1 pixel per character, the character limit is reached before the pixel limit.
  TypeAll(std::u16string(200, u'x'));
  EXPECT_EQ(entry.text().size(), kEntryMaxChars);

  // Backspacing kEntryMaxChars times clears the whole line.
  TypeAll(std::u16string(kEntryMaxChars, u'\b'));
  measure.width = 5;  // 119 characters make 595 pixels; the 120th would make 600
  TypeAll(std::u16string(200, u'x'));
  EXPECT_EQ(entry.text().size(), 119u);
}

TEST_F(EntryTest, UndrawableAndControlCharactersAreNotTaken) {
  // '~' is rejected by CanDraw and '\t' is a control character, so only "ab" is kept.
  TypeAll(u"a~\tb");
  EXPECT_EQ(entry.text(), u"ab");
}

TEST_F(EntryTest, SwallowedCharacterAndRecall) {
  // Only the one key after the call is dropped, here 'x'.
  entry.SwallowNextChar();
  TypeAll(u"xhi");
  EXPECT_EQ(entry.text(), u"hi");
  TypeAll(u"\r");
  TypeAll(u": bow\r");
  // Recall restores both the text and the mode of the last line sent.
  entry.RecallLastLine();
  EXPECT_EQ(entry.text(), u"bow");
  EXPECT_EQ(entry.mode(), SpeechMode::Emote);
}

TEST_F(EntryTest, PlusAndMinusGoToTheCounterWhileItIsAboveZero) {
  // While the counter is above zero, '+' and '-' change it by one: 2, 3, 2, 3. They are not added
  // to the text. At zero, '+' is typed as text.
  entry.SetCounter(2);
  TypeAll(u"+-+");
  EXPECT_EQ(entry.counter(), 3);
  EXPECT_TRUE(entry.empty());
  entry.SetCounter(0);
  TypeAll(u"+");
  EXPECT_EQ(entry.text(), u"+");
}

TEST(ModeLabel, NamesEachMode) {
  EXPECT_EQ(ModeLabel(SpeechMode::Emote), "Emote: ");
  EXPECT_EQ(ModeLabel(SpeechMode::Whisper), "Whisper: ");
  EXPECT_EQ(ModeLabel(SpeechMode::Yell), "Yell: ");
  EXPECT_EQ(ModeLabel(SpeechMode::Command), "Command: ");
  EXPECT_EQ(ModeLabel(SpeechMode::Normal), "");
}

}  // namespace
}  // namespace kv::text
