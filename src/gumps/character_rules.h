#pragma once
// The rules a new character must meet before it is sent: its name, its three statistics
// and its three skills, and the texts that refuse what breaks them.
#include <array>
#include <optional>
#include <string_view>

namespace kv::gumps {

inline constexpr std::string_view kNameTooShort = "Your character name is too short.";
inline constexpr std::string_view kNameUnacceptable = "Unacceptable name.";
inline constexpr std::string_view kSameSkillTwice = "You have two of the same skill.";
inline constexpr std::string_view kChooseOne = "Must choose one to continue.";

// The refusal of a name, or nothing when it may be used.
std::optional<std::string_view> RefuseCharacterName(std::string_view name);

inline constexpr int kStatisticMin = 10;
inline constexpr int kStatisticMax = 45;
inline constexpr int kStatisticTotal = 65;
using Statistics = std::array<int, 3>;

// Statistic `index` set to `value` (kept within its bounds); the difference to the total
// is shared out over the other two, half to the first and the rest to the second, each
// kept within its bounds, what one cannot take going to the other.
Statistics MoveStatistic(Statistics statistics, int index, int value);

inline constexpr int kSkillValueMax = 50;
// Skill numbers chosen; -1 for a choice not made.
using SkillChoices = std::array<int, 3>;
// The refusal of a skill choice, or nothing.
std::optional<std::string_view> RefuseSkills(const SkillChoices& skills);

}  // namespace kv::gumps
