/*
 * Maps a key plus modifiers to a menu command through a fixed table. Lookup scans the table and
 * returns the first exact match.
 */
#include <array>

#include "app/input/menu_commands.h"
#include "platform/events.h"

namespace kv::app::input {

namespace {

using platform::kModAlt;
using platform::kModCtrl;
using platform::kModShift;
constexpr uint16_t kCtrlShift = kModCtrl | kModShift;

// The same key can carry different commands under different modifiers. For example, 'O' with Alt
// is Options, while with Ctrl+Shift it is the obscenity filter, and 0x0D (Return) likewise splits
// in two.
constexpr std::array<Accelerator, 15> kAccelerators{{
    {'X', kModAlt, kCmdExit},
    {'O', kModAlt, kCmdOptions},
    {'C', kCtrlShift, kCmdOptionsToo},
    {0x0D, kModAlt, kCmdFullScreenSwitch},
    {0x0D, kCtrlShift, kCmdFullScreen},
    {'M', kCtrlShift, kCmdToggleMusic},
    {'S', kCtrlShift, kCmdToggleSound},
    {'W', kModAlt, kCmdWarMode},
    {'B', kModAlt, kCmdSpellbook},
    {'R', kModAlt, kCmdRadar},
    {'O', kCtrlShift, kCmdObscenityFilter},
    {'H', kCtrlShift, kCmdHelp},
    {'F', kCtrlShift, kCmdFootsteps},
    {'S', kModAlt, kCmdStatus},
    {'K', kModAlt, kCmdSkills},
}};

}  // namespace

std::optional<int> AcceleratorCommand(uint32_t key, uint16_t mods) {
  // Only Alt, Ctrl and Shift are compared, and they must match exactly. Alt+Shift+X finds nothing,
  // because the Exit entry wants Alt alone.
  uint16_t wanted = mods & (kModAlt | kModCtrl | kModShift);
  for (const Accelerator& a : kAccelerators) {
    if (a.key == key && a.mods == wanted) return a.command;
  }
  return std::nullopt;
}

}  // namespace kv::app::input
