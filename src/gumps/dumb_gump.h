#pragma once
// A fixed picture that never takes the mouse: clicks reach whatever lies below it.
#include <cstdint>
#include <span>
#include <string_view>

#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CDumbGump : public CGump {
 public:
  // A picture of the given size, filled from `pixels` (5-5-5, row by row; empty or
  // short: the rest stays clear), with gump art `gumpArt` (or none, -1) drawn over it.
  // `artIndex` is kept for the caller.
  CDumbGump(const GumpContext& context, int x, int y, int width, int height, int artIndex,
            std::span<const uint16_t> pixels = {}, int gumpArt = -1);

  std::string_view name() const override { return "dumb gump"; }
  std::string_view kind() const override { return "CDumbGump"; }
  bool HitTest(int, int) const override { return false; }
  bool ClosesWithAll() const override { return false; }

  int artIndex() const { return artIndex_; }

 private:
  int artIndex_;
};

}  // namespace kv::gumps
