#pragma once
// The sections of the language texts that the client looks up, and the help texts of
// gump art: section gt_NNNN holds the text of art id NNNN + string number.
#include <array>
#include <string_view>

namespace kv::text {

inline constexpr std::string_view kIntroSection = "intro";
inline constexpr std::string_view kOptionsSection = "options";
inline constexpr std::string_view kChatSection = "chat";

struct HelpTextSection {
  std::string_view name;
  int base;  // the art id of string 0
};

// Searched in this order: the highest base at or below an id answers first.
inline constexpr std::array<HelpTextSection, 7> kHelpTextSections = {{
    {"gt_5400", 5400},
    {"gt_5000", 5000},
    {"gt_2400", 2400},
    {"gt_2310", 2310},
    {"gt_2000", 2000},
    {"gt_1010", 1010},
    {"gt_0000", 0},
}};

}  // namespace kv::text
