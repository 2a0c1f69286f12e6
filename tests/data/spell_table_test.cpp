/*
 * Checks the spell table through its free functions. Every number from 0 below kSpellCount must
 * give a named spell with words, whose name maps back to that number. Name lookup ignores case but
 * needs the whole name, and spells fall into circles of eight, with headings only for circles 1 to
 * 8.
 */
#include "data/spell_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kv::data {
namespace {

TEST(SpellTable, SixtyFourNamedSpellsWithWordsAndNoNameTwice) {
  std::set<std::string> names;
  for (int n = 0; n < kSpellCount; ++n) {
    auto spell = SpellOf(n);
    ASSERT_TRUE(spell) << n;
    EXPECT_FALSE(spell->words.empty()) << spell->name;
    names.insert(std::string(spell->name));
    // Every name finds its own number again.
    EXPECT_EQ(SpellNumberOf(spell->name), n);
  }
  // The set drops duplicates, so its size reaches kSpellCount only when no two spells share a
  // name.
  EXPECT_EQ(names.size(), size_t(kSpellCount));
  EXPECT_FALSE(SpellOf(-1));
  EXPECT_FALSE(SpellOf(kSpellCount));
}

TEST(SpellTable, NamesMatchInAnyCaseButOnlyWhole) {
  EXPECT_EQ(SpellNumberOf("light"), 0);
  EXPECT_EQ(SpellNumberOf("FIREBALL"), SpellNumberOf("Fireball"));
  EXPECT_FALSE(SpellNumberOf("Ligh"));
  EXPECT_FALSE(SpellNumberOf("Light "));
  EXPECT_FALSE(SpellNumberOf(""));
}

TEST(SpellTable, CirclesOfEightAndTheirHeadings) {
  struct Case {
    int spell, circle;
  } cases[] = {{0, 1}, {7, 1}, {8, 2}, {23, 3}, {24, 4}, {63, 8}};
  for (const Case& c : cases) EXPECT_EQ(CircleOf(c.spell), c.circle) << c.spell;
  EXPECT_EQ(CircleHeading(1), "First Circle");
  EXPECT_EQ(CircleHeading(3), "Third Circle");
  EXPECT_EQ(CircleHeading(8), "Eighth Circle");
  EXPECT_EQ(CircleHeading(0), "Bad Circle");
  EXPECT_EQ(CircleHeading(9), "Bad Circle");
}

}  // namespace
}  // namespace kv::data
