#pragma once
// The tables of the item windows: which container gump an item graphic opens, where
// items may lie in each container gump, and the sounds a container makes.
#include <cstdint>

#include "common/rect.h"

namespace kv::gumps {

// The container gump of an item graphic; 9 for a graphic not listed.
uint16_t ContainerGumpOf(uint16_t graphic);
// The item area of a container gump (right and bottom as the table gives them); a gump
// not listed has 0, 0, 200, 200.
Rect ItemAreaOf(int gump);

struct ContainerSounds {
  uint16_t open = 0;  // 0: none
  uint16_t close = 0;
};
ContainerSounds ContainerSoundsOf(int gump);

}  // namespace kv::gumps
