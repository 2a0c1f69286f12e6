#pragma once
// The demo's skills: their names in the skills list the client reads, whether the
// skills window offers a button to use them, and the groups of the default
// "skillgrp.mul". The stand-in server gives every character values for these.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::demo {

struct DemoSkill {
  const char* name;
  bool usable;
  int group;  // in the default skill groups
};

inline constexpr std::array<DemoSkill, 49> kDemoSkills = {{
    {"Alchemy", false, 2},
    {"Anatomy", true, 0},
    {"Animal Lore", true, 0},
    {"Appraisal", true, 0},
    {"Armour Repair", false, 0},
    {"Battle Defense", false, 1},
    {"Begging", true, 0},
    {"Blacksmithing", false, 2},
    {"Bowcraft", false, 2},
    {"Calming", true, 0},
    {"Camping", false, 0},
    {"Carpentry", false, 2},
    {"Cartography", false, 2},
    {"Cooking", false, 2},
    {"Detect Hidden", true, 0},
    {"Enticement", true, 0},
    {"Evaluate Wits", true, 0},
    {"First Aid", false, 0},
    {"Fishing", false, 0},
    {"Forensics", true, 0},
    {"Herding", false, 0},
    {"Hiding", true, 0},
    {"Incitement", true, 0},
    {"Inscription", true, 2},
    {"Lockpicking", false, 0},
    {"Magery", false, 0},
    {"Magic Defense", false, 0},
    {"Melee", false, 1},
    {"Mining", false, 2},
    {"Musicianship", false, 0},
    {"Peek", true, 0},
    {"Poisoning", true, 0},
    {"Ranged Weapons", false, 1},
    {"Meditation", true, 0},
    {"Stealing", true, 0},
    {"Tailoring", false, 2},
    {"Taming", true, 0},
    {"Taste Testing", true, 0},
    {"Tinkering", false, 2},
    {"Tracking", true, 0},
    {"Veterinary", false, 0},
    {"Swordsmanship", false, 1},
    {"Mace Fighting", false, 1},
    {"Fencing", false, 1},
    {"Wrestling", false, 1},
    {"Lumberjacking", false, 2},
    {"Herbalism", false, 0},
    {"Stealth", true, 0},
    {"Spirit Speaking", true, 0},
}};
// Group 0, "Miscellaneous", is not named in the file.
inline constexpr std::array<const char*, 2> kDemoSkillGroups = {"Combat", "Crafts"};

// The default "skillgrp.mul".
std::vector<uint8_t> DemoSkillGroupFile();

}  // namespace kv::demo
