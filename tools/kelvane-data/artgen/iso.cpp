/*
 * Trims generated static pictures: an empty picture becomes a 2 by 1 canvas with one grey pixel,
 * otherwise the top rows above the drawing and equal side margins are cut.
 */
#include "iso.h"

namespace kv::artgen {

Canvas TrimStatic(const Canvas& art) {
  Box b = art.Bounds();
  if (b.Empty()) {
    Canvas dot(2, 1);
    dot.Set(0, 0, Grey(1));
    return dot;
  }
  // The narrower margin is cut on both sides; e.g. width 48 with a left margin of 10 and a right
  // margin of 8 cuts 8 each side, keeping the centre.
  int side = std::min(b.left, art.Width() - b.right);
  return art.Crop(Box{side, b.top, art.Width() - side, art.Height()});
}

}  // namespace kv::artgen
