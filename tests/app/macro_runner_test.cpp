/*
 * Tests MacroRunner by binding macros and running them against RecordingActions, which turns each
 * action into a string or count that the tests compare. Bind appends to the runner's macro list,
 * so the first macro bound is number 0 for RunMacro. RunMacroFor instead finds a macro by key and
 * modifier flags.
 */
#include "app/macro_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::app {
namespace {

using config::MacroAction;
using config::MacroStep;

class RecordingActions final : public MacroActions {
 public:
  bool InWorld() const override { return inWorld; }
  void Speak(std::u16string_view text, text::SpeechMode mode) override {
    // Each spoken line is kept as its text, narrowed one code unit at a time, then a slash and the
    // speech mode's number, as in "hi/0".
    said.push_back(std::string(text.begin(), text.end()) + "/" + std::to_string(int(mode)));
  }
  void Walk(int direction) override { walks.push_back(direction); }
  void Paste() override { ++pastes; }
  // Keeps the type byte as a number and the text as a string, so a bow is kept as "199:bow" and a
  // command without text as "88:".
  void Send(Bytes message) override {
    // 0x12: id, length, type, text, NUL.
    commands.push_back(std::to_string(message[3]) + ":" +
                       std::string(message.begin() + 4, message.end() - 1));
  }
  // Numbers skills from 1 in list order, so "Hiding" at index 2 gives 3. An empty list finds
  // nothing.
  std::optional<int> SkillNumber(std::string_view name) const override {
    for (size_t i = 0; i < skills.size(); ++i) {
      if (skills[i] == name) return int(i) + 1;
    }
    return std::nullopt;
  }
  void SpellCast(int spell) override { lastSpell = spell; }
  // Reports whatever SpellCast stored last, so a test can set lastSpell to act as a cast made
  // elsewhere.
  std::optional<int> LastSpell() const override { return lastSpell; }

  bool inWorld = true;
  std::optional<int> lastSpell;
  std::vector<std::string> skills;
  std::vector<std::string> said;
  std::vector<int> walks;
  std::vector<std::string> commands;
  int pastes = 0;
};

struct RunnerTest : ::testing::Test {
  RecordingActions actions;
  MacroRunner runner;
  RunnerTest() { runner.SetActions(&actions); }

