#pragma once
// Controls hand right clicks to the gump they sit in, so a right click anywhere on a
// window reaches the window (most windows close on it).
#include "gumps/gump.h"

namespace kv::gumps {

inline void ForwardRightDown(CGump& control, int x, int y) {
  if (CGump* parent = control.parent()) parent->OnRightDown(x + control.x, y + control.y);
}

inline void ForwardRightUp(CGump& control, int x, int y) {
  if (CGump* parent = control.parent()) parent->OnRightUp(x + control.x, y + control.y);
}

}  // namespace kv::gumps
