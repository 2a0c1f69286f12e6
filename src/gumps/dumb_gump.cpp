/*
 * Builds a one-frame picture: copies as many pixels as fit, dropping any extra, then draws the
 * gump art over them when the context has that art.
 */
#include "gumps/dumb_gump.h"

#include <algorithm>

#include "gumps/bitmap_text.h"

namespace kv::gumps {

CDumbGump::CDumbGump(const GumpContext& context, int x0, int y0, int w, int h, int artIndex,
                     std::span<const uint16_t> pixels, int gumpArt)
    : CGump(x0, y0, w, h, 1), artIndex_(artIndex) {
  Bitmap& frame = frames.front();
  std::copy_n(pixels.begin(), std::min(pixels.size(), frame.pixels.size()), frame.pixels.begin());
  if (const Bitmap* art = context.Art(gumpArt)) BlitInto(frame, *art, 0, 0);
}

}  // namespace kv::gumps
