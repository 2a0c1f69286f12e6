/*
 * Reads and writes the macro file and resolves key presses to macros. A macro is a key line naming
 * a key and three modifier numbers, followed by action lines and closed by a line starting with
 * "#". Key names come from a separate KeyNames list in which a name's line index is its scan code;
 * that scan code is turned into a virtual key through a fixed table, and FindMacro later matches
 * presses by virtual key and modifiers. Parsing drops what it cannot read line by line instead of
 * failing the file.
 */
#include "config/macro_file.h"

#include <charconv>

#include "config/config_lines.h"

namespace kv::config {
namespace {

// Each name's index is its MacroAction value, used both to parse and to write, so the order must
// follow the enumeration.
constexpr std::array<std::string_view, kMacroActionCount> kActionNames = {
    "NULL",      "Say",      "Emote",     "Whisper",   "Yell",      "Walk",
    "War/Peace", "Paste",    "Open",      "Close",     "Minimize",  "Maximize",
    "OpenDoor",  "UseSkill", "LastSkill", "CastSpell", "LastSpell", "LastObject",
    "Bow",       "Salute",   "QuitGame",  "AllNames"};
// The index is the direction number stored in a Walk step.
constexpr std::array<std::string_view, 8> kDirections = {"NW", "N", "NE", "E",
                                                         "SE", "S", "SW", "W"};
constexpr std::array<std::string_view, 9> kWindows = {"Configuration", "Paperdoll", "Status",
                                                      "Journal",       "Skills",    "Spellbook",
                                                      "Chat",          "Backpack",  "Overview"};

// Set 1 scan codes 0..88 to virtual keys; the keypad's codes give the navigation keys.
constexpr std::array<uint8_t, kMaxKeyNames> kScanToVirtualKey = {
    0x00, 0x1B, '1',  '2',  '3',  '4',  '5',  '6',  '7',  '8',  '9',  '0',  0xBD, 0xBB, 0x08,
    0x09, 'Q',  'W',  'E',  'R',  'T',  'Y',  'U',  'I',  'O',  'P',  0xDB, 0xDD, 0x0D, 0x11,
    'A',  'S',  'D',  'F',  'G',  'H',  'J',  'K',  'L',  0xBA, 0xDE, 0xC0, 0x10, 0xDC, 'Z',
    'X',  'C',  'V',  'B',  'N',  'M',  0xBC, 0xBE, 0xBF, 0x10, 0x6A, 0x12, 0x20, 0x14, 0x70,
    0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x90, 0x91, 0x24, 0x26, 0x21, 0x6D,
    0x25, 0x0C, 0x27, 0x6B, 0x23, 0x28, 0x22, 0x2D, 0x2E, 0x2C, 0x00, 0xE2, 0x7A, 0x7B};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

template <size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) return int(i);
  }
  return std::nullopt;
}

// The whole word must be a decimal number; from_chars accepts a leading minus but not a plus, so
// "+1" is refused.
std::optional<long> Number(std::string_view word) {
  long value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// "<name> <ctrl> <alt> <shift>": the last three words are numbers, the name is the rest.
std::optional<Macro> ParseKeyLine(std::string_view line, const KeyNames& keys) {
  std::array<long, 3> flags{};
  line = Trim(line);
  // Words are peeled from the right, filling shift, then alt, then ctrl, so the key name may
  // contain blanks: "Num Lock 1 0 1" gives the name "Num Lock" with ctrl and shift set.
  for (size_t i = flags.size(); i-- > 0;) {
    const size_t blank = line.find_last_of(" \t");
    if (blank == std::string_view::npos) return std::nullopt;
    auto value = Number(line.substr(blank + 1));
    if (!value) return std::nullopt;
    flags[i] = *value;
    line = Trim(line.substr(0, blank));
  }
  auto scanCode = keys.ScanCodeOf(line);
  if (!scanCode) return std::nullopt;
  Macro macro;
  macro.scanCode = *scanCode;
  macro.virtualKey = VirtualKeyOfScanCode(*scanCode);
  // Any nonzero number counts as held, so 2 works like 1.
  macro.ctrl = flags[0] != 0;
  macro.alt = flags[1] != 0;
  macro.shift = flags[2] != 0;
  return macro;
}

std::optional<MacroStep> ParseAction(std::string_view line) {
  // The action name ends at the first blank and is matched with exact case; the rest, untrimmed,
  // is the parameter, so "Say  hi" keeps a leading blank in its text.
  const size_t blank = line.find(' ');
  const std::string_view name = line.substr(0, blank);
  const std::string_view parameter =
      blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
  auto type = IndexOf(kActionNames, name);
  if (!type) return std::nullopt;
  MacroStep step;
  step.type = MacroAction(*type);
  switch (step.type) {
    case MacroAction::Say:
    case MacroAction::Emote:
    case MacroAction::Whisper:
    case MacroAction::Yell:
    case MacroAction::UseSkill:
    case MacroAction::CastSpell:
      step.text = std::string(parameter);
      break;
    case MacroAction::Walk: {
      auto direction = IndexOf(kDirections, Trim(parameter));
      // A direction or window that is not in its list drops the whole step, not just the
      // parameter.
      if (!direction) return std::nullopt;
      step.number = *direction;
      break;
    }
    case MacroAction::Open:
    case MacroAction::Close:
    case MacroAction::Minimize:
    case MacroAction::Maximize: {
      auto window = IndexOf(kWindows, Trim(parameter));
      if (!window) return std::nullopt;
      step.number = *window;
      break;
    }
    // The other actions take no parameter; anything after their name is discarded.
    default:
      break;
  }
  return step;
}

}  // namespace

