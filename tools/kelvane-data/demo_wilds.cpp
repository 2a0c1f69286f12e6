// Outside the town: the cave under the plateau, the keep in the second region, the
// groves of big foliage, the rubble that the patch file hides, and the trees, bushes
// and flowers scattered over the grass.
#include <algorithm>

#include "demo_build.h"

namespace kv::demo {
namespace {

// Cave cells, in absolute coordinates (see the terrain's tunnel and chamber).
constexpr int kTunnelX0 = 1082, kTunnelX1 = 1084, kTunnelY0 = 1075, kTunnelY1 = 1093;
constexpr int kChamberX0 = 1074, kChamberX1 = 1092, kChamberY0 = 1064, kChamberY1 = 1074;

bool InCave(int x, int y) {
  bool tunnel = x >= kTunnelX0 && x <= kTunnelX1 && y >= kTunnelY0 && y <= kTunnelY1;
  bool chamber = x >= kChamberX0 && x <= kChamberX1 && y >= kChamberY0 && y <= kChamberY1;
  return tunnel || chamber;
}

bool InRange(uint16_t id, uint16_t first, int count) { return id >= first && id < first + count; }

bool Plantable(const DemoWorld& world, int x, int y) {
  if (world.Reserved(x, y)) return false;
  uint16_t land = world.Land(x, y).landId;
  return InRange(land, kLandGrassFirst, kLandVariants) ||
         InRange(land, kLandRockFirst, kLandVariants);
}

// One big plant of the foliage range table: piece i of range `first` stands at
// (x + i, y - i).
void PlaceRange(DemoWorld& world, int x, int y, uint16_t first, uint16_t last) {
  for (int i = 0; i <= last - first; ++i) {
    int z = world.Land(x + i, y - i).z;
    world.AddStatic(x + i, y - i, z, uint16_t(first + i));
    world.Reserve(x + i - 1, y - i - 1, x + i + 1, y - i + 1);
  }
}

void PlaceTree(DemoWorld& world, int x, int y, bool pine) {
  int z = world.Land(x, y).z;
  world.AddStatic(x, y, z, pine ? kStaticPineTrunk : kStaticTreeTrunk);
  world.AddStatic(x, y, z, pine ? kStaticPineLeaves : kStaticTreeLeaves);
  world.Reserve(x - 1, y - 1, x + 1, y + 1);
}

void ScatterOver(DemoWorld& world, Random& random, int x0, int y0, int x1, int y1,
                 int treesPerMille) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!Plantable(world, x, y)) continue;
      uint32_t roll = random.Below(1000);
      int z = world.Land(x, y).z;
      if (roll < uint32_t(treesPerMille)) {
        PlaceTree(world, x, y, random.Chance(400));
      } else if (roll < uint32_t(treesPerMille) + 10) {
        world.AddStatic(x, y, z, kStaticBush);
        world.Reserve(x, y, x, y);
      } else if (roll < uint32_t(treesPerMille) + 28) {
        world.AddStatic(x, y, z, kStaticFlowers);
      } else if (roll < uint32_t(treesPerMille) + 55) {
        world.AddStatic(x, y, z, kStaticGrassTuft);
      }
    }
  }
}

}  // namespace

void BuildCave(DemoWorld& world) {
  for (int y = kChamberY0 - 1; y <= kTunnelY1; ++y) {
    for (int x = kChamberX0 - 1; x <= kChamberX1 + 1; ++x) {
      if (InCave(x, y)) {
        world.AddStatic(x, y, 0, kStaticCaveFloor);
        continue;
      }
      bool touchesCave = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) touchesCave = touchesCave || InCave(x + dx, y + dy);
      }
      if (touchesCave) world.AddStatic(x, y, 0, kStaticCaveWall);
    }
  }
  world.AddStatic(1076, 1066, 0, kStaticStalagmite);
  world.AddStatic(1090, 1067, 0, kStaticStalagmite);
  world.AddStatic(1079, 1072, 0, kStaticStalagmite);
  world.AddStatic(1088, 1073, 0, kStaticStalagmite);
  world.AddStatic(1086, 1070, 0, kStaticRubble);
  world.AddStatic(1075, 1065, 0, kStaticWoodenChest);
  world.AddStatic(kCaveChamber.x, kChamberY0, 8, kStaticWallTorch);
}

