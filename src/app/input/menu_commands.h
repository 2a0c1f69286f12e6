#pragma once
// The main window's menu commands and the keys that give them.
#include <cstdint>
#include <optional>

namespace kv::app::input {

enum MenuCommand : int {
  kCmdExit = 40001,
  kCmdOptions = 40004,
  kCmdFullScreen = 40043,
  kCmdToggleMusic = 40073,
  kCmdToggleSound = 40074,
  kCmdFullScreenSwitch = 40089,
  kCmdWarMode = 40115,
  kCmdSpellbook = 40116,
  kCmdRadar = 40120,
  kCmdObscenityFilter = 40124,
  kCmdOptionsToo = 40125,
  kCmdHelp = 40140,
  kCmdFootsteps = 40143,
  // Keys of this client's own: the player's status sheet and the skills window.
  kCmdStatus = 40200,
  kCmdSkills = 40201,
};

inline constexpr int kOptionsGump = 5000;
inline constexpr int kRadarGump = 5010;
inline constexpr int kStatusGump = 8;
inline constexpr int kSkillsGump = 5020;
inline constexpr uint8_t kSpellbookCommandType = 0x43;

struct Accelerator {
  uint32_t key;   // virtual-key code
  uint16_t mods;  // platform::KeyMod bits, matched exactly
  int command;
};

// The command a key with exactly these modifiers gives, if any.
std::optional<int> AcceleratorCommand(uint32_t key, uint16_t mods);

}  // namespace kv::app::input
