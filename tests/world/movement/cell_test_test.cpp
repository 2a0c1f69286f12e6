// The cell test (what a step can enter and at which altitude), the land altitudes it
// and the drawing read, and the altitude of stairs while stepping.
#include <gtest/gtest.h>

#include "movement_fixture.h"
#include "world/movement/draw_altitude.h"
#include "world/movement/z_values.h"

namespace kv::world::movement::testing {
namespace {

struct Placed {
  int dz;  // the object's z
  uint16_t graphic;
};

struct CellCase {
  const char* what;
  int fromLandZ;
  std::vector<Placed> from;
  int startZ;
  uint16_t toLand;
  int toLandZ;
  std::vector<Placed> to;
  std::optional<int> z;
};

class CellTestCases : public MovementTest {};

TEST_F(CellTestCases, WhatCanBeEnteredAndAtWhichAltitude) {
  const CellCase cases[] = {
      {"open grass", 0, {}, 0, kLandGrass, 0, {}, 0},
      {"grass two up", 0, {}, 0, kLandGrass, 2, {}, 2},
      {"grass three up", 0, {}, 0, kLandGrass, 3, {}, std::nullopt},
      {"impassable land", 0, {}, 0, kLandRock, 0, {}, std::nullopt},
      {"a wall", 0, {}, 0, kLandGrass, 0, {{0, kWall}}, std::nullopt},
      {"a table is not stood on", 0, {}, 0, kLandGrass, 0, {{0, kTable}}, std::nullopt},
      {"a floor two up", 0, {}, 0, kLandGrass, 0, {{2, kFloor}}, 2},
      {"a floor three up", 0, {}, 0, kLandGrass, 0, {{3, kFloor}}, std::nullopt},
      {"a low beam", 0, {}, 0, kLandGrass, 0, {{12, kBeam}}, std::nullopt},
      {"a beam just high enough", 0, {}, 0, kLandGrass, 0, {{16, kBeam}}, 0},
      {"under an upper floor", 0, {}, 0, kLandGrass, 0, {{20, kFloor}}, 0},
      {"along an upper floor", 0, {{20, kFloor}}, 20, kLandGrass, 0, {{20, kFloor}}, 20},
      {"onto the first stair", 0, {}, 0, kLandGrass, 0, {{0, kStairNorth}}, 5},
      {"up the next stair", 0, {{0, kStairNorth}}, 5, kLandGrass, 0, {{5, kStairNorth}}, 10},
      {"a stair out of reach", 0, {}, 0, kLandGrass, 0, {{5, kStairNorth}}, std::nullopt},
      {"passed-over land with a floor", 0, {}, 0, kLandDarkness, 0, {{0, kFloor}}, 0},
      {"passed-over land alone", 0, {}, 0, kLandDarkness, 0, {}, std::nullopt},
      {"a cave floor under high land", 40, {{0, kFloor}}, 0, kLandGrass, 40, {{0, kFloor}}, 0},
      {"a cave wall", 40, {{0, kFloor}}, 0, kLandGrass, 40, {{0, kWall}}, std::nullopt},
      {"a closed door", 0, {}, 0, kLandGrass, 0, {{0, kDoor}}, std::nullopt},
      {"nearest the start wins",
       0,
       {{20, kFloor}},
       20,
       kLandGrass,
       0,
       {{20, kFloor}, {38, kFloor}},
       20},
  };
  // Each case gets its own row of the loaded area: from (6 + 12 c, y) east into the next.
  auto fromCell = [](size_t i) { return std::pair{6 + 12 * int(i / 16), 4 + 2 * int(i % 16)}; };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto [x, y] = fromCell(i);
    const CellCase& c = cases[i];
    data.SetCell(x, y, kLandGrass, int8_t(c.fromLandZ));
    data.SetCell(x + 1, y, c.toLand, int8_t(c.toLandZ));
    for (const Placed& p : c.from) AddStatic(x, y, p.dz, p.graphic);
    for (const Placed& p : c.to) AddStatic(x + 1, y, p.dz, p.graphic);
  }
  Start(20, 20);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto [x, y] = fromCell(i);
    EXPECT_EQ(walk().cellTest().Step(x, y, cases[i].startZ, 2, CellMode::Normal), cases[i].z)
        << cases[i].what;
  }
}