  // The current list is copied, extended and set again as a whole, so each call keeps the earlier
  // macros. Unless told otherwise, the key is 0x70 with ctrl off.
  void Bind(std::vector<MacroStep> steps, uint32_t key = 0x70, bool ctrl = false) {
    config::Macro macro;
    macro.virtualKey = key;
    macro.ctrl = ctrl;
    macro.actions = std::move(steps);
    auto macros = runner.macros();
    macros.push_back(std::move(macro));
    runner.SetMacros(std::move(macros));
  }
};

TEST_F(RunnerTest, SpeechWalkAndCommands) {
  Bind({{MacroAction::Say, 0, "hi"},
        {MacroAction::Emote, 0, "bows"},
        {MacroAction::Yell, 0, "help"},
        {MacroAction::Walk, 0, ""},  // NW
        {MacroAction::Walk, 3, ""},  // E
        {MacroAction::OpenDoor, 0, ""},
        {MacroAction::Bow, 0, ""},
        {MacroAction::Salute, 0, ""},
        {MacroAction::CastSpell, 0, "3"}});
  EXPECT_TRUE(runner.RunMacroFor(0x70, false, false, false));
  EXPECT_EQ(actions.said, (std::vector<std::string>{"hi/0", "bows/2", "help/9"}));
  // Walk direction 0 arrives as 7 and direction 3 as 2.
  EXPECT_EQ(actions.walks, (std::vector<int>{7, 2}));
  // Open door sends type 88 with no text, bow and salute send type 199 with text, and CastSpell
  // "3" sends type 86 with "4": one more than the number written.
  EXPECT_EQ(actions.commands, (std::vector<std::string>{"88:", "199:bow", "199:salute", "86:4"}));
}

TEST_F(RunnerTest, TheLargestSpellNumberInAFileIsSentWithoutOverflow) {
  Bind({{MacroAction::CastSpell, 0, "2147483647"}});
  EXPECT_TRUE(runner.RunMacroFor(0x70, false, false, false));
  // The highest int plus one is sent as "2147483648", beyond int's range.
  EXPECT_EQ(actions.commands, std::vector<std::string>{"86:2147483648"});
}

TEST_F(RunnerTest, SpellsByNameInAnyCaseAndLastSpellRepeatsWhateverCastLast) {
  Bind({{MacroAction::LastSpell, 0, ""}});
  Bind({{MacroAction::CastSpell, 0, "fireball"}, {MacroAction::CastSpell, 0, "No Such Spell"}});
  // LastSpell with no spell cast yet sends nothing.
  runner.RunMacro(0);
  EXPECT_TRUE(actions.commands.empty());
  // "fireball" is found by name and sent; "No Such Spell" is skipped without a command.
  runner.RunMacro(1);
  // Fireball is spell 16 of the table, sent as 17.
  EXPECT_EQ(actions.commands, std::vector<std::string>{"86:17"});
  EXPECT_EQ(actions.lastSpell, 16);
  // A spellbook cast in between becomes the one LastSpell repeats.
  actions.lastSpell = 2;
  runner.RunMacro(0);
  EXPECT_EQ(actions.commands, (std::vector<std::string>{"86:17", "86:3"}));
}

TEST_F(RunnerTest, CtrlF1IsNotF1) {
  Bind({{MacroAction::Say, 0, "ctrl"}}, 0x70, true);
  // A macro bound with ctrl is not found for the bare key, and false reports that nothing ran.
  EXPECT_FALSE(runner.RunMacroFor(0x70, false, false, false));
  EXPECT_TRUE(actions.said.empty());
  EXPECT_TRUE(runner.RunMacroFor(0x70, true, false, false));
  EXPECT_EQ(actions.said, std::vector<std::string>{"ctrl/0"});
}

TEST_F(RunnerTest, SkillsResolveWhenTheMacroRunsAndLastSkillRepeats) {
  Bind({{MacroAction::LastSkill, 0, ""}, {MacroAction::UseSkill, 0, "Hiding"}});
  // LastSkill runs before UseSkill in this macro, so each run repeats the skill used on the
  // previous run.
  runner.RunMacro(0);
  // Neither a last skill nor the skill list yet: nothing.
  EXPECT_TRUE(actions.commands.empty());
  actions.skills = {"Alchemy", "Anatomy", "Hiding"};
  runner.RunMacro(0);
  EXPECT_EQ(actions.commands, std::vector<std::string>{"36:3 0"});
  runner.RunMacro(0);
  // The third run sends two commands: LastSkill repeats Hiding and UseSkill sends it again.
  EXPECT_EQ(actions.commands, (std::vector<std::string>{"36:3 0", "36:3 0", "36:3 0"}));
}

TEST_F(RunnerTest, OutsideTheWorldOnlyPasteRuns) {
  actions.inWorld = false;
  Bind({{MacroAction::Say, 0, "hi"}, {MacroAction::Paste, 0, ""}, {MacroAction::Bow, 0, ""}});
  runner.RunMacro(0);
  EXPECT_TRUE(actions.said.empty());
  EXPECT_TRUE(actions.commands.empty());
  EXPECT_EQ(actions.pastes, 1);
}

TEST_F(RunnerTest, NumberPastTheListDoesNothing) {
  Bind({{MacroAction::Say, 0, "hi"}});
  runner.RunMacro(1);
  // Numbers past the end, even the largest size_t, run nothing.
  runner.RunMacro(size_t(-1));
  EXPECT_TRUE(actions.said.empty());
}

}  // namespace
}  // namespace kv::app
