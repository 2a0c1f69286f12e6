/*
 * Drives key handling through the fixture and checks its precedence. A focused text field takes
 * every key, macros come before walking, and walking needs the world, no modal window and an empty
 * entry line. Escape first answers a prompt, then cancels a target, then goes to the gumps. The
 * tests also cover Tab for war mode in held and toggle styles, typed UTF-8 decoded into UTF-16 for
 * speech or a focused gump, and walk characters fed straight to KeyInput.
 */
#include <gtest/gtest.h>

#include "app/input/key_input.h"
#include "input_fixture.h"

namespace kv::app::input::testing {
namespace {

using platform::kModAlt;
using platform::kModCtrl;
using platform::kModShift;

constexpr uint32_t kF1 = 0x70;
constexpr uint32_t kUp = 0x26;
constexpr uint32_t kDelete = 0x2E;

// Builds the war-mode message as the tests expect it: the 0x72 id, the war flag, then the three
// combat setting bytes.
std::vector<uint8_t> WarMessage(uint8_t war, std::array<uint8_t, 3> combat = {}) {
  return {0x72, war, combat[0], combat[1], combat[2]};
}

using KeyInputTest = InputTest;

TEST_F(KeyInputTest, NavigationKeysWalkInTheirDirections) {
  // PageUp, PageDown, End, Home, Left, Up, Right, Down.
  for (uint32_t key = 0x21; key <= 0x28; ++key) Key(key);
  // Up gives 0, Right 2, Down 4 and Left 6, with PageUp, PageDown, End and Home taking the odd
  // values between them; every key step has run mode -1.
  std::vector<Step> want = {{1, -1}, {3, -1}, {5, -1}, {7, -1}, {6, -1}, {0, -1}, {2, -1}, {4, -1}};
  EXPECT_EQ(walk.steps, want);
}

TEST_F(KeyInputTest, UpDoesNothingWithTextInTheEntryLine) {
  speech.typed = u"hello";
  Key(kUp);
  EXPECT_TRUE(walk.steps.empty());
  speech.typed.clear();
  Key(kUp);
  EXPECT_EQ(walk.steps, (std::vector<Step>{{0, -1}}));
}

TEST_F(KeyInputTest, NoWalkingOutsideTheWorldOrUnderAModalWindow) {
  session.inWorld = false;
  Key(kUp);
  session.inWorld = true;
  gumps.modal = true;
  Key(kUp);
  EXPECT_TRUE(walk.steps.empty());
}

TEST_F(KeyInputTest, MacroNeedsItsExactModifiers) {
  macros.key = kF1;
  macros.ctrl = true;
  Key(kF1);
  EXPECT_EQ(macros.runs, 0);
  Key(kF1, kModCtrl | kModShift);
  EXPECT_EQ(macros.runs, 0);
  Key(kF1, kModCtrl);
  EXPECT_EQ(macros.runs, 1);
}

TEST_F(KeyInputTest, MacroComesBeforeWalking) {
  macros.key = kUp;
  Key(kUp);
  EXPECT_EQ(macros.runs, 1);
  EXPECT_TRUE(walk.steps.empty());
}

TEST_F(KeyInputTest, ActiveTextFieldTakesEveryKey) {
  macros.key = kUp;
  gumps.focus = gumps.textField = true;
  Key(kUp);
  EXPECT_EQ(gumps.keys, (std::vector<uint32_t>{kUp}));
  EXPECT_EQ(macros.runs, 0);
  EXPECT_TRUE(walk.steps.empty());
}

TEST_F(KeyInputTest, FocusedGumpGetsNavigationKeysAsCharacters) {
  gumps.focus = true;
  Key(kUp);
  Key(kDelete);
  Key('A');
  // Navigation keys reach a focused gump as 0xE000 plus the key code, so Up becomes 0xE026; the
  // letter key press adds nothing.
  EXPECT_EQ(gumps.chars, (std::u16string{char16_t(0xE000 + kUp), char16_t(0xE000 + kDelete)}));
  EXPECT_TRUE(walk.steps.empty());
}

TEST_F(KeyInputTest, CtrlQRecallsTheLastLine) {
  Key('Q', kModCtrl);
  EXPECT_EQ(speech.recalls, 1);
  Key('Q');
  EXPECT_EQ(speech.recalls, 1);
}

TEST_F(KeyInputTest, HeldTabMeansWarWhileHeld) {
  session.combat = {1, 2, 3};
  Key(0x09);
  // The repeated press while Tab is held sends nothing more, so exactly one war message goes out
  // before the release.
  Key(0x09, 0, true);
  EXPECT_EQ(session.sent, (std::vector<std::vector<uint8_t>>{WarMessage(1, {1, 2, 3})}));
  KeyUp(0x09);
  EXPECT_EQ(session.sent.back(), WarMessage(0, {1, 2, 3}));
  EXPECT_EQ(session.sent.size(), 2u);
}

TEST_F(KeyInputTest, HeldTabInWarAlreadyChangesNothing) {
  session.war = true;
  Key(0x09);
  KeyUp(0x09);
  EXPECT_TRUE(session.sent.empty());
}

TEST_F(KeyInputTest, TabTogglesOnEachNewPressWhenNotHeld) {
  // In toggle mode the release sends nothing, and each new press sends the opposite of the
  // session's current war flag.
  settings.holdTabForCombat = false;
  Key(0x09);
  Key(0x09, 0, true);
  KeyUp(0x09);
  EXPECT_EQ(session.sent, (std::vector<std::vector<uint8_t>>{WarMessage(1)}));
  session.war = true;
  Key(0x09);
  EXPECT_EQ(session.sent.back(), WarMessage(0));
}

TEST_F(KeyInputTest, EscapeCancelsPromptThenTargetThenGoesToTheGumps) {
  session.prompt = session.target = true;
  gumps.focus = true;
  Key(0x1B);
  Key(0x1B);
  EXPECT_EQ(session.calls, (std::vector<std::string>{"answer prompt", "cancel target"}));
  Key(0x1B);
  EXPECT_EQ(gumps.chars, std::u16string(1, char16_t(0x1B)));
  gumps.focus = false;
  Key(0x1B);
  EXPECT_EQ(gumps.closed, 1);
}

TEST_F(KeyInputTest, TypedTextGoesToTheSpeechLineOrTheFocusedGump) {
  Text("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");  // a, e acute, euro, an emoji
  Key(0x0D);
  // The four-byte sequence becomes a surrogate pair, and the others become one unit each; Return
  // appends a carriage return.
  EXPECT_EQ(speech.typed, std::u16string(u"a\u00E9\u20AC\U0001F600\r"));
  gumps.focus = true;
  Text("z");
  Key(0x09);
  EXPECT_EQ(gumps.chars, std::u16string(u"z\t"));
}

TEST_F(KeyInputTest, AltReturnTypesNothing) {
  Key(0x0D, kModAlt);
  Key(0x1B, kModCtrl);
  EXPECT_TRUE(speech.typed.empty());
  EXPECT_EQ(gumps.closed, 0);
}

TEST_F(KeyInputTest, TextNeverWalksAndSkipsBrokenBytes) {
  Text("\xEF\xBF\xBD\xEF\xBF\xBF");  // U+FFFD and U+FFFF
  Text("\xC3");                      // cut short
  Text("\x80x");
  EXPECT_TRUE(walk.steps.empty());
  // Neither the two code points, nor the cut-off lead byte, nor the stray continuation byte adds
  // anything; only the x survives.
  EXPECT_EQ(speech.typed, std::u16string(u"x"));
}

TEST(KeyInputChars, WalkCodesWalkInTheirDirections) {
  config::Settings settings;
  FakeWalk walk;
  // Only the walk seam is given, and the other seams keep their defaults.
  SeamSet seams(InputSeams{&walk});
  KeyInput keys(settings, seams);
  // c counts from 0xFFF8 until it wraps to zero, so it feeds the eight highest code units; each
  // maps to a step in the order listed below.
  for (char16_t c = 0xFFF8; c != 0; ++c) keys.Char(c);
  std::vector<Step> want = {{3, -1}, {4, -1}, {5, -1}, {2, -1}, {6, -1}, {1, -1}, {0, -1}, {7, -1}};
  EXPECT_EQ(walk.steps, want);
}

}  // namespace
}  // namespace kv::app::input::testing
