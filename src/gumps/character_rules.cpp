/*
 * Checks a new character before it is sent. A name must be longer than two bytes and then pass
 * FollowsRules: it must start with a letter, use only letters and four separators, have no two
 * separators in a row, not start with a title, and contain no reserved word, all compared
 * case-insensitively. MoveStatistic sets one statistic and shares the difference over the other
 * two so the total stays 65. RefuseSkills refuses unmade picks before repeated ones. Refusals
 * return the header's message texts.
 */
#include "gumps/character_rules.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace kv::gumps {
namespace {

// Compared only with the name's first word, so "Lord Ann" is refused and "Ann Lord" is not.
constexpr std::string_view kTitles[] = {"Lord", "Lady", "GM", "Counselor", "Seer"};

// Words no character may carry as a word of its name: the staff's, the game's own, and
// the names that stand for no one.
constexpr std::string_view kReservedWords[32] = {
    "admin",    "administrator", "gamemaster", "counselor", "seer",    "staff",  "moderator",
    "support",  "developer",     "dev",        "owner",     "god",     "system", "server",
    "official", "brannock",      "kelvane",    "velmora",   "guard",   "guards", "vendor",
    "banker",   "help",          "helper",     "nobody",    "unknown", "player", "account",
    "login",    "null",          "root",       "operator"};
// Words refused as rude.
constexpr std::string_view kReservedNames[5] = {"fuck", "shit", "cunt", "bitch", "bastard"};

// ASCII letters only, so accented letters make a name fail.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsSeparator(char c) { return c == '-' || c == '.' || c == ' ' || c == '\''; }

// The cast to uint8_t keeps negative char values away from std::tolower.
bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
         });
}

// The name's words: the runs between separators.
template <class Visit>
bool AnyWord(std::string_view name, Visit visit) {
  // start = end + 1 steps past the separator, and empty runs are never visited. "Ann-Lee" visits
  // "Ann" and then "Lee", and stops at the first word the visitor accepts.
  size_t start = 0;
  while (start < name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    if (end > start && visit(name.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

template <size_t N>
bool HasWordOf(std::string_view name, const std::string_view (&table)[N]) {
  return AnyWord(name, [&](std::string_view word) {
    return std::any_of(std::begin(table), std::end(table),
                       [&](std::string_view reserved) { return SameWord(word, reserved); });
  });
}

bool FollowsRules(std::string_view name) {
  // Reads the first character without checking for an empty name; RefuseCharacterName only gets
  // here for names longer than two bytes.
  if (!IsLetter(name.front())) return false;
  if (!std::all_of(name.begin(), name.end(),
                   [](char c) { return IsLetter(c) || IsSeparator(c); })) {
    return false;
  }
  // "Ann--Lee" or "Ann -Lee" is refused here.
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (IsSeparator(name[i]) && IsSeparator(name[i + 1])) return false;
  }
  size_t firstEnd = 0;
  while (firstEnd < name.size() && !IsSeparator(name[firstEnd])) ++firstEnd;
  const std::string_view firstWord = name.substr(0, firstEnd);
  for (std::string_view title : kTitles) {
    if (SameWord(firstWord, title)) return false;
  }
  // Whole words only: "Godric" passes though it contains "god", while "God-Ann" is refused.
  return !HasWordOf(name, kReservedWords) && !HasWordOf(name, kReservedNames);
}

int Clamp(int value) { return std::clamp(value, kStatisticMin, kStatisticMax); }

}  // namespace

std::optional<std::string_view> RefuseCharacterName(std::string_view name) {
  // "Al" is refused as too short, while "Ali" goes on to the rules. The size is counted in bytes.
  if (name.size() <= 2) return kNameTooShort;
  if (!FollowsRules(name)) return kNameUnacceptable;
  return std::nullopt;
}

// Example: {10, 45, 10} with index 0 set to 20 gives a difference of 65 - 75 = -10. The first
// other statistic takes -5 and becomes 40. The second can only reach 10, so 35 goes back to the
// first, leaving {20, 35, 10}. An index outside 0 to 2 returns the input unchanged.
Statistics MoveStatistic(Statistics s, int index, int value) {
  if (index < 0 || index > 2) return s;
  s[size_t(index)] = Clamp(value);
  // The other two in index order: index 0 shares to 1 and 2, index 1 to 0 and 2, index 2 to 0 and
  // 1.
  const size_t first = index == 0 ? 1 : 0;
  const size_t second = index == 2 ? 1 : 2;
  const int difference = kStatisticTotal - (s[0] + s[1] + s[2]);
  const int toFirst = difference / 2;
  const int before = s[first];
  s[first] = Clamp(s[first] + toFirst);
  s[second] = Clamp(s[second] + difference - (s[first] - before));
  // What the second could not take goes back to the first.
  s[first] = Clamp(s[first] + kStatisticTotal - (s[0] + s[1] + s[2]));
  return s;
}

// Unmade picks are reported first, so {3, -1, 3} gives kChooseOne, not kSameSkillTwice.
std::optional<std::string_view> RefuseSkills(const SkillChoices& skills) {
  if (std::any_of(skills.begin(), skills.end(), [](int skill) { return skill < 0; })) {
    return kChooseOne;
  }
  if (skills[0] == skills[1] || skills[0] == skills[2] || skills[1] == skills[2]) {
    return kSameSkillTwice;
  }
  return std::nullopt;
}

}  // namespace kv::gumps
