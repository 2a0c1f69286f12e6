#pragma once
// The steps that build the demo world, in the order the generator runs them: the
// ground first, then what stands on it, then decoration in the cells left free.
#include <cstdint>
#include <span>

#include "demo_ids.h"
#include "demo_world.h"

namespace kv::demo {

// Absolute cell of a cell of the surface demo region.
constexpr int AtX(int localX) { return kRegionX0 + localX; }
constexpr int AtY(int localY) { return kRegionY0 + localY; }

void BuildTerrain(DemoWorld& world, Random& random);
void BuildTown(DemoWorld& world);
void BuildBridge(DemoWorld& world);
void BuildCave(DemoWorld& world);
void BuildKeep(DemoWorld& world, Random& random);
void BuildNature(DemoWorld& world, Random& random);

// Shared shapes of buildings.
struct WallSet {
  uint16_t corner;
  uint16_t alongX;
  uint16_t alongY;
  uint16_t windowX;
  uint16_t windowY;
};
inline constexpr WallSet kStoneWalls{kStaticStoneWallCorner, kStaticStoneWallX, kStaticStoneWallY,
                                     kStaticStoneWindowX, kStaticStoneWindowY};
inline constexpr WallSet kPlasterWalls{kStaticPlasterWallCorner, kStaticPlasterWallX,
                                       kStaticPlasterWallY, kStaticPlasterWindowX,
                                       kStaticPlasterWindowY};

struct Door {
  int x;
  int y;
  uint16_t graphic;
};

// Walls on the rectangle's edge (corners inclusive), every third cell a window when
// asked; a door cell gets its door instead of a wall.
void BuildWalls(DemoWorld& world, int x0, int y0, int x1, int y1, int z, const WallSet& walls,
                std::span<const Door> doors, bool windows);
void BuildFloor(DemoWorld& world, int x0, int y0, int x1, int y1, int z, uint16_t graphic);
// Roof tiles over the rectangle: variant 0 inside, 1 on the north and south eaves, 2 on
// the west and east eaves, 3 on the corners.
void BuildRoof(DemoWorld& world, int x0, int y0, int x1, int y1, int z, uint16_t firstRoof);

}  // namespace kv::demo
