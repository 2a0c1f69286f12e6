/*
 * Holds the fixed spell and circle-heading tables and answers lookups by number, by name in any
 * case, and by circle. Spell numbers are positions in the spell table, so circles follow from the
 * order of its entries.
 */
#include "data/spell_table.h"

#include <array>
#include <cctype>

namespace kv::data {
namespace {

// Order matters: entry n is spell n, and each eight consecutive entries form one circle. Inserting
// or moving an entry renumbers every later spell, and with it their icons and scrolls.
constexpr std::array<SpellInfo, kSpellCount> kSpells{{
    // First circle.
    {"Light", "Kel Ari"},
    {"Spark", "Vor Tis"},
    {"Mend Wounds", "Ash Meno"},
    {"Chill", "Dru Ka"},
    {"Nourish", "Mira Sul"},
    {"Ward", "Tal Ern"},
    {"Slow", "Sen Ulo"},
    {"Keen Sight", "Ovi Kel"},
    // Second circle.
    {"Open Lock", "Ren Ost"},
    {"Cure Poison", "Ash Nox"},
    {"Frost Bolt", "Dru Vessa"},
    {"Harden Skin", "Tal Gorra"},
    {"Swiftness", "Ulo Fen"},
    {"Calm Beast", "Sha Merr"},
    {"Detect Hidden", "Ovi Nox Ren"},
    {"Bind Wound", "Ash Tel"},
    // Third circle.
    {"Fireball", "Vor Kessa"},
    {"Mark Rune", "Run Tal"},
    {"Telekinesis", "Ren Movra"},
    {"Poison", "Nox Vel"},
    {"Wall of Stone", "Gorra Mund"},
    {"Bless", "Kel Sanna"},
    {"Seal Door", "Tal Ost"},
    {"Shock", "Vor Ilk"},
    // Fourth circle.
    {"Greater Mend", "Ash Meno Vaa"},
    {"Lightning", "Vor Ilk Vaa"},
    {"Recall", "Run Kaen"},
    {"Curse", "Nox Sanna"},
    {"Fire Field", "Vor Mund"},
    {"Mana Drain", "Sul Dren"},
    {"Reflect", "Tal Ovi"},
    {"Arch Cure", "Ash Nox Vaa"},
    // Fifth circle.
    {"Blade Spirits", "Sel Vorra"},
    {"Dispel Field", "Mund Ren"},
    {"Disguise", "Ovi Lanth"},
    {"Mind Spike", "Men Ilk"},
    {"Paralyze", "Sen Gorra"},
    {"Summon Beast", "Sha Kaen"},
    {"Poison Field", "Nox Mund"},
    {"Snare", "Sen Tel"},
    // Sixth circle.
    {"Invisibility", "Ovi Nul"},
    {"Dispel", "Ren Nul"},
    {"Explosion", "Vor Brakka"},
    {"Mass Curse", "Nox Sanna Vaa"},
    {"Storm Bolt", "Ilk Vessa"},
    {"Reveal", "Ovi Ren Vaa"},
    {"Gate Mark", "Run Gorra"},
    {"Paralyze Field", "Sen Mund"},
    // Seventh circle.
    {"Chain Lightning", "Vor Ilk Sarra"},
    {"Pillar of Fire", "Vor Kessa Vaa"},
    {"Gate Travel", "Run Dar"},
    {"Drain Life", "Sul Nox Dren"},
    {"Mass Dispel", "Ren Nul Vaa"},
    {"Starfall", "Kel Brakka"},
    {"Shapeshift", "Sha Lanth"},
    {"Storm Field", "Ilk Mund"},
    // Eighth circle.
    {"Quake", "Gorra Brakka"},
    {"Summon Storm", "Ilk Kaen"},
    {"Revive", "Ash Kaen Vaa"},
    {"Summon Spirit", "Sel Kaen"},
    {"Summon Flame", "Vor Kaen"},
    {"Summon Stone", "Gorra Kaen"},
    {"Summon Water", "Dru Kaen"},
    {"Wither", "Nox Dren Vaa"},
}};

// Indexed by circle - 1, so CircleHeading maps circle 1 to entry 0.
constexpr std::array<std::string_view, kCircleCount> kCircleHeadings{
    "First Circle", "Second Circle", "Third Circle",   "Fourth Circle",
    "Fifth Circle", "Sixth Circle",  "Seventh Circle", "Eighth Circle"};

// Compares byte by byte after std::tolower, which folds only single-byte letters. The cast to
// unsigned char keeps bytes above 127 out of tolower's undefined negative range.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<SpellInfo> SpellOf(int number) {
  // Number 63 is the last spell; 64 or -1 give nullopt.
  if (number < 0 || number >= kSpellCount) return std::nullopt;
  return kSpells[size_t(number)];
}

std::optional<int> SpellNumberOf(std::string_view name) {
  // A linear scan of the 64 names where the first match wins, so "fireball" and "FIREBALL" both
  // give 16.
  for (size_t i = 0; i < kSpells.size(); ++i) {
    if (SameName(kSpells[i].name, name)) return int(i);
  }
  return std::nullopt;
}

std::string_view CircleHeading(int circle) {
  // Circle 0, circle 9 and negative values get the literal instead of an out-of-range index.
  if (circle < 1 || circle > kCircleCount) return "Bad Circle";
  return kCircleHeadings[size_t(circle - 1)];
}

}  // namespace kv::data
