// Shop and trade messages in any order (sale containers worn on layers 26 and 27, their
// contents, prices, the shop opened by 0x24 with gump 0x30, sell lists, the shop closed
// or reset, trades opened, accepted and closed, objects deleted under them), mixed with
// presses, moves and ticks on the shop, bill and trade windows: no window may read an
// object the world has let go of, and the lists stay within their limits.
#include <array>
#include <cstddef>
#include <cstdint>

#include "item_windows_rig.h"

namespace {

constexpr std::array<uint8_t, 11> kIds = {0x1D, 0x24, 0x25, 0x2E, 0x3C, 0x78,
                                          0x74, 0x9E, 0x3B, 0x6F, 0x1A};

// The shop, bill and trade arts at their own sizes, so that pointer steps of 3 pixels
// reach their rows, arrows, signature line and boxes.
void AddShopAndTradeArt(kv::gumps::MemoryGumpArtSource& art) {
  using kv::fuzz::Block;
  using kv::fuzz::Solid;
  art.Put(0x870, Solid(258, 292));
  art.Put(0x871, Solid(250, 256));
  art.Put(5523, Block(14, 20));
  art.Put(0x866, Solid(316, 200));
  art.Put(0x52, Solid(112, 64));
  for (int box = 0x867; box <= 0x86A; ++box) art.Put(box, Solid(20, 20));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kv::fuzz::RunItemWindowsInput(kIds, AddShopAndTradeArt, data, size);
  return 0;
}