TEST_F(CellTestCases, MobilesBlockOnlyAPlayerShortOfStamina) {
  Start(20, 20);
  Announce(0x00000050, 0x190, 21, 20, 0);
  player().stamina = player().maxStamina = 50;
  EXPECT_EQ(walk().cellTest().Step(20, 20, 0, 2, CellMode::Normal), 0);
  player().stamina = 49;
  EXPECT_EQ(walk().cellTest().Step(20, 20, 0, 2, CellMode::Normal), std::nullopt);
  EXPECT_EQ(walk().cellTest().Step(20, 20, 0, 2, CellMode::PassThrough), 0);
}

TEST_F(CellTestCases, GhostsPassDoorsButNotWalls) {
  AddStatic(21, 20, 0, kDoor);
  AddStatic(21, 21, 0, kWall);
  AddStatic(21, 22, 0, kGhostDoor);
  Start(20, 20);
  EXPECT_EQ(CellModeFor(0x192, false), CellMode::PassThrough);
  EXPECT_EQ(CellModeFor(0x3DB, false), CellMode::PassThrough);
  EXPECT_EQ(CellModeFor(0x3DB, true), CellMode::Normal);
  EXPECT_EQ(CellModeFor(kHumanBody, false), CellMode::Normal);
  const CellTest& test = walk().cellTest();
  EXPECT_EQ(test.Step(20, 20, 0, 2, CellMode::Normal), std::nullopt);
  EXPECT_EQ(test.Step(20, 20, 0, 2, CellMode::PassThrough), 0);
  EXPECT_EQ(test.Step(20, 21, 0, 2, CellMode::PassThrough), std::nullopt);
  EXPECT_EQ(test.Step(20, 22, 0, 2, CellMode::Normal), std::nullopt);
  EXPECT_EQ(test.Step(20, 22, 0, 2, CellMode::PassThrough), 0);
  // A door item that can be lifted still blocks a ghost.
  Put(21, 23, 0, kDoor);
  EXPECT_EQ(test.Step(20, 23, 0, 2, CellMode::PassThrough), std::nullopt);
}

TEST_F(CellTestCases, TheThirdModeStandsOnEverything) {
  AddStatic(21, 20, -2, kBeam);
  Start(20, 20);
  EXPECT_EQ(walk().cellTest().Step(20, 20, 0, 2, CellMode::Normal), std::nullopt);
  EXPECT_EQ(walk().cellTest().Step(20, 20, 0, 2, CellMode::AllSurfaces), 2);
}

TEST_F(CellTestCases, SlopedLandIsClimbedFromItsEdge) {
  // Corners of (11, 10): 0, 8, 8, 0, rising east; of (12, 10): 8, 16, 16, 8.
  for (int y = 9; y <= 12; ++y) {
    data.SetCell(10, y, kLandGrass, 0);
    data.SetCell(11, y, kLandSloped, 0);
    data.SetCell(12, y, kLandSloped, 8);
    data.SetCell(13, y, kLandSloped, 16);
  }
  Start(11, 14);
  const CellTest& test = walk().cellTest();
  // From the west the lowest corner is within reach; the walker stands on the fold.
  EXPECT_EQ(test.Step(10, 10, 0, 2, CellMode::Normal), 4);
  // On the slope the edge towards the step lifts the climb limit.
  EXPECT_EQ(test.Step(11, 10, 4, 2, CellMode::Normal), 12);
  // Straight up the slope's side from below is too high.
  EXPECT_EQ(test.Step(11, 10, 4, 6, CellMode::Normal), 0);
}

