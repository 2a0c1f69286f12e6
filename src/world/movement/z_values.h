#pragma once
// Altitudes inside one land cell: the centre, the edges and the points between them,
// for land stretched over four corner altitudes.
#include <array>
#include <cstdint>
#include <optional>

namespace kv::world::movement {

// Corners in the order (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1).
using Corners = std::array<int8_t, 4>;

// Where GetZVal looks: the centre, half way to the edge, or the edge itself.
enum class ZPoint { Centre = 0, HalfEdge = 1, Edge = 2 };

// The fold of a stretched cell runs along corners 0-2 when they differ no more than
// 1-3; the centre is then the average of 0 and 2 (fold choice 1), else of 1 and 3
// (fold choice 0).
int FoldChoice(const Corners& c);

// The altitude at `mode` (0 centre, 1 half way to the edge, 2 edge) towards
// `direction` of a cell with corners `c`; `fold` picks the centre's corners. A mode
// outside 0..2 gives the centre; a direction outside 0..7 gives nothing.
std::optional<int> GetZVal(const Corners& c, int fold, int mode, int direction);

}  // namespace kv::world::movement
