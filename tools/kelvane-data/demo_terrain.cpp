// The ground of the surface demo region: an island in a sea band, a river with a
// bridge crossing, dirt roads and a cobbled square, a rock plateau with a cliff and a
// cave under it, and rolling hills. Heights are fixed; only the choice among the
// variants of a land tile follows the seed.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "demo_build.h"

namespace kv::demo {
namespace {

enum class Ground { Sea, Sand, Grass, Dirt, Cobbles, Rock, Cliff, River, CaveMouth, Darkness };

struct Cell {
  Ground ground;
  int z;
};

constexpr double kPi = 3.14159265358979323846;

// Plateau core (local cells) and its ramps on the north, west and east sides.
constexpr int kPlateauX0 = 30, kPlateauX1 = 90, kPlateauY0 = 30, kPlateauY1 = 68;
constexpr int kCliffRow = 69;
constexpr int kPlateauZ = 40;
constexpr int kRampCells = 6;
// The cave: a tunnel from the cliff face north into a chamber.
constexpr int kTunnelX0 = 58, kTunnelX1 = 60, kTunnelY0 = 51, kTunnelY1 = kCliffRow;
constexpr int kChamberX0 = 50, kChamberX1 = 68, kChamberY0 = 40, kChamberY1 = 50;
// Hills east of the river.
constexpr int kHillsX0 = 172, kHillsX1 = 226, kHillsY0 = 30, kHillsY1 = 100;
// The river meanders, but runs straight (x 150..152) for a few cells either side of the
// main road so that the bridge spans it.
constexpr int kRiverX = 151;
constexpr int kBridgeY = 128;

bool Inside(int lx, int ly, int x0, int y0, int x1, int y1) {
  return lx >= x0 && lx <= x1 && ly >= y0 && ly <= y1;
}

int CoastWidth(int lx, int ly) {
  return kSeaBand + int(std::lround(2.0 * std::sin(lx * 0.21) + 2.0 * std::cos(ly * 0.17)));
}

// Height of the plateau with its ramps, or -1 outside it.
int PlateauZ(int lx, int ly) {
  if (ly > kPlateauY1) return -1;
  int dx = std::max({kPlateauX0 - lx, lx - kPlateauX1, 0});
  int dy = std::max(kPlateauY0 - ly, 0);
  int distance = std::max(dx, dy);
  if (distance > kRampCells) return -1;
  return kPlateauZ - distance * kPlateauZ / (kRampCells + 1);
}

int HillZ(int lx, int ly) {
  double wx = std::sin(kPi * (lx - kHillsX0) / (kHillsX1 - kHillsX0));
  double wy = std::sin(kPi * (ly - kHillsY0) / (kHillsY1 - kHillsY0));
  double shape = 0.75 + 0.25 * std::sin(lx * 0.35) * std::cos(ly * 0.28);
  return int(std::lround(24.0 * wx * wy * shape));
}

int RiverCentre(int ly) {
  int d = ly - kBridgeY;
  if (std::abs(d) <= 3) return kRiverX;
  return kRiverX + int(std::lround(6.0 * std::sin(d / 16.0)));
}

bool IsRoad(int lx, int ly) {
  bool mainRoad = ly >= kRoadY0 - kRegionY0 && ly <= kRoadY0 - kRegionY0 + 2;
  int townRoadX = kTownRoadX0 - kRegionX0;
  bool townRoad = lx >= townRoadX && lx <= townRoadX + 2 && ly >= 60 && ly <= 200;
  bool caveRoadNorth = lx >= kTunnelX0 && lx <= kTunnelX1 && ly > kCliffRow && ly <= 101;
  bool caveRoadEast = ly >= 100 && ly <= 101 && lx >= kTunnelX0 && lx <= townRoadX;
  return mainRoad || townRoad || caveRoadNorth || caveRoadEast;
}

Cell GroundAt(int lx, int ly) {
  int coast = CoastWidth(lx, ly);
  int edge = std::min({lx, ly, kRegionSize - 1 - lx, kRegionSize - 1 - ly});
  if (edge < coast) return {Ground::Sea, -5};
  if (std::abs(lx - RiverCentre(ly)) <= 1) return {Ground::River, -5};
  if (Inside(lx, ly, kTunnelX0, kTunnelY0, kTunnelX1, kTunnelY1)) {
    return {Ground::CaveMouth, kPlateauZ};
  }
  if (Inside(lx, ly, kChamberX0, kChamberY0, kChamberX1, kChamberY1)) {
    return {Ground::Darkness, kPlateauZ};
  }
  if (ly == kCliffRow && lx >= kPlateauX0 && lx <= kPlateauX1) return {Ground::Cliff, kPlateauZ};
  int plateau = PlateauZ(lx, ly);
  if (plateau >= 0) return {Ground::Rock, plateau};
  if (Inside(lx, ly, kHillsX0, kHillsY0, kHillsX1, kHillsY1)) {
    int z = HillZ(lx, ly);
    return {z >= 18 ? Ground::Rock : Ground::Grass, z};
  }
  int bumpX = kEqualCornersSloped.x - kRegionX0, bumpY = kEqualCornersSloped.y - kRegionY0;
  if (Inside(lx, ly, bumpX, bumpY, bumpX + 1, bumpY + 1)) {
    return {Ground::Grass, kEqualCornersSloped.z};
  }
  if (Inside(lx, ly, 112, 119, 127, 135)) return {Ground::Cobbles, 0};
  if (IsRoad(lx, ly)) return {Ground::Dirt, 0};
  if (edge < coast + 5) return {Ground::Sand, 0};
  return {Ground::Grass, 0};
}

uint16_t LandIdOf(Ground ground, Random& random) {
  uint16_t variant = uint16_t(random.Below(kLandVariants));
  switch (ground) {
    case Ground::Sea:
    case Ground::River:
      return uint16_t(kLandWaterFirst + variant);
    case Ground::Sand:
      return uint16_t(kLandSandFirst + variant);
    case Ground::Grass:
      return uint16_t(kLandGrassFirst + variant);
    case Ground::Dirt:
      return uint16_t(kLandDirtFirst + variant);
    case Ground::Cobbles:
      return uint16_t(kLandCobblesFirst + variant);
    case Ground::Rock:
      return uint16_t(kLandRockFirst + variant);
    case Ground::Cliff:
      return uint16_t(kLandCliffFirst + variant);
    case Ground::CaveMouth:
      return uint16_t(kLandCaveMouthFirst + random.Below(8));
    case Ground::Darkness:
      return kLandDarkness;
  }
  return kLandVoid;
}

}  // namespace

void BuildTerrain(DemoWorld& world, Random& random) {
  for (int ly = 0; ly < kRegionSize; ++ly) {
    for (int lx = 0; lx < kRegionSize; ++lx) {
      Cell cell = GroundAt(lx, ly);
      world.SetLand(AtX(lx), AtY(ly), LandIdOf(cell.ground, random), cell.z);
    }
  }
  // Decoration keeps clear of the river banks, the cave and the bump; the scatter
  // itself only uses grass and rock.
  for (int ly = 0; ly < kRegionSize; ++ly) {
    world.Reserve(AtX(RiverCentre(ly) - 2), AtY(ly), AtX(RiverCentre(ly) + 2), AtY(ly));
  }
  world.Reserve(AtX(kChamberX0 - 2), AtY(kChamberY0 - 2), AtX(kChamberX1 + 2), AtY(kCliffRow + 1));
  world.Reserve(kEqualCornersSloped.x - 3, kEqualCornersSloped.y - 3, kEqualCornersSloped.x + 4,
                kEqualCornersSloped.y + 4);
}

}  // namespace kv::demo