TEST(GetZVal, CentresEdgesAndHalfWays) {
  const Corners c{0, 4, 8, 12};
  EXPECT_EQ(GetZVal(c, 1, 0, 0), 4);  // (c0 + c2) / 2
  EXPECT_EQ(GetZVal(c, 0, 0, 0), 8);  // (c1 + c3) / 2
  const int edges[8] = {2, 4, 6, 8, 10, 12, 6, 0};
  for (int d = 0; d < 8; ++d) EXPECT_EQ(GetZVal(c, 1, 2, d), edges[d]) << "direction " << d;
  EXPECT_EQ(GetZVal(c, 1, 1, 3), 6);  // half way from the centre 4 to the corner 8
  EXPECT_EQ(GetZVal(c, 1, 5, 3), 4);  // an unknown mode gives the centre
  EXPECT_EQ(GetZVal(c, 1, 0, 8), std::nullopt);
  EXPECT_EQ(GetZVal(Corners{-3, -3, -4, -4}, 1, 0, 0), -4);  // arithmetic shifts
  EXPECT_EQ(FoldChoice(Corners{0, 8, 8, 0}), 1);
  EXPECT_EQ(FoldChoice(Corners{0, 8, 16, 8}), 0);
}

TEST(StairAltitude, HighAndLowSidesFollowTheOrientationBits) {
  struct Case {
    unsigned flags;
    int direction;
    int phase;
    int z;
  };
  const unsigned east = tf::kOrientation30;
  const unsigned south = tf::kOrientation30 | tf::kOrientation31;
  const unsigned west = tf::kOrientation31;
  const Case cases[] = {
      {0, 0, 1, 8},     {0, 0, 2, 10},    {0, 7, 2, 10},    {0, 4, 1, 2},     {0, 4, 2, 0},
      {0, 2, 2, 5},     {0, 0, 0, 5},     {0, 0, 3, 5},     {east, 2, 2, 10}, {east, 6, 2, 0},
      {south, 4, 1, 8}, {south, 0, 1, 2}, {west, 6, 2, 10}, {west, 1, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StairAltitude(0, 10, c.flags, c.direction, c.phase), c.z)
        << "flags " << c.flags << " direction " << c.direction << " phase " << c.phase;
  }
}

TEST_F(CellTestCases, DrawAltitudeFollowsStairsAndSlopes) {
  AddStatic(30, 21, 0, kStairNorth);
  AddStatic(30, 20, 5, kStairNorth);
  AddStatic(20, 24, 80, kFloor);
  AddStatic(20, 25, 50, kFloor);
  for (int y = 9; y <= 12; ++y) {
    data.SetCell(10, y, kLandGrass, 0);
    data.SetCell(11, y, kLandSloped, 0);
    data.SetCell(12, y, kLandSloped, 8);
  }
  Start(20, 20);
  // A mobile four frames into a walk up the stairs, north from (30, 21) to (30, 20).
  MobileObject& m = player();
  m.direction = 0;
  m.prevX = 30, m.prevY = 21, m.prevZ = 5;
  m.x = 30, m.y = 20, m.z = 10;
  EXPECT_EQ(StepDrawAltitude(world, m, 4, 3, nullptr), 8);  // the lower stair, half way up
  EXPECT_EQ(StepDrawAltitude(world, m, 4, 2, nullptr), 5);  // the upper stair's low edge
  EXPECT_EQ(StepDrawAltitude(world, m, 4, 1, nullptr), 7);
  EXPECT_EQ(StepDrawAltitude(world, m, 4, 0, nullptr), 10);  // its centre
  // East onto the slope of (11, 10), corners 0, 8, 8, 0.
  m.direction = 2;
  m.prevX = 10, m.prevY = 10, m.prevZ = 0;
  m.x = 11, m.y = 10, m.z = 4;
  EXPECT_EQ(StepDrawAltitude(world, m, 4, 3, nullptr), 0);  // flat grass behind
  EXPECT_EQ(StepDrawAltitude(world, m, 4, 2, nullptr), 0);  // the slope's west edge
  EXPECT_EQ(StepDrawAltitude(world, m, 4, 1, nullptr), 2);
  EXPECT_EQ(StepDrawAltitude(world, m, 4, 0, nullptr), 4);
  // A big drop from floor to floor holds its height for two frames, then falls evenly.
  m.bigDrop = 1;
  m.bigDropZ = 30;
  m.direction = 4;
  m.x = 20, m.y = 25, m.z = 50;
  m.prevX = 20, m.prevY = 24, m.prevZ = 80;
  EXPECT_EQ(StepDrawAltitude(world, m, 8, 7, nullptr), 80);
  EXPECT_EQ(StepDrawAltitude(world, m, 8, 3, nullptr), 65);
}

}  // namespace
}  // namespace kv::world::movement::testing
