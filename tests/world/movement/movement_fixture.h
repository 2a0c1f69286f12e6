#pragma once
// A small world for the movement tests: open land at z 0 everywhere (cells of absent map
// blocks read as passable land), a few tiles with the flags that matter to walking, a
// player standing in it, and the movement system over recorded messages and events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/anim_data.h"
#include "data/tile_flags.h"
#include "world/movement/movement_system.h"
#include "world/movement/walk_seams.h"
#include "world/world_fixture.h"

namespace kv::world::movement::testing {

namespace tf = data::tile_flags;

inline constexpr uint16_t kWall = 0x80;         // impassable, height 20
inline constexpr uint16_t kFloor = 0x81;        // surface, height 0
inline constexpr uint16_t kTable = 0x82;        // impassable + surface, height 6
inline constexpr uint16_t kStairNorth = 0x83;   // surface + bridge, height 10, rises north
inline constexpr uint16_t kStairEast = 0x84;    // the same rising east (bit 30)
inline constexpr uint16_t kDoor = 0x85;         // impassable + door, height 20
inline constexpr uint16_t kBeam = 0x86;         // impassable, height 4
inline constexpr uint16_t kGhostDoor = 0x0692;  // one of the graphics ghosts always pass
inline constexpr uint16_t kLandGrass = 3;
inline constexpr uint16_t kLandSloped = 4;        // textured: stretched where corners differ
inline constexpr uint16_t kLandRock = 5;          // impassable
inline constexpr uint16_t kLandDarkness = 0x1DB;  // passed over by the walk test
inline constexpr uint16_t kHumanBody = 0x190;
inline constexpr uint32_t kFirstItemSerial = 0x40000100;

class RecordingSender final : public StepSender {
 public:
  void SendWalkRequest(uint8_t direction, uint8_t sequence) override {
    requests.emplace_back(direction, sequence);
  }
  void SendWalkResync() override { ++resyncs; }

  std::vector<std::pair<uint8_t, uint8_t>> requests;  // (direction byte, sequence)
  int resyncs = 0;
};

class FixedRandom final : public RandomSource {
 public:
  uint32_t Below(uint32_t bound) override { return bound ? value % bound : 0; }
  uint32_t value = 0;
};

class MovementTest : public world::testing::WorldTest {
 protected:
  MovementTest() {
    SetStatic(kWall, tf::kImpassable, 20);
    SetStatic(kFloor, tf::kSurface, 0);
    SetStatic(kTable, tf::kImpassable | tf::kSurface, 6);
    SetStatic(kStairNorth, tf::kSurface | tf::kBridge, 10);
    SetStatic(kStairEast, tf::kSurface | tf::kBridge | tf::kOrientation30, 10);
    SetStatic(kDoor, tf::kImpassable | tf::kDoor, 20);
    SetStatic(kBeam, tf::kImpassable, 4);
    SetStatic(kGhostDoor, tf::kImpassable, 20);
    data::LandTileData grass;
    world::testing::SetLandTile(data.tiles, kLandGrass, grass);
    data::LandTileData sloped;
    sloped.textureId = 1;
    world::testing::SetLandTile(data.tiles, kLandSloped, sloped);
    data::LandTileData rock;
    rock.flags = tf::kImpassable;
    world::testing::SetLandTile(data.tiles, kLandRock, rock);
  }

  void SetStatic(uint16_t id, uint32_t flags, uint8_t height) {
    data::StaticTileData tile;
    tile.flags = flags;
    tile.height = height;
    world::testing::SetStaticTile(data.tiles, id, tile);
  }

  // A static of the map; only statics added before Start are loaded.
  void AddStatic(int x, int y, int z, uint16_t graphic) {
    data.statics[{x / 8, y / 8}].push_back(
        data::StaticRecord{graphic, uint8_t(x % 8), uint8_t(y % 8), int8_t(z), 0});
  }

  // The player enters the world at (x, y, z) facing `facing`, with the land around it.
  void Start(int x, int y, int z = 0, uint8_t facing = 0) {
    PlacePlayer(x, y, z);
    world.player().graphic = kHumanBody;
    world.player().direction = facing;
    world.surroundings().LoadAround(x, y);
  }

  // An item on the map (items can be added at any time).
  ItemObject* Put(int x, int y, int z, uint16_t graphic) {
    return Announce(nextSerial_++, graphic, x, y, z);
  }

  PlayerObject& player() { return world.player(); }
  PlayerWalk& walk() { return movement.walk(); }
  const WalkState& state() { return movement.walk().state(); }
  // Ticks the player's walk `n` times.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) movement.walk().WalkTick();
  }
  bool Logged(const std::string& line) const { return Count(line) > 0; }
  int Count(const std::string& line) const {
    return int(std::count(events.log.begin(), events.log.end(), line));
  }

  data::AnimInfoTable timing;
  RecordingSender sender;
  FixedRandom random;
  MovementSystem movement{WalkContext{world, timing, clock, sender, random}};

 private:
  uint32_t nextSerial_ = kFirstItemSerial;
};

}  // namespace kv::world::movement::testing
