/*
 * Draws building shells from statics. BuildWalls traces the outline of a rectangle, swapping in
 * windows and doors. BuildFloor covers every cell of a rectangle. BuildRoof covers a rectangle
 * with one of four roof pieces chosen by edge.
 */
#include "demo_build.h"

namespace kv::demo {

void BuildWalls(DemoWorld& world, int x0, int y0, int x1, int y1, int z, const WallSet& walls,
                std::span<const Door> doors, bool windows) {
  auto place = [&](int x, int y, uint16_t wall) {
    for (const Door& door : doors) {
      // Each door whose cell matches overrides the wall piece, including a window piece. If two
      // doors share a cell, the later one in the span wins.
      if (door.x == x && door.y == y) wall = door.graphic;
    }
    world.AddStatic(x, y, z, wall);
  };
  for (int x = x0; x <= x1; ++x) {
    bool corner = x == x0 || x == x1;
    // Windows fall every third cell from the corner; with x0 = 1124 they sit at 1126 and 1129.
    bool window = windows && !corner && (x - x0) % 3 == 2;
    uint16_t wall = corner ? walls.corner : window ? walls.windowX : walls.alongX;
    place(x, y0, wall);
    place(x, y1, wall);
  }
  // Runs from y0 + 1 and stops before y1 because the north and south rows already placed both
  // ends.
  for (int y = y0 + 1; y < y1; ++y) {
    bool window = windows && (y - y0) % 3 == 2;
    uint16_t wall = window ? walls.windowY : walls.alongY;
    place(x0, y, wall);
    place(x1, y, wall);
  }
}

void BuildFloor(DemoWorld& world, int x0, int y0, int x1, int y1, int z, uint16_t graphic) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) world.AddStatic(x, y, z, graphic);
  }
}

void BuildRoof(DemoWorld& world, int x0, int y0, int x1, int y1, int z, uint16_t firstRoof) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      bool northSouth = y == y0 || y == y1;
      bool westEast = x == x0 || x == x1;
      // Corners get firstRoof + 3, north and south edges + 1, west and east edges + 2, and the
      // interior + 0.
      int variant = northSouth && westEast ? 3 : northSouth ? 1 : westEast ? 2 : 0;
      world.AddStatic(x, y, z, uint16_t(firstRoof + variant));
    }
  }
}

}  // namespace kv::demo
