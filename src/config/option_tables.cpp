/*
 * Holds the option tables that map each key of kv.cfg to a member pointer into Settings and its
 * default, and rebuilds the file text from them. RewriteOptions runs KeepUserLines over the old
 * text to copy every line whose key is not an option. It then writes the separator and walks the
 * tables in order: on/off, colours, hues, numbers, texts. It emits only values that differ from
 * their defaults, plus on/off entries marked always or forced by a kept alias line. The Find
 * functions and IsOptionKey share one linear, case-insensitive lookup, FindIn.
 */
#include "config/option_tables.h"

#include <array>
#include <cstdio>
#include <vector>

#include "config/config_lines.h"
#include "config/value_types.h"

namespace kv::config {
namespace {

using S = Settings;

// The fourth field marks entries written even at their default; in this table only
// PopupHelpEnabled and TranslationServerAutomatic set it. The order of entries is the order of the
// saved lines.
constexpr auto kOnOff = std::to_array<OnOffOption>({
    {"Sound", &S::sound, true},
    {"Music", &S::music, true},
    {"Footsteps", &S::footsteps, true},
    {"AllowPathfind", &S::allowPathfind, true},
    {"HoldTabForCombat", &S::holdTabForCombat, true},
    {"OffsetGumps", &S::offsetGumps, true},
    {"AutoArrangeMinimized", &S::autoArrangeMinimized, true},
    {"AssumePlayAsGhost", &S::assumePlayAsGhost, false},
    {"UseCircleTrans", &S::useCircleTrans, false},
    {"ScaleBarkTimes", &S::scaleBarkTimes, true},
    {"FrameSkipping", &S::frameSkipping, false},
    {"NotorietyQuery", &S::notorietyQuery, false},
    {"ShowIntroAnim", &S::showIntroAnim, true},
    {"OrderCacheOnStartup", &S::orderCacheOnStartup, false},
    {"ChestOpening", &S::chestOpening, true},
    {"SaveJournal", &S::saveJournal, false},
    {"JournalSaveUnicode", &S::journalSaveUnicode, false},
    {"RememberAcctPW", &S::rememberAcctPW, false},
    {"FilterPWOn", &S::filterPWOn, false},
    {"ObscenityFilter", &S::obscenityFilter, true},
    {"FullScreen", &S::fullScreen, false},
    {"UseToolTips", &S::useToolTips, true},
    {"PopupHelpEnabled", &S::popupHelpEnabled, true, true},
    {"PopupHelpSticky", &S::popupHelpSticky, false},
    {"PopupHelpPersistant", &S::popupHelpPersistant, true},
    {"TranslationServerAutomatic", &S::translationServerAutomatic, true, true},
    // The second group.
    {"Sound8Bit", &S::sound8Bit, false},
    {"ReverseSpeakers", &S::reverseSpeakers, false},
    {"UnicodeSpeech", &S::unicodeSpeech, false},
    {"MouseThread", &S::mouseThread, true},
    {"PageFlip", &S::pageFlip, true},
    {"GDIFullScreen", &S::gdiFullScreen, false},
    {"Use565", &S::use565, false},
});

// Defaults are compared with the raw 15-bit value, so a colour line appears only when the setting
// differs from it exactly.
constexpr auto kColours = std::to_array<ColourOption>({
    {"ChatColorInput", &S::chatColorInput, 0x7BDE},
    {"ChatColorMenuOption", &S::chatColorMenuOption, 0x7FE0},
    {"ChatColorName", &S::chatColorName, 0x3DE0},
    {"ChatColorText", &S::chatColorText, 0x7FE0},
    {"ChatColorMutedName", &S::chatColorMutedName, 0x000F},
    {"ChatColorMutedText", &S::chatColorMutedText, 0x001F},
    {"ChatColorOpsName", &S::chatColorOpsName, 0x3C0F},
    {"ChatColorOpsText", &S::chatColorOpsText, 0x7C1F},
    {"ChatColorSelfName", &S::chatColorSelfName, 0x3DEF},
    {"ChatColorSelfText", &S::chatColorSelfText, 0x7FFF},
    {"ChatColorSystemMessage", &S::chatColorSystemMessage, 0x03E0},
    {"ChatColorTextBackground", &S::chatColorTextBackground, 0},
    {"ChatColorInputBackground", &S::chatColorInputBackground, 0},
    {"ChatColorUserListBackground", &S::chatColorUserListBackground, 0},
    {"ChatColorConferenceMenuBackground", &S::chatColorConferenceMenuBackground, 0x0C63},
    {"ChatColorCommandMenuBackground", &S::chatColorCommandMenuBackground, 0x0C63},
    {"ChatColorDialogBackground", &S::chatColorDialogBackground, 0},
    {"ToolTipTextColor", &S::toolTipTextColor, 0x0058},
    {"PopupHelpTextColor", &S::popupHelpTextColor, 0x03FF},
});

// The defaults are the notoriety hues the highlight falls back to.
constexpr auto kHues = std::to_array<HueOption>({
    {"HighlightColorInnocent", &S::highlightColorInnocent, 89},
    {"HighlightColorFriend", &S::highlightColorFriend, 63},
    {"HighlightColorCanAttack", &S::highlightColorCanAttack, 946},
    {"HighlightColorCriminal", &S::highlightColorCriminal, 946},
    {"HighlightColorEnemy", &S::highlightColorEnemy, 144},
    {"HighlightColorMurderer", &S::highlightColorMurderer, 34},
});

// Plain integers, written in decimal only when they differ from the default; each default equals
// the initialiser of the same member in Settings.
constexpr auto kNumbers = std::to_array<NumberOption>({
    {"SoundVol", &S::soundVol, 255},
    {"MusicVol", &S::musicVol, 255},
    {"BarkTimeModifier", &S::barkTimeModifier, 100},
    {"CircleTransRadius", &S::circleTransRadius, 64},
    {"ToolTipPreDelay", &S::toolTipPreDelay, 1000},
    {"PopupHelpPreDelay", &S::popupHelpPreDelay, 1000},
    {"ChatFontNumber", &S::chatFontNumber, 2},
    {"BarkFontNumber", &S::barkFontNumber, 0},
    {"PopupHelpTextFont", &S::popupHelpTextFont, 1},
    {"ToolTipFont", &S::toolTipFont, 1},
});

// Compared as text, so fullScreenRes is written only when it is not exactly 640x480.
constexpr auto kTexts = std::to_array<TextOption>({
    {"FullScreenRes", &S::fullScreenRes, "640x480"},
});

// Set through the speech hue commands, never kept in this file.
constexpr std::array<std::string_view, 2> kSpeechHueKeys = {"%SpeechHue", "%EmoteHue"};

// A kept line of the alias key sets the option too; the option, written after it, wins.
struct Alias {
  // Matched case-insensitively against the keys of kept user lines.
  std::string_view aliasKey;
  // Compared exactly in Forced, so it must be spelled as the key appears in kOnOff.
  std::string_view optionKey;
};
constexpr std::array<Alias, 3> kAliases = {{
    {"OrderCache", "OrderCacheOnStartup"},
    {"Mouse", "MouseThread"},
    {"JournalSaveFile", "SaveJournal"},
}};

// Scans in table order and returns a pointer to the first entry whose key matches
// case-insensitively, or nullptr. The return type is a pointer to the table's const element, so
// one template serves every table.
template <class Table>
auto FindIn(const Table& table, std::string_view key) -> decltype(&table[0]) {
  for (const auto& entry : table) {
    if (EqualsIgnoreCase(entry.key, key)) return &entry;
  }
  return nullptr;
}

// Ends each line with CR LF, the same ending RewriteOptions gives the kept lines and the
// separator.
void AppendLine(std::string& out, std::string_view key, std::string_view value) {
  out.append(key);
  out += '=';
  out.append(value);
  out += "\r\n";
}

// Both vectors hold views into the text given to KeepUserLines, so a KeptLines must not outlive
// that text; RewriteOptions uses it only within the call.
struct KeptLines {
  std::vector<std::string_view> lines;
  std::vector<std::string_view> forcedOptions;  // options a kept alias line sets
};

KeptLines KeepUserLines(std::string_view text) {
  KeptLines kept;
  for (const LineSpan& span : SplitLines(text)) {
    const std::string_view line = text.substr(span.begin, span.length());
    // RewriteOptions writes a fresh separator on every save, so keeping the old one would add
    // another separator with each save.
    if (line == kOptionsSeparator) continue;
    const std::string_view key = SplitKeyValue(line).key;
    // Option lines are dropped because the section after the separator rewrites them; the speech
    // and emote hue keys are dropped the same way through IsOptionKey.
    if (IsOptionKey(key)) continue;
    kept.lines.push_back(line);
    // A kept alias line such as Mouse=off sets MouseThread when the file is read. Recording
    // MouseThread here makes its own line be written even at the default, and it comes later, so
    // it wins.
    for (const Alias& alias : kAliases) {
      if (EqualsIgnoreCase(key, alias.aliasKey)) kept.forcedOptions.push_back(alias.optionKey);
    }
  }
  return kept;
}

// Exact comparison; forcedOptions holds the optionKey strings from kAliases.
bool Forced(const KeptLines& kept, std::string_view key) {
  for (std::string_view forced : kept.forcedOptions) {
    if (forced == key) return true;
  }
  return false;
}

}  // namespace

std::span<const OnOffOption> OnOffOptions() { return kOnOff; }
std::span<const ColourOption> ColourOptions() { return kColours; }
std::span<const HueOption> HueOptions() { return kHues; }
std::span<const NumberOption> NumberOptions() { return kNumbers; }
std::span<const TextOption> TextOptions() { return kTexts; }

const OnOffOption* FindOnOffOption(std::string_view key) { return FindIn(kOnOff, key); }
const ColourOption* FindColourOption(std::string_view key) { return FindIn(kColours, key); }
const HueOption* FindHueOption(std::string_view key) { return FindIn(kHues, key); }
const NumberOption* FindNumberOption(std::string_view key) { return FindIn(kNumbers, key); }

// Covers every table, including the text options, so lines for any of them are dropped from the
// user section.
bool IsOptionKey(std::string_view key) {
  for (std::string_view speech : kSpeechHueKeys) {
    if (EqualsIgnoreCase(speech, key)) return true;
  }
  return FindIn(kOnOff, key) || FindIn(kColours, key) || FindIn(kHues, key) ||
         FindIn(kNumbers, key) || FindIn(kTexts, key);
}

// A stored 0 means the kind's default hue: highlightColorMurderer 0 shows as 34, while 50 shows as
// 50.
uint16_t ShownHue(const HueOption& option, const Settings& settings) {
  const uint16_t hue = settings.*option.field;
  return hue == 0 ? option.defaultHue : hue;
}

// Each 5-bit channel times 8 lies in 0..248, always two hex digits, so the text is 7 characters
// plus NUL and fits the buffer. For example 0x7FE0 gives #f8f800, and ParseColour's shift right by
// 3 restores the 5 bits.
std::string ColourText(uint16_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", ((colour >> 10) & 31) * 8,
                ((colour >> 5) & 31) * 8, (colour & 31) * 8);
  return text;
}