void BuildKeep(DemoWorld& world, Random& random) {
  const int x0 = kKeepX0, y0 = kKeepY0, x1 = kKeepX0 + kKeepSize - 1, y1 = kKeepY0 + kKeepSize - 1;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      world.SetLand(x, y, uint16_t(kLandCobblesFirst + random.Below(kLandVariants)), 0);
    }
  }
  const Door gate{kKeepCentre.x - 1, y1 - 2, kStaticGateOpen};
  BuildWalls(world, x0 + 2, y0 + 2, x1 - 2, y1 - 2, 0, kStoneWalls, {&gate, 1}, false);
  // The tower north of the centre.
  const int tx0 = 5152, ty0 = 140, tx1 = 5159, ty1 = 147;
  const Door doors[] = {{5155, ty1, kStaticDoorOpenSouth}, {tx1, 143, kStaticDoorWest}};
  BuildWalls(world, tx0, ty0, tx1, ty1, 0, kStoneWalls, doors, true);
  BuildFloor(world, tx0 + 1, ty0 + 1, tx1 - 1, ty1 - 1, 0, kStaticStoneFloor);
  world.AddStatic(5155, ty1, 0, kStaticStoneFloor);
  world.AddStatic(5153, 141, 0, kStaticMetalChest);
  world.AddStatic(5158, 141, 0, kStaticBookcase);
  world.AddStatic(5153, 141, 8, kStaticWallTorch);
  BuildRoof(world, tx0, ty0, tx1, ty1, 20, kStaticRoofSlateFirst);
  world.AddStatic(5157, 148, 0, kStaticSignFirst);
  world.AddStatic(5156, 152, 0, kStaticLampPost);
  world.AddStatic(5164, 152, 0, kStaticLampPost);
  world.AddStatic(5160, 170, 0, kStaticLampPost);
  world.AddStatic(5158, 150, 0, kStaticSignPost);
  for (const Place& tree : {Place{5140, 175, 0}, Place{5178, 140, 0}, Place{5180, 178, 0}}) {
    PlaceTree(world, tree.x, tree.y, false);
  }
  world.AddStatic(5170, 165, 0, kStaticBush);
  world.AddStatic(5145, 160, 0, kStaticFlowers);
}

void BuildNature(DemoWorld& world, Random& random) {
  // Spots that stay clear: the house lot, the patched garden, the hidden rubble block.
  world.Reserve(1084, 1159, 1099, 1174);
  world.Reserve(kPatchedMapBlockX * 8, kPatchedMapBlockY * 8, kPatchedMapBlockX * 8 + 7,
                kPatchedMapBlockY * 8 + 7);
  const int hiddenX = kHiddenStaticsBlockX * 8, hiddenY = kHiddenStaticsBlockY * 8;
  world.Reserve(hiddenX, hiddenY, hiddenX + 7, hiddenY + 7);
  for (const Place& rock : {Place{1, 1, 0}, Place{3, 4, 0}, Place{6, 2, 0}, Place{4, 6, 0}}) {
    world.AddStatic(hiddenX + rock.x, hiddenY + rock.y, 0, kStaticRubble);
  }
  // A barrel that the statics patch keeps beside the notice board it adds.
  world.AddStatic(kNoticeBoard.x + 2, kNoticeBoard.y + 2, 0, kStaticBarrel);

  // Big foliage in the south-western wood: trunk ranges with their canopy ranges on the
  // same cells, and the hedge of the last range north of the garden.
  const struct {
    int x, y, trunk, canopy;
  } groves[] = {{1064, 1224, 0, 1}, {1084, 1232, 2, 3}, {1104, 1232, 4, 5}, {1124, 1232, 6, 7}};
  for (const auto& grove : groves) {
    PlaceRange(world, grove.x, grove.y, kFoliageRanges[grove.trunk][0],
               kFoliageRanges[grove.trunk][1]);
    PlaceRange(world, grove.x, grove.y, kFoliageRanges[grove.canopy][0],
               kFoliageRanges[grove.canopy][1]);
  }
  PlaceRange(world, 1110, 1184, kFoliageRanges[8][0], kFoliageRanges[8][1]);

  ScatterOver(world, random, AtX(30), AtY(160), AtX(95), AtY(225), 80);
  ScatterOver(world, random, AtX(0), AtY(0), AtX(kRegionSize - 1), AtY(kRegionSize - 1), 14);
}

}  // namespace kv::demo
