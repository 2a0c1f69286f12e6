/*
 * Tests for CInputControlGump, the one-line or wrapped text or number field. InputFixture
 * registers the field's two background pictures, puts a TestWindow on the manager and adds the
 * field to it. The tests then drive the field in one of two ways: straight through OnKey, or
 * through the manager once the field holds focus. Results are read back from text(), caret(),
 * number(), firstVisible() and drawn pixels. Every edit that changes the text is counted in the
 * parent window's commands, and Tab, Enter and Escape arrive in the window's keys.
 */
#include <gtest/gtest.h>

#include "gump_fixture.h"
#include "gumps/input_control_gump.h"

namespace kv::gumps::test {
namespace {

// Two different colours, so a single pixel read tells which background picture was drawn.
constexpr uint16_t kNormal = 0x0011, kActive = 0x0022;

// A window at (0, 0) holding a field at (10, 10) on a 100 x 16 background.
struct InputFixture : GumpFixture {
  // A width of 0 makes the field take the background's width, 100 in the first test; the pictures
  // are registered before the field is built.
  explicit InputFixture(InputMode mode = InputMode::Text, int maxLength = 20, int width = 0) {
    art.Put(0x98B, Solid(100, 16, kNormal));
    art.Put(0x98C, Solid(100, 16, kActive));
    window = manager->Add(std::make_unique<TestWindow>(0, 0, 300, 100));
    field =
        window->Add(std::make_unique<CInputControlGump>(context, 10, 10, width, mode, maxLength));
  }
  // Keys go straight to the field's OnKey, with no focus needed; going through uint8_t keeps bytes
  // above 127 from turning negative.
  void Type(std::string_view keys) {
    for (char c : keys) field->OnKey(uint8_t(c));
  }
  // Home and then Right, caret times; Right stops at the end of the text, as the EditingKeys table
  // shows.
  void PlaceCaret(int caret) {
    field->OnKey(kKeyHome);
    for (int i = 0; i < caret; ++i) field->OnKey(kKeyRight);
  }
  TestWindow* window;
  CInputControlGump* field;
};

// The click at (20, 15) falls inside the field, which spans x 10..109 and y 10..26.
TEST(InputControl, TakesTheBackgroundsSizeAndItsActivePictureWithTheFocus) {
  InputFixture f;
  EXPECT_EQ(f.field->width, 100);
  EXPECT_EQ(f.field->height, 17);
  EXPECT_EQ(f.Drawn().At(11, 11), kNormal);
  f.Click(20, 15);
  EXPECT_EQ(f.manager->focus(), f.field);
  EXPECT_EQ(f.Drawn().At(11, 11), kActive);
  f.manager->Char('a');
  EXPECT_EQ(f.field->text(), "a");
  f.manager->KillFocus();
  EXPECT_EQ(f.Drawn().At(11, 11), kNormal);
}

TEST(InputControl, DrawsItsTextAndACaretOnlyWhileFocused) {
  InputFixture f;
  f.field->SetText("ab");
  // Glyphs 6 high centred on 17: rows 5..10 of the field, from x 3; the caret follows.
  render::BackBuffer buffer = f.Drawn();
  // The first glyph's top-left pixel, at field x 3 and row 5.
  EXPECT_EQ(buffer.At(10 + 3, 10 + 5), kInk);
  // With glyphs 4 wide, "ab" covers x 3..10, so x 10 on the bottom row is the last ink of the
  // text.
  EXPECT_EQ(buffer.At(10 + 10, 10 + 10), kInk);
  // Unfocused, no caret is drawn, so column 11 shows the normal background.
  EXPECT_EQ(buffer.At(10 + 11, 10 + 10), kNormal);
  EXPECT_EQ(buffer.At(10 + 3, 10 + 4), kNormal);
  f.manager->SetFocus(f.field);
  buffer = f.Drawn();
  // Focused, the 4-wide "_" caret starts right after the text at x 11, so column 15 is background
  // again.
  EXPECT_EQ(buffer.At(10 + 11, 10 + 10), kInk);
  EXPECT_EQ(buffer.At(10 + 15, 10 + 10), kActive);
}

// Each case builds a fresh fixture, so the command count starts at zero; reported means the text
// changed and exactly one command went to the window.
TEST(InputControl, EditingKeys) {
  struct Case {
    const char* text;
    int caret;
    int maxLength;
    uint32_t key;
    const char* expectedText;
    int expectedCaret;
    bool reported;
  };
  const Case cases[] = {
      {"abc", 3, 3, 'd', "abc", 3, false},             // a full field
      {"abc", 3, 20, kKeyDelete, "abc", 3, false},     // Delete at the end
      {"abc", 0, 20, kKeyBackspace, "abc", 0, false},  // Backspace at the start
      {"", 0, 20, kKeyBackspace, "", 0, false},
      {"abc", 2, 20, kKeyBackspace, "ac", 1, true},
      {"abc", 1, 20, kKeyDelete, "ac", 1, true},
      {"abc", 1, 20, 'x', "axbc", 2, true},
      {"abc", 0, 20, kKeyLeft, "abc", 0, false},
      {"abc", 3, 20, kKeyRight, "abc", 3, false},
      {"abc", 1, 20, kKeyEnd, "abc", 3, false},
      {"abc", 2, 20, kKeyUp, "abc", 2, false},
      {"abc", 3, 20, 200, "abc", 3, false},     // no glyph in the font
      {"abc", 3, 20, 0x263A, "abc", 3, false},  // not an 8-bit character
  };
  for (const Case& c : cases) {
    InputFixture f(InputMode::Text, c.maxLength);
    f.field->SetText(c.text);
    f.PlaceCaret(c.caret);
    f.field->OnKey(c.key);
    EXPECT_EQ(f.field->text(), c.expectedText) << c.text << " key " << c.key;
    EXPECT_EQ(f.field->caret(), c.expectedCaret) << c.text << " key " << c.key;
    EXPECT_EQ(f.window->commands.size(), c.reported ? 1u : 0u) << c.text << " key " << c.key;
  }
}

// In Number mode the maximum length is the largest value allowed. For "1x0", the 'x' is refused
// and each digit sends a command. A further "1" would make 101 > 100, so it is refused without a
// command. Emptying the field leaves "0" shown with the caret after it, and the number reads 0.
TEST(InputControl, NumbersStayWithinTheMaximum) {
  InputFixture f(InputMode::Number, 100);
  f.Type("1x0");
  EXPECT_EQ(f.field->number(), 10);
  EXPECT_EQ(f.window->commands.size(), 2u);
  f.Type("1");
  EXPECT_EQ(f.field->number(), 10);
  EXPECT_EQ(f.window->commands.size(), 2u);
  f.Type("0");
  EXPECT_EQ(f.field->number(), 100);
  EXPECT_EQ(f.field->caret(), 3);
  f.field->OnKey(kKeyBackspace);
  EXPECT_EQ(f.field->number(), 10);
  EXPECT_EQ(f.field->caret(), 2);
  f.field->OnKey(kKeyBackspace);
  f.field->OnKey(kKeyBackspace);
  EXPECT_EQ(f.field->number(), 0);
  EXPECT_EQ(f.field->caret(), 1);
  EXPECT_EQ(f.field->title(), "0");
}

// A tenth digit would give 21474836479, past the int range; the value stays as it was.
TEST(InputControl, ALargestValueNearTheIntegerLimitDoesNotOverflow) {
  InputFixture f(InputMode::Number, 2147483647);
  f.Type("2147483647");
  EXPECT_EQ(f.field->number(), 2147483647);
  f.Type("9");
  EXPECT_EQ(f.field->number(), 2147483647);
}

// Each accepted glyph sends one command, so the four kept glyphs give four commands.
TEST(InputControl, TheFitCheckRefusesWhatWouldReachTheEdge) {
  InputFixture f(InputMode::Text, 20, 30);
  f.field->fitCheck = true;
  // Room is 30 - 6 = 24: four glyphs and the "_" make 20, five make 24.
  f.Type("aaaaaa");
  EXPECT_EQ(f.field->text(), "aaaa");
  EXPECT_EQ(f.window->commands.size(), 4u);
}

// Counting the caret's place as the fit check does, eleven glyphs and the caret fill the two
// 6-glyph lines; a twelfth glyph would push onto the third.
TEST(InputControl, AWrappedFieldChecksItsHeight) {
  InputFixture f(InputMode::Text, 50, 30);
  f.field->fitCheck = true;
  f.field->singleLine = false;
  // Lines of 6 glyphs (24 pixels) 6 high: the third line would reach 18 >= 17.
  f.Type(std::string(20, 'a'));
  EXPECT_EQ(f.field->text(), std::string(11, 'a'));
}

// '-', ' ' and '_' are refused; letters and digits are kept in order.
TEST(InputControl, AlnumOnlyRefusesOtherCharacters) {
  InputFixture f;
  f.field->alnumOnly = true;
  f.Type("a-B 9_");
  EXPECT_EQ(f.field->text(), "aB9");
}

// The three keys reach the parent window by name. A read-only field drops printable keys and Tab
// alike, so the keys list stays at 3.
TEST(InputControl, TabEnterAndEscapeGoToTheParentAndReadOnlyIgnoresAll) {
  InputFixture f;
  f.field->OnKey(kKeyTab);
  f.field->OnKey(kKeyEnter);
  f.field->OnKey(kKeyEscape);
  EXPECT_EQ(f.window->keys, (std::vector<std::string>{"tab", "enter", "escape"}));
  f.field->readOnly = true;
  f.Type("ab\t");
  EXPECT_EQ(f.field->text(), "");
  EXPECT_EQ(f.window->keys.size(), 3u);
}

// 13 glyphs and the caret would need 56 > 54, so with the caret at 30 the view starts at 18.
// Twelve Lefts bring the caret to 18, still in view. The thirteenth Left moves it to 17, and the
// view moves back by 8 to 10 rather than by one.
TEST(InputControl, TheViewFollowsTheCaretAndJumpsBackByEight) {
  InputFixture f(InputMode::Text, 40, 60);
  f.field->SetText(std::string(30, 'a'));
  // Twelve glyphs and the "_" fit the 54 pixels of room.
  EXPECT_EQ(f.field->firstVisible(), 18);
  for (int i = 0; i < 12; ++i) f.field->OnKey(kKeyLeft);
  EXPECT_EQ(f.field->firstVisible(), 18);
  f.field->OnKey(kKeyLeft);
  EXPECT_EQ(f.field->caret(), 17);
  EXPECT_EQ(f.field->firstVisible(), 10);
  f.field->OnKey(kKeyHome);
  EXPECT_EQ(f.field->caret(), 0);
  EXPECT_EQ(f.field->firstVisible(), 0);
  f.field->OnKey(kKeyEnd);
  EXPECT_EQ(f.field->caret(), 30);
  EXPECT_EQ(f.field->firstVisible(), 18);
}

}  // namespace
}  // namespace kv::gumps::test
