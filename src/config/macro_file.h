#pragma once
// Macros: a key with Ctrl, Alt and Shift bound to up to ten actions, read from and
// written to "macros.txt". Keys are named by "keynames.txt", whose line i names scan
// code i.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::config {

enum class MacroAction : int {
  Null = 0,
  Say,
  Emote,
  Whisper,
  Yell,
  Walk,
  WarPeace,
  Paste,
  Open,
  Close,
  Minimize,
  Maximize,
  OpenDoor,
  UseSkill,
  LastSkill,
  CastSpell,
  LastSpell,
  LastObject,
  Bow,
  Salute,
  QuitGame,
  AllNames,
};
inline constexpr int kMacroActionCount = 22;
inline constexpr size_t kMaxMacroActions = 10;
inline constexpr size_t kMaxKeyNames = 89;

// The windows Open, Close, Minimize and Maximize name.
enum class MacroWindow : int {
  Configuration = 0,
  Paperdoll,
  Status,
  Journal,
  Skills,
  Spellbook,
  Chat,
  Backpack,
  Overview,
};

struct MacroStep {
  MacroAction type = MacroAction::Null;
  // Walk: the direction (0 NW .. 7 W, as named); the windows: MacroWindow.
  int number = 0;
  // Speech texts, and the skill or spell as named (resolved when the macro runs).
  std::string text;
  bool operator==(const MacroStep&) const = default;
};

struct Macro {
  uint32_t virtualKey = 0;
  int scanCode = 0;
  bool ctrl = false, alt = false, shift = false;
  std::vector<MacroStep> actions;
  bool operator==(const Macro&) const = default;
};

class KeyNames {
 public:
  // One name a line, at most kMaxKeyNames lines.
  void Parse(std::string_view text);
  std::optional<int> ScanCodeOf(std::string_view name) const;
  std::string_view NameOf(int scanCode) const;
  bool empty() const { return names_.empty(); }

 private:
  std::vector<std::string> names_;
};

// The virtual key of a keyboard scan code; 0 when it has none.
uint32_t VirtualKeyOfScanCode(int scanCode);

std::string_view MacroActionName(MacroAction type);
// "NW", "N", ... "W" for 0..7.
std::string_view WalkDirectionName(int direction);
std::string_view MacroWindowName(int window);

// Macros whose key is not in `keys` are skipped; so are unknown actions and lines.
std::vector<Macro> ParseMacros(std::string_view text, const KeyNames& keys);
// Reads back as the same macros when every key has a name in `keys`.
std::string WriteMacros(const std::vector<Macro>& macros, const KeyNames& keys);

// The position of the first macro bound to exactly that key and those modifiers.
std::optional<size_t> FindMacro(const std::vector<Macro>& macros, uint32_t virtualKey, bool ctrl,
                                bool alt, bool shift);

}  // namespace kv::config
