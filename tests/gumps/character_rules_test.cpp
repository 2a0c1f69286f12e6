#include <gtest/gtest.h>

#include <string>

#include "gumps/character_rules.h"

namespace kv::gumps {
namespace {

struct NameCase {
  std::string name;
  std::optional<std::string_view> refusal;
};

TEST(CharacterName, EachRuleRefusesWithItsText) {
  const std::string_view shortName = "Your character name is too short.";
  const std::string_view bad = "Unacceptable name.";
  const NameCase cases[] = {
      {"", shortName},
      {"A", shortName},
      {"Al", shortName},
      {"Ali", std::nullopt},
      {"9Lives", bad},           // rule 1: a letter first
      {"-Bob", bad},             // rule 1
      {"Bob9", bad},             // rule 2: letters and separators only
      {"Bob_Smith", bad},        // rule 2
      {"Bob--Smith", bad},       // rule 3: two separators in a row
      {"Bob--", bad},            // rule 3, at the very end too
      {"Bob. Smith", bad},       // rule 3, any two separators
      {"O'Hara", std::nullopt},  // one apostrophe between letters
      {"Mary-Jo Ann", std::nullopt},
      {"Lord Bob", bad},  // rule 4: a title as the first word
      {"lady Ann", bad},  // in any case
      {"GM", shortName},
      {"Gm Tom", bad},
      {"Lordan", std::nullopt},  // a title inside a longer word is a name
      {"Bob Lord", std::nullopt},
      {"Admin", bad},  // rule 5: a reserved word as a word
      {"Bob the Admin", bad},
      {"Bob-admin", bad},
      {"Adminton", std::nullopt},  // embedded in a longer word
      {"Badmin", std::nullopt},
      {"Fuck", bad},  // rule 6
      {"Bob Bastard", bad},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(RefuseCharacterName(c.name), c.refusal) << '"' << c.name << '"';
  }
}

struct MoveCase {
  Statistics before;
  int index;
  int value;
  Statistics after;
};

TEST(CharacterStatistics, AMoveSharesTheDifferenceAndKeepsEveryBound) {
  const MoveCase cases[] = {
      {{25, 20, 20}, 0, 35, {35, 15, 15}},  // half to each of the others
      {{25, 20, 20}, 0, 45, {45, 10, 10}},  // down to their floor
      {{25, 20, 20}, 2, 26, {22, 17, 26}},  // an odd difference: the rest to the second
      {{35, 15, 15}, 1, 40, {15, 40, 10}},  // the second at its floor: the first takes it
      {{45, 10, 10}, 0, 10, {10, 27, 28}},  // upwards, half and the rest
      {{10, 10, 45}, 2, 44, {10, 11, 44}},
      {{10, 45, 10}, 0, 25, {25, 30, 10}},  // the second at its floor again
      {{25, 20, 20}, 1, 60, {10, 45, 10}},  // beyond the range: the highest value
      {{25, 20, 20}, 1, 0, {30, 10, 25}},   // below it: the lowest
  };
  for (const MoveCase& c : cases) {
    const Statistics after = MoveStatistic(c.before, c.index, c.value);
    EXPECT_EQ(after, c.after) << "stat " << c.index << " to " << c.value << " from " << c.before[0]
                              << "," << c.before[1] << "," << c.before[2];
    EXPECT_EQ(after[0] + after[1] + after[2], 65);
  }
}

TEST(CharacterSkills, ThreeDifferentSkillsMustBeChosen) {
  EXPECT_EQ(RefuseSkills({1, 2, 3}), std::nullopt);
  EXPECT_EQ(RefuseSkills({4, 2, 4}), "You have two of the same skill.");
  EXPECT_EQ(RefuseSkills({1, 1, 2}), "You have two of the same skill.");
  EXPECT_EQ(RefuseSkills({1, -1, 2}), "Must choose one to continue.");
}

}  // namespace
}  // namespace kv::gumps
