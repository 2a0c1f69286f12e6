/*
 * Tests the macro file reader and writer against a made-up key-name table. DemoKeys builds 89
 * names, one per line, so a name's line index is its scan code. ParseMacros reads blocks of a key
 * line, action lines and a closing hash line into Macro records whose virtual key comes from
 * VirtualKeyOfScanCode. The tests check the ten-action limit, that bad lines are skipped, an exact
 * round trip through WriteMacros, and FindMacro's exact modifier match. Parsing and writing are
 * given the same KeyNames so that names and scan codes agree both ways.
 */
#include "config/macro_file.h"

#include <gtest/gtest.h>

namespace kv::config {
namespace {

// Scan codes as on the keyboard: F1 is 59, F5 63, Q 16, Num 7 71; names with blanks too.
KeyNames DemoKeys() {
  // Lines end in CR LF, so Parse has to drop the CR. Indices 59 to 68 become F1 to F10, which puts
  // F5 at 63 and leaves 88 as Key88.
  std::string text;
  for (int i = 0; i < 89; ++i) {
    std::string name = "Key" + std::to_string(i);
    if (i == 16) name = "Q";
    if (i >= 59 && i <= 68) name = "F" + std::to_string(i - 58);
    if (i == 71) name = "Num 7";
    text += name + "\r\n";
  }
  KeyNames keys;
  keys.Parse(text);
  return keys;
}

// An unknown name and an empty name both give no scan code, while Key0 gives a real 0.
TEST(KeyNames, LineNumberIsTheScanCode) {
  const KeyNames keys = DemoKeys();
  EXPECT_EQ(keys.ScanCodeOf("Key0"), 0);
  EXPECT_EQ(keys.ScanCodeOf("F1"), 59);
  EXPECT_EQ(keys.ScanCodeOf("Num 7"), 71);
  EXPECT_EQ(keys.NameOf(88), "Key88");
  EXPECT_FALSE(keys.ScanCodeOf("F13"));
  EXPECT_FALSE(keys.ScanCodeOf(""));
}

// Of 100 LF-ended lines only the first 89 are kept, which are scan codes 0 to 88.
TEST(KeyNames, ReadsAtMost89Lines) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "K" + std::to_string(i) + "\n";
  KeyNames keys;
  keys.Parse(text);
  EXPECT_TRUE(keys.ScanCodeOf("K88"));
  EXPECT_FALSE(keys.ScanCodeOf("K89"));
}

// Letters and digits map to their ASCII codes. Keypad 7 gives the Home code rather than a digit.
// Codes outside 0 to 88 give 0.
TEST(ScanCodes, GiveTheKeysVirtualKeys) {
  EXPECT_EQ(VirtualKeyOfScanCode(59), 0x70u);  // F1
  EXPECT_EQ(VirtualKeyOfScanCode(88), 0x7Bu);  // F12
  EXPECT_EQ(VirtualKeyOfScanCode(16), uint32_t('Q'));
  EXPECT_EQ(VirtualKeyOfScanCode(2), uint32_t('1'));
  EXPECT_EQ(VirtualKeyOfScanCode(71), 0x24u);  // keypad 7: Home
  EXPECT_EQ(VirtualKeyOfScanCode(89), 0u);
  EXPECT_EQ(VirtualKeyOfScanCode(-1), 0u);
}

// A key line is a name, which may hold blanks as "Num 7" shows, followed by three 0/1 flags in
// ctrl, alt, shift order. Each following line is an action word with an optional parameter.
TEST(Macros, ReadKeyLinesActionsAndParameters) {
  const std::string file =
      "F5 1 1 0\n"
      "Say Hail   friend\n"
      "Walk NE\n"
      "Open Journal\n"
      "UseSkill Hiding\n"
      "Bow\n"
      "########\n"
      "Num 7 0 0 1\n"
      "Emote smiles\n"
      "#\n";
  const auto macros = ParseMacros(file, DemoKeys());
  ASSERT_EQ(macros.size(), 2u);
  const Macro& first = macros[0];
  // F5 is scan code 63, four past F1's 59, so it gets 0x70 + 4 = 0x74.
  EXPECT_EQ(first.virtualKey, 0x74u);
  EXPECT_TRUE(first.ctrl);
  EXPECT_TRUE(first.alt);
  EXPECT_FALSE(first.shift);
  ASSERT_EQ(first.actions.size(), 5u);
  // Only the first blank separates the action from its text, so the three inner blanks of the Say
  // text survive.
  EXPECT_EQ(first.actions[0], (MacroStep{MacroAction::Say, 0, "Hail   friend"}));
  // Walk's direction word becomes a number (NE gives 2), and Open's window word becomes a
  // MacroWindow value.
  EXPECT_EQ(first.actions[1], (MacroStep{MacroAction::Walk, 2, ""}));
  EXPECT_EQ(first.actions[2], (MacroStep{MacroAction::Open, int(MacroWindow::Journal), ""}));
  EXPECT_EQ(first.actions[3], (MacroStep{MacroAction::UseSkill, 0, "Hiding"}));
  EXPECT_EQ(first.actions[4].type, MacroAction::Bow);
  // The name is everything before the last three numbers.
  EXPECT_EQ(macros[1].scanCode, 71);
  EXPECT_TRUE(macros[1].shift);
}

TEST(Macros, AtMostTenActionsTheRestSkippedUpToTheHashLine) {
  std::string file = "F1 0 0 0\n";
  for (int i = 0; i < 12; ++i) file += "Say " + std::to_string(i) + "\n";
  file += "########\nF2 0 0 0\nBow\n########\n";
  const auto macros = ParseMacros(file, DemoKeys());
  ASSERT_EQ(macros.size(), 2u);
  EXPECT_EQ(macros[0].actions.size(), kMaxMacroActions);
  EXPECT_EQ(macros[0].actions.back().text, "9");
  // F2 is scan code 60, one past F1, so its virtual key is 0x71.
  EXPECT_EQ(macros[1].virtualKey, 0x71u);
}

// With an empty KeyNames the name F1 resolves to nothing, so FindMacro finds no macro for F1's key
// 0x70.
TEST(Macros, WithoutKeyNamesNoMacroMatchesAKey) {
  const auto macros = ParseMacros("F1 0 0 0\nSay hi\n########\n", KeyNames());
  EXPECT_FALSE(FindMacro(macros, 0x70, false, false, false));
}

// A key line whose flags are not numbers loses its whole block up to the hash line, Say included.
// Inside a good block, an unknown action, an unknown Walk direction and an unknown Open window are
// each skipped alone.
TEST(Macros, BadLinesAreSkipped) {
  const std::string file =
      "F1 x 0 0\nSay lost\n########\n"  // a key line without numbers
      "F2 0 0 0\nDance wildly\nWalk UP\nOpen Attic\nSay kept\n########\n";
  const auto macros = ParseMacros(file, DemoKeys());
  ASSERT_EQ(macros.size(), 1u);
  ASSERT_EQ(macros[0].actions.size(), 1u);
  EXPECT_EQ(macros[0].actions[0].text, "kept");
}

// WriteMacros must give back the input byte for byte, LF endings and hash lines included. The text
// read back must then compare equal to the first Macro list.
TEST(Macros, WrittenAndReadBackKeepModifiersAndActions) {
  const KeyNames keys = DemoKeys();
  const std::string file =
      "F5 1 1 0\nSay Hail\nWalk W\nClose Paperdoll\nCastSpell Light\nLastSkill\n"
      "QuitGame\n########\nNum 7 0 0 1\nYell Help!\n########\n";
  const auto macros = ParseMacros(file, keys);
  const std::string written = WriteMacros(macros, keys);
  EXPECT_EQ(written, file);
  EXPECT_EQ(ParseMacros(written, keys), macros);
}

// FindMacro returns the index of the macro whose key and all three modifiers equal the request. A
// missing modifier, an extra one or another key gives no match. The ctrl F1 and plain F1 cases
// show one key holding a separate macro for each modifier set.
TEST(FindMacro, ModifiersMustMatchExactly) {
  const KeyNames keys = DemoKeys();
  const auto macros = ParseMacros(
      "F1 1 0 0\nSay ctrl\n########\nF1 0 0 0\nSay plain\n########\n"
      "Q 0 1 1\nSay altshift\n########\n",
      keys);
  struct Case {
    uint32_t key;
    bool ctrl, alt, shift;
    std::optional<size_t> found;
  };
  const Case cases[] = {
      {0x70, true, false, false, 0},   {0x70, false, false, false, 1},
      {0x70, false, true, false, {}},  {0x70, true, false, true, {}},
      {'Q', false, true, true, 2},     {'Q', false, true, false, {}},
      {0x71, false, false, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindMacro(macros, c.key, c.ctrl, c.alt, c.shift), c.found)
        << c.key << c.ctrl << c.alt << c.shift;
  }
}

}  // namespace
}  // namespace kv::config
