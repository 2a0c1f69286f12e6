#pragma once
// The settings the options screen edits, table by table in the order they are saved, and
// the rewrite of "kv.cfg" that keeps them: the user's other lines first, then a separator,
// then every option that differs from its default.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/settings.h"

namespace kv::config {

inline constexpr std::string_view kOptionsSeparator = ";------------------------------";

// Written as "on" or "off".
struct OnOffOption {
  std::string_view key;
  bool Settings::*field;
  bool defaultValue;
  bool always = false;  // written even at its default
};

// A 15-bit colour, written "#rrggbb".
struct ColourOption {
  std::string_view key;
  uint16_t Settings::*field;
  uint16_t defaultValue;
};

// A hue number, written "-N". The setting 0 stands for the default hue.
struct HueOption {
  std::string_view key;
  uint16_t Settings::*field;
  uint16_t defaultHue;
};

struct NumberOption {
  std::string_view key;
  int Settings::*field;
  int defaultValue;
};

struct TextOption {
  std::string_view key;
  std::string Settings::*field;
  std::string_view defaultValue;
};

std::span<const OnOffOption> OnOffOptions();  // both groups, first group first
std::span<const ColourOption> ColourOptions();
std::span<const HueOption> HueOptions();
std::span<const NumberOption> NumberOptions();
std::span<const TextOption> TextOptions();

const OnOffOption* FindOnOffOption(std::string_view key);
const ColourOption* FindColourOption(std::string_view key);
const HueOption* FindHueOption(std::string_view key);
const NumberOption* FindNumberOption(std::string_view key);

// Case-insensitive: a key of any table, or one of the speech and emote hue keys. Their
// lines are dropped from the file on saving.
bool IsOptionKey(std::string_view key);
// The hue a highlight setting shows: its own, or the default hue when it is 0.
uint16_t ShownHue(const HueOption& option, const Settings& settings);
// "#rrggbb": each 5-bit component times 8.
std::string ColourText(uint16_t colour);

// The new text of "kv.cfg": the lines of `oldText` whose keys are not options (and that
// are not the separator), each ended by CR LF; the separator; then the options that
// differ from their defaults, those marked always, and those whose choice a kept alias
// line (`OrderCache`, `Mouse`, `JournalSaveFile`) would otherwise override.
std::string RewriteOptions(std::string_view oldText, const Settings& settings);

}  // namespace kv::config
