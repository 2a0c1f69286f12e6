#pragma once
// The professions a new character may start from: each presets the three statistics
// and the three skills with their values, which the player may still change.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "gumps/character_rules.h"

namespace kv::gumps {

inline constexpr int kProfessionCount = 14;

struct Profession {
  std::string_view name;
  Statistics statistics;
  std::array<std::string_view, 3> skills;  // by their names in the skills list
  std::array<int, 3> values;
};

std::span<const Profession> Professions();
// The profession's skills as numbers in `skillNames` (compared without regard to case);
// -1 for a skill the list does not have.
SkillChoices ProfessionSkills(const Profession& profession,
                              std::span<const std::string> skillNames);

}  // namespace kv::gumps
