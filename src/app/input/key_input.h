#pragma once
// Keys and typed characters: war mode on Tab, the focused gump, the macros, the walking
// keys and Ctrl+Q, and the characters that go to the focused gump or the speech line.
#include <cstdint>
#include <string_view>

#include "app/input/seam_set.h"
#include "config/settings.h"

namespace kv::app::input {

// Windows virtual-key codes the input looks at.
namespace vk {
inline constexpr uint32_t kBack = 0x08;
inline constexpr uint32_t kTab = 0x09;
inline constexpr uint32_t kReturn = 0x0D;
inline constexpr uint32_t kEscape = 0x1B;
inline constexpr uint32_t kPageUp = 0x21;
inline constexpr uint32_t kDown = 0x28;
inline constexpr uint32_t kDelete = 0x2E;
inline constexpr uint32_t kF4 = 0x73;
}  // namespace vk

// Characters handed to a focused gump for its navigation keys: 0xE000 + the key code.
inline constexpr char16_t kGumpKeyBase = 0xE000;

class KeyInput {
 public:
  KeyInput(const config::Settings& settings, SeamSet& seams) : settings_(settings), seams_(seams) {}

  void KeyDown(uint32_t key, uint16_t mods, bool repeat);
  void KeyUp(uint32_t key);
  void Char(char16_t c);
  // Typed text (UTF-8); each UTF-16 unit becomes a character. Code points that stand
  // for walking keys are never taken from text.
  void Text(std::string_view utf8);

 private:
  void TabDown(bool repeat);
  void ConsoleKey(uint32_t key, uint16_t mods);
  void Escape();

  const config::Settings& settings_;
  SeamSet& seams_;
  bool tabEnteredWar_ = false;
};

}  // namespace kv::app::input
