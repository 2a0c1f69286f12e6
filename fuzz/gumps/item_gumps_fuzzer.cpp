// Container, equipment and paperdoll messages in any order, mixed with presses, moves
// and lifts on the item windows they open (spellbooks too): no window may read an object
// the world has let go of.
#include <array>
#include <cstddef>
#include <cstdint>

#include "item_windows_rig.h"

namespace {

constexpr std::array<uint8_t, 10> kIds = {0x1A, 0x1D, 0x24, 0x25, 0x27,
                                          0x29, 0x2E, 0x3C, 0x11, 0x78};

// The spellbook at its own size, so that pointer steps of 3 pixels reach its rows and
// corners.
void AddSpellbookArt(kv::gumps::MemoryGumpArtSource& art) {
  using kv::fuzz::Block;
  art.Put(0x8AC, Block(385, 228));
  art.Put(0x8BA, Block(44, 38));
  art.Put(0x8BB, Block(24, 24));
  art.Put(0x8BC, Block(24, 24));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kv::fuzz::RunItemWindowsInput(kIds, AddSpellbookArt, data, size);
  return 0;
}
