#pragma once
// The spells: 64 in eight circles of eight, each with its name and the words spoken when
// it is cast. The spellbook window, the macros and the stand-in server share the table.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kv::data {

inline constexpr int kSpellCount = 64;
inline constexpr int kSpellsPerCircle = 8;
inline constexpr int kCircleCount = kSpellCount / kSpellsPerCircle;
// The gump art of spell n's icon is this plus n.
inline constexpr uint16_t kSpellIconArt = 0x900;
// The scroll of spell n is this graphic plus n; scrolls are what goes into a spellbook.
inline constexpr uint16_t kSpellScrollGraphic = 0x2260;
inline bool IsSpellScroll(uint16_t graphic) {
  return graphic >= kSpellScrollGraphic && graphic < kSpellScrollGraphic + kSpellCount;
}

struct SpellInfo {
  std::string_view name;
  std::string_view words;
};

// Spell n counts from 0; a number outside the table has no spell.
std::optional<SpellInfo> SpellOf(int number);
// The spell's number by its name, in any letter case.
std::optional<int> SpellNumberOf(std::string_view name);
// Spell n belongs to circle n / 8 + 1.
inline int CircleOf(int number) { return number / kSpellsPerCircle + 1; }
// "First Circle" to "Eighth Circle"; "Bad Circle" outside 1 to 8.
std::string_view CircleHeading(int circle);

}  // namespace kv::data