std::string RewriteOptions(std::string_view oldText, const Settings& settings) {
  const KeptLines kept = KeepUserLines(oldText);
  std::string out;
  // The user's lines come first, in their old order, so the option lines after the separator are
  // read last.
  for (std::string_view line : kept.lines) {
    out.append(line);
    out += "\r\n";
  }
  out.append(kOptionsSeparator);
  out += "\r\n";
  for (const OnOffOption& o : kOnOff) {
    const bool value = settings.*o.field;
    // With MouseThread at its default true, a line is written only if a kept Mouse line forces it.
    // PopupHelpEnabled is written as on or off every time.
    if (value != o.defaultValue || o.always || Forced(kept, o.key)) {
      AppendLine(out, o.key, value ? "on" : "off");
    }
  }
  for (const ColourOption& o : kColours) {
    if (settings.*o.field != o.defaultValue) AppendLine(out, o.key, ColourText(settings.*o.field));
  }
  for (const HueOption& o : kHues) {
    const uint16_t hue = settings.*o.field;
    // A hue of 0, or one equal to the default, is left out; either way it reads back as 0, which
    // shows the default hue. The leading '-' makes ParseColour keep the number as a hue: 200 is
    // written -200.
    if (hue != 0 && hue != o.defaultHue) AppendLine(out, o.key, "-" + std::to_string(hue));
  }
  for (const NumberOption& o : kNumbers) {
    if (settings.*o.field != o.defaultValue) {
      AppendLine(out, o.key, std::to_string(settings.*o.field));
    }
  }
  for (const TextOption& o : kTexts) {
    if (settings.*o.field != o.defaultValue) AppendLine(out, o.key, settings.*o.field);
  }
  return out;
}

}  // namespace kv::config
