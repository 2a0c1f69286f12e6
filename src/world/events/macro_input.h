#pragma once
// What the window input asks of the macro table. The default runs nothing.
#include <cstdint>

namespace kv::world {

class MacroInput {
 public:
  virtual ~MacroInput() = default;
  // Runs the first macro bound to exactly this key and modifiers; false when none is.
  virtual bool RunMacroFor(uint32_t /*key*/, bool /*ctrl*/, bool /*alt*/, bool /*shift*/) {
    return false;
  }
};

}  // namespace kv::world
