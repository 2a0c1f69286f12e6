/*
 * Holds a fixed table of fourteen professions. Each has three numbers, three skill names and the
 * shared kValues. ProfessionSkills looks up each of a profession's skill names in a given list of
 * skill names and returns their indices.
 */
#include "gumps/professions.h"

#include <algorithm>
#include <cctype>

namespace kv::gumps {
namespace {

// These values are shared by every profession and add up to 100.
constexpr std::array<int, 3> kValues = {50, 30, 20};

constexpr std::array<Profession, kProfessionCount> kProfessions = {{
    {"Warrior", {35, 20, 10}, {"Swordsmanship", "Battle Defense", "Anatomy"}, kValues},
    {"Mage", {10, 15, 40}, {"Magery", "Meditation", "Evaluate Wits"}, kValues},
    {"Blacksmith", {40, 15, 10}, {"Blacksmithing", "Mining", "Armour Repair"}, kValues},
    {"Archer", {20, 35, 10}, {"Ranged Weapons", "Bowcraft", "Tracking"}, kValues},
    {"Healer", {15, 15, 35}, {"First Aid", "Anatomy", "Herbalism"}, kValues},
    {"Thief", {10, 40, 15}, {"Stealing", "Hiding", "Lockpicking"}, kValues},
    {"Bard", {15, 20, 30}, {"Musicianship", "Enticement", "Calming"}, kValues},
    {"Ranger", {20, 30, 15}, {"Camping", "Tracking", "Ranged Weapons"}, kValues},
    {"Tailor", {20, 25, 20}, {"Tailoring", "Cooking", "Appraisal"}, kValues},
    {"Animal Tamer", {20, 15, 30}, {"Taming", "Animal Lore", "Veterinary"}, kValues},
    {"Fisher", {30, 25, 10}, {"Fishing", "Cooking", "Camping"}, kValues},
    {"Carpenter", {35, 20, 10}, {"Carpentry", "Lumberjacking", "Tinkering"}, kValues},
    {"Alchemist", {10, 20, 35}, {"Alchemy", "Taste Testing", "Poisoning"}, kValues},
    {"Scribe", {10, 15, 40}, {"Inscription", "Cartography", "Magery"}, kValues},
}};

// Compares without regard to case, and lengths must match. Each char goes through uint8_t first so
// that tolower never gets a negative value.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
  });
}

}  // namespace

// A view of the static table; it stays valid for the whole program.
std::span<const Profession> Professions() { return kProfessions; }

SkillChoices ProfessionSkills(const Profession& profession,
                              std::span<const std::string> skillNames) {
  // A skill missing from the list keeps -1.
  SkillChoices choices{-1, -1, -1};
  for (size_t i = 0; i < 3; ++i) {
    for (size_t n = 0; n < skillNames.size(); ++n) {
      // The first matching name wins, so a duplicate later in the list is never chosen.
      if (SameName(skillNames[n], profession.skills[i])) {
        choices[i] = int(n);
        break;
      }
    }
  }
  return choices;
}

}  // namespace kv::gumps
