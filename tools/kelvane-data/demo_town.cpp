// The town around the crossing of the two roads: a general store, a two-storey inn,
// a bank, a smithy, a fountain in the cobbled square, a market stall, lamps and signs,
// and the bridge that carries the main road over the river.
#include "demo_build.h"

namespace kv::demo {
namespace {

void BuildStore(DemoWorld& world) {
  const int x0 = 1124, y0 = 1141, x1 = 1131, y1 = 1148;
  Door door{kStoreDoor.x, kStoreDoor.y, kStaticDoorOpenSouth};
  // Walls and roof are built for 20-high stone walls, so the roof placed at z 20 sits on top of
  // them.
  BuildWalls(world, x0, y0, x1, y1, 0, kStoneWalls, {&door, 1}, true);
  BuildFloor(world, x0 + 1, y0 + 1, x1 - 1, y1 - 1, 0, kStaticWoodFloor);
  // BuildFloor covers only the interior and the door sits on the wall line, so the door cell needs
  // its own floor.
  world.AddStatic(door.x, door.y, 0, kStaticWoodFloor);
  // The counter runs three cells east from kStoreCounter.
  for (int x = kStoreCounter.x; x < kStoreCounter.x + 3; ++x) {
    world.AddStatic(x, kStoreCounter.y, 0, kStaticCounter);
  }
  world.AddStatic(1125, 1142, 0, kStaticCrate);
  world.AddStatic(1130, 1142, 0, kStaticWoodenBox);
  world.AddStatic(1125, 1147, 0, kStaticBasket);
  world.AddStatic(1130, 1147, 0, kStaticBarrel);
  world.AddStatic(1129, 1142, 0, kStaticBookcase);
  world.AddStatic(1125, 1145, 0, kStaticRug);
  BuildRoof(world, x0, y0, x1, y1, 20, kStaticRoofSlateFirst);
  world.AddStatic(1128, 1149, 0, kStaticSignFirst);
  // Reserving one cell beyond the walls keeps scattered decoration off the building and its door
  // step.
  world.Reserve(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
}

void BuildInn(DemoWorld& world) {
  const int x0 = 1154, y0 = 1139, x1 = 1163, y1 = 1148;
  const int stairsX = kInnStairsBottom.x;
  Door door{kInnDoor.x, kInnDoor.y, kStaticDoorOpenSouth};
  BuildWalls(world, x0, y0, x1, y1, 0, kPlasterWalls, {&door, 1}, true);
  BuildFloor(world, x0 + 1, y0 + 1, x1 - 1, y1 - 1, 0, kStaticWoodFloor);
  world.AddStatic(door.x, door.y, 0, kStaticWoodFloor);
  // Stairs rise north along the east wall in four steps of 5; the landing north of
  // them is part of the upper floor, and the stairwell above them stays open.
  for (int step = 0; step < 4; ++step) {
    // Step n sits n cells north of kInnStairsBottom at z 5n, so the four steps climb from 0 to 15,
    // below the upper floor at 20.
    world.AddStatic(stairsX, kInnStairsBottom.y - step, 5 * step, kStaticStairsNorth);
  }
  for (int y = y0 + 1; y < y1; ++y) {
    for (int x = x0 + 1; x < x1; ++x) {
      // The stairwell test excludes exactly the four step cells. The cell at kInnStairsBottom.y -
      // 4, north of the top step, gets upper floor and forms the landing.
      bool stairwell = x == stairsX && y > kInnStairsBottom.y - 4 && y <= kInnStairsBottom.y;
      if (!stairwell) world.AddStatic(x, y, 20, kStaticWoodFloor);
    }
  }
  // The upper walls repeat the outline at z 20 without doors, stacked on the ground-floor walls.
  BuildWalls(world, x0, y0, x1, y1, 20, kPlasterWalls, {}, true);
  // The roof goes at 40, above two storeys of 20-high walls.
  BuildRoof(world, x0, y0, x1, y1, 40, kStaticRoofThatchFirst);
  // Ground floor: the taproom.
  world.AddStatic(1156, 1141, 0, kStaticTable);
  world.AddStatic(1157, 1141, 0, kStaticChair);
  world.AddStatic(1156, 1144, 0, kStaticTable);
  world.AddStatic(1157, 1144, 0, kStaticChair);
  world.AddStatic(1159, 1141, 0, kStaticCounter);
  world.AddStatic(1160, 1141, 0, kStaticCounter);
  world.AddStatic(1159, 1144, 0, kStaticRug);
  world.AddStatic(1159, 1145, 0, kStaticRug);
  // This torch at z 8 and the one at 28 below hang on the ground-floor and upper-floor walls.
  world.AddStatic(1155, 1140, 8, kStaticWallTorch);
  // Upper floor: a bedroom.
  world.AddStatic(1156, 1141, 20, kStaticBed);
  world.AddStatic(1155, 1146, 20, kStaticBookcase);
  world.AddStatic(1157, 1146, 20, kStaticDresser);
  world.AddStatic(1159, 1146, 20, kStaticWoodenChest);
  world.AddStatic(1158, 1143, 20, kStaticRug);
  world.AddStatic(1155, 1143, 28, kStaticWallTorch);
  world.AddStatic(1159, 1149, 0, kStaticSignFirst + 1);
  world.AddStatic(1155, 1149, 0, kStaticFlowers);
  world.AddStatic(1162, 1149, 0, kStaticFlowers);
  world.Reserve(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
}

void BuildBank(DemoWorld& world) {
  const int x0 = 1124, y0 = 1156, x1 = 1133, y1 = 1164;
  Door door{kBankDoor.x, kBankDoor.y, kStaticDoorOpenNorth};
  // A second door, closed and using the west-facing graphic, sits in the east wall at y 1160.
  const Door doors[] = {door, {x1, 1160, kStaticDoorWest}};
  BuildWalls(world, x0, y0, x1, y1, 0, kStoneWalls, doors, true);
  BuildFloor(world, x0 + 1, y0 + 1, x1 - 1, y1 - 1, 0, kStaticStoneFloor);
  world.AddStatic(door.x, door.y, 0, kStaticStoneFloor);
  for (int x = 1126; x <= 1131; ++x) world.AddStatic(x, 1159, 0, kStaticCounter);
  world.AddStatic(kBankChest.x, kBankChest.y, 0, kStaticMetalChest);
  world.AddStatic(kBankChest.x + 1, kBankChest.y, 0, kStaticWoodenChest);
  world.AddStatic(1132, 1163, 0, kStaticCrate);
  BuildRoof(world, x0, y0, x1, y1, 20, kStaticRoofSlateFirst);
  world.AddStatic(1129, 1155, 0, kStaticSignFirst + 2);
  world.Reserve(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
}

void BuildSmithy(DemoWorld& world) {
  const int x0 = 1152, y0 = 1157, x1 = 1159, y1 = 1164;
  Door door{kSmithyDoor.x, kSmithyDoor.y, kStaticDoorOpenNorth};
  // The smithy is built without windows.
  BuildWalls(world, x0, y0, x1, y1, 0, kStoneWalls, {&door, 1}, false);
  BuildFloor(world, x0 + 1, y0 + 1, x1 - 1, y1 - 1, 0, kStaticStoneFloor);
  world.AddStatic(door.x, door.y, 0, kStaticStoneFloor);
  world.AddStatic(1157, 1162, 0, kStaticForge);
  world.AddStatic(1155, 1161, 0, kStaticAnvil);
  world.AddStatic(1153, 1163, 0, kStaticLogPile);
  world.AddStatic(1158, 1158, 0, kStaticBarrel);
  BuildRoof(world, x0, y0, x1, y1, 20, kStaticRoofThatchFirst);
  world.AddStatic(1156, 1156, 0, kStaticSignFirst + 3);
  world.Reserve(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
}

void BuildSquare(DemoWorld& world) {
  // The fountain: an animated spout in a ring of static water, eight pieces of which
  // each show their own side of the pool.
  world.AddStatic(kFountain.x, kFountain.y, 0, kStaticFountain);
  // Pieces are numbered in row order from the north-west, skipping the spout. NW gets
  // kStaticWaterFirst + 1, N + 2, NE + 3, W + 4, E + 5, SW + 6, S + 7 and SE + 8.
  uint16_t piece = kStaticWaterFirst + 1;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      world.AddStatic(kFountain.x + dx, kFountain.y + dy, 0, piece++);
    }
  }
  // A market stall under an awning.
  world.AddStatic(1137, 1145, 0, kStaticTable);
  world.AddStatic(1138, 1145, 0, kStaticTable);
  // The baskets at z 6 rest on the 6-high tables, and the awning at z 14 covers the whole stall.
  world.AddStatic(1137, 1145, 6, kStaticBasket);
  world.AddStatic(1138, 1145, 6, kStaticBasket);
  for (int x = 1137; x <= 1138; ++x) {
    for (int y = 1144; y <= 1145; ++y) world.AddStatic(x, y, 14, kStaticAwning);
  }
  world.AddStatic(1146, 1158, 0, kStaticPuddle);
  world.AddStatic(1146, 1150, 0, kStaticSignPost);
  world.AddStatic(1142, 1123, 0, kStaticSignPost);
  world.AddStatic(1172, 1150, 0, kStaticSignPost);
}

void BuildLamps(DemoWorld& world) {
  const Place lamps[] = {{1141, 1149, 0}, {1147, 1149, 0}, {1141, 1155, 0}, {1147, 1155, 0},
                         {1123, 1149, 0}, {1164, 1149, 0}, {1100, 1150, 0}, {1190, 1150, 0}};
  for (const Place& lamp : lamps) {
    world.AddStatic(lamp.x, lamp.y, 0, kStaticLampPost);
    // Each lamp reserves only its own cell.
    world.Reserve(lamp.x, lamp.y, lamp.x, lamp.y);
  }
}

}  // namespace

void BuildTown(DemoWorld& world) {
  BuildStore(world);
  BuildInn(world);
  BuildBank(world);
  BuildSmithy(world);
  BuildSquare(world);
  BuildLamps(world);
  // No trees in the town, on the spots the demo server fills, or at the notice board.
  world.Reserve(1116, 1120, 1170, 1170);
  // Keeps a 3x3 block around the notice board's cell clear.
  world.Reserve(kNoticeBoard.x - 1, kNoticeBoard.y - 1, kNoticeBoard.x + 1, kNoticeBoard.y + 1);
}

void BuildBridge(DemoWorld& world) {
  // The bridge spans the three rows of the main road, kRoadY0 to kRoadY0 + 2.
  const int y0 = kRoadY0, y1 = kRoadY0 + 2;
  for (int y = y0; y <= y1; ++y) {
    // Ground-level ramps two cells either side of the centre lead up to the three-cell deck at
    // kBridgeCentre.z. The ramp tiles are 10 high and carry the bridge flag.
    world.AddStatic(kBridgeCentre.x - 2, y, 0, kStaticBridgeRampEast);
    for (int x = kBridgeCentre.x - 1; x <= kBridgeCentre.x + 1; ++x)
      world.AddStatic(x, y, kBridgeCentre.z, kStaticBridgeDeck);
    world.AddStatic(kBridgeCentre.x + 2, y, 0, kStaticBridgeRampWest);
  }
  // Rails line only the deck, one row north and one row south of the road, at deck height.
  for (int x = kBridgeCentre.x - 1; x <= kBridgeCentre.x + 1; ++x) {
    world.AddStatic(x, y0 - 1, kBridgeCentre.z, kStaticBridgeRail);
    world.AddStatic(x, y1 + 1, kBridgeCentre.z, kStaticBridgeRail);
  }
}

}  // namespace kv::demo