void KeyNames::Parse(std::string_view text) {
  names_.clear();
  for (const LineSpan& span : SplitLines(text)) {
    // Names past kMaxKeyNames are not read; empty lines still occupy their index, so later names
    // keep their scan codes.
    if (names_.size() == kMaxKeyNames) break;
    names_.emplace_back(text.substr(span.begin, span.length()));
  }
  // A last empty line is only the file's final line end.
  if (!names_.empty() && names_.back().empty()) names_.pop_back();
}

std::optional<int> KeyNames::ScanCodeOf(std::string_view name) const {
  // An empty name never matches, so empty lines in the key names cannot be used by a macro.
  if (name.empty()) return std::nullopt;
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return int(i);
  }
  return std::nullopt;
}

std::string_view KeyNames::NameOf(int scanCode) const {
  return scanCode >= 0 && size_t(scanCode) < names_.size() ? names_[size_t(scanCode)]
                                                           : std::string_view();
}

uint32_t VirtualKeyOfScanCode(int scanCode) {
  return scanCode >= 0 && size_t(scanCode) < kScanToVirtualKey.size()
             ? kScanToVirtualKey[size_t(scanCode)]
             : 0;
}

std::string_view MacroActionName(MacroAction type) {
  const auto i = size_t(type);
  return i < kActionNames.size() ? kActionNames[i] : kActionNames[0];
}

// Masking maps any number into the eight directions, so 9 is written as "N".
std::string_view WalkDirectionName(int direction) { return kDirections[size_t(direction) & 7]; }

std::string_view MacroWindowName(int window) {
  return window >= 0 && size_t(window) < kWindows.size() ? kWindows[size_t(window)]
                                                         : std::string_view();
}

std::vector<Macro> ParseMacros(std::string_view text, const KeyNames& keys) {
  std::vector<Macro> macros;
  std::optional<Macro> current;
  bool inMacro = false;
  for (const LineSpan& span : SplitLines(text)) {
    const std::string_view line = text.substr(span.begin, span.length());
    if (!inMacro) {
      // Outside a macro, blank lines and lines starting with "#" are skipped; any other line opens
      // a macro.
      if (Trim(line).empty() || line.front() == '#') continue;
      current = ParseKeyLine(line, keys);
      // This is set even when the key line failed to parse, so that macro's action lines are
      // consumed and discarded up to the next "#" line instead of being read as key lines.
      inMacro = true;
      continue;
    }
    // Only a "#" in the very first column closes a macro; the line is not trimmed here.
    if (!line.empty() && line.front() == '#') {
      if (current) macros.push_back(std::move(*current));
      current.reset();
      inMacro = false;
      continue;
    }
    // Actions past kMaxMacroActions, and lines that are not a known action, empty ones included,
    // are dropped silently.
    if (!current || current->actions.size() == kMaxMacroActions) continue;
    if (auto step = ParseAction(line)) current->actions.push_back(std::move(*step));
  }
  // A last macro without its "#" line still counts.
  if (current) macros.push_back(std::move(*current));
  return macros;
}

std::string WriteMacros(const std::vector<Macro>& macros, const KeyNames& keys) {
  std::string out;
  for (const Macro& macro : macros) {
    out += std::string(keys.NameOf(macro.scanCode)) + ' ' + (macro.ctrl ? '1' : '0') + ' ' +
           (macro.alt ? '1' : '0') + ' ' + (macro.shift ? '1' : '0') + '\n';
    for (const MacroStep& step : macro.actions) {
      out += MacroActionName(step.type);
      switch (step.type) {
        case MacroAction::Say:
        case MacroAction::Emote:
        case MacroAction::Whisper:
        case MacroAction::Yell:
        case MacroAction::UseSkill:
        case MacroAction::CastSpell:
          out += ' ' + step.text;
          break;
        case MacroAction::Walk:
          out += ' ' + std::string(WalkDirectionName(step.number));
          break;
        case MacroAction::Open:
        case MacroAction::Close:
        case MacroAction::Minimize:
        case MacroAction::Maximize:
          out += ' ' + std::string(MacroWindowName(step.number));
          break;
        default:
          break;
      }
      out += '\n';
    }
    // Every block is closed by a "#" line, which ParseMacros reads as the macro's end.
    out += "########\n";
  }
  return out;
}

std::optional<size_t> FindMacro(const std::vector<Macro>& macros, uint32_t virtualKey, bool ctrl,
                                bool alt, bool shift) {
  for (size_t i = 0; i < macros.size(); ++i) {
    const Macro& m = macros[i];
    // The first macro in vector order that matches wins; a virtual key of 0, from an out-of-range
    // scan code or a table entry of 0, never matches.
    if (m.virtualKey != 0 && m.virtualKey == virtualKey && m.ctrl == ctrl && m.alt == alt &&
        m.shift == shift) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace kv::config
