#pragma once
// The key a character is typed with on a US keyboard, so scripted typing produces the key
// presses a window reports around each typed character.
#include <cstdint>
#include <optional>

namespace kv::app {

struct TypedKey {
  uint32_t key = 0;  // virtual-key code
  bool shift = false;
};

// Nothing for characters without a key of their own (they arrive as text alone, as from
// an input method).
std::optional<TypedKey> KeyForCharacter(uint32_t code);

}  // namespace kv::app
