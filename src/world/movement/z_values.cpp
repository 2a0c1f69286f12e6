/*
 * Derives altitudes inside one land cell from its four corner altitudes: FoldChoice picks the
 * diagonal that sets the centre, and GetZVal uses that choice to give the centre, an edge point,
 * or a point half way between.
 */
#include "world/movement/z_values.h"

#include <cstdlib>

namespace kv::world::movement {

int FoldChoice(const Corners& c) { return std::abs(c[0] - c[2]) <= std::abs(c[1] - c[3]) ? 1 : 0; }

std::optional<int> GetZVal(const Corners& c, int fold, int mode, int direction) {
  if (direction < 0 || direction > 7) return std::nullopt;
  const int centre = fold == 0 ? (c[1] + c[3]) >> 1 : (c[0] + c[2]) >> 1;
  if (mode != int(ZPoint::HalfEdge) && mode != int(ZPoint::Edge)) return centre;
  int edge;
  // Even directions take the midpoint of two neighbouring corners and odd ones a single corner;
  // e.g. direction 2 with c[1] = 4 and c[2] = 7 gives (4 + 7) >> 1 = 5.
  switch (direction) {
    case 0:
      edge = (c[0] + c[1]) >> 1;
      break;
    case 1:
      edge = c[1];
      break;
    case 2:
      edge = (c[1] + c[2]) >> 1;
      break;
    case 3:
      edge = c[2];
      break;
    case 4:
      edge = (c[2] + c[3]) >> 1;
      break;
    case 5:
      edge = c[3];
      break;
    case 6:
      edge = (c[3] + c[0]) >> 1;
      break;
    default:
      edge = c[0];
      break;
  }
  if (mode == int(ZPoint::Edge)) return edge;
  return (edge + centre) >> 1;
}

}  // namespace kv::world::movement
