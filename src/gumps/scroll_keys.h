#pragma once
// The keys that scroll a window of lines back through what it holds (the journal, chat):
// up and down a line, a page, or End back to the newest.
#include <cstdint>

#include "gumps/gump.h"

namespace kv::gumps {

// How many lines further back `code` scrolls (negative: forward); 0 for other keys.
inline int ScrollKeyStep(uint32_t code, int page, int scrollBack) {
  switch (code) {
    case kKeyUp:
      return 1;
    case kKeyDown:
      return -1;
    case kKeyPageUp:
      return page;
    case kKeyPageDown:
      return -page;
    case kKeyEnd:
      return -scrollBack;
    default:
      return 0;
  }
}

}  // namespace kv::gumps
