/*
 * Test helpers and a fixture that build a world model without reading any install. SetStaticTile
 * and SetLandTile change one tile id by rewriting its whole group of 32 records. FakeWorldData
 * answers the world's queries from plain maps that tests fill directly: map cells through a
 * MapReader callback, and statics per block with a read counter. WorldTest owns that data, a clock
 * starting at 1000, an event recorder and bindings. It constructs the WorldManager from them and
 * adds helpers to place the player, announce items, fill containers and list a cell's objects.
 */
#pragma once
// A world model over in-memory game data: tile data set per id, map cells, statics
// per block and multis, with a manual clock and every event recorded.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "data/tile_data.h"
#include "platform/clock.h"
#include "world/death_records.h"
#include "world/events/event_bindings.h"
#include "world/kept_texts.h"
#include "world/recording_events.h"
#include "world/target_warnings.h"
#include "world/world_manager.h"
#include "world/world_surroundings.h"

namespace kv::world::testing {

// Every other record in the group is written back with its current value from tiles.Static, so
// only the given id changes. For example, id 0x0A0F falls in group 80, slot 15, among ids 2560 to
// 2591. If SetStaticGroup rejects the bytes, ASSERT_TRUE fails the running test and returns from
// this function.
inline void SetStaticTile(data::TileData& tiles, uint32_t id, const data::StaticTileData& tile) {
  uint32_t group = id / 32;
  std::vector<uint8_t> records(32 * data::kStaticRecordBytes);
  for (uint32_t i = 0; i < 32; ++i) {
    uint32_t at = group * 32 + i;
    const data::StaticTileData& record = at == id ? tile : tiles.Static(at);
    auto out =
        MutableBytes(records).subspan(i * data::kStaticRecordBytes, data::kStaticRecordBytes);
    data::SerializeStaticRecord(record, out);
  }
  ASSERT_TRUE(tiles.SetStaticGroup(group, records));
}

// Works the same way as SetStaticTile, but for land records: the other 31 land ids of the group
// keep their current values.
inline void SetLandTile(data::TileData& tiles, uint32_t id, const data::LandTileData& tile) {
  uint32_t group = id / 32;
  std::vector<uint8_t> records(32 * data::kLandRecordBytes);
  for (uint32_t i = 0; i < 32; ++i) {
    uint32_t at = group * 32 + i;
    const data::LandTileData& record = at == id ? tile : tiles.Land(at);
    auto out = MutableBytes(records).subspan(i * data::kLandRecordBytes, data::kLandRecordBytes);
    data::SerializeLandRecord(record, out);
  }
  ASSERT_TRUE(tiles.SetLandGroup(group, records));
}

class FakeWorldData final : public WorldData {
 public:
  const data::TileData& Tiles() const override { return tiles; }
  const data::MapReader& Map() const override { return map_; }
  // The counter goes up on every call, including calls for blocks with no statics, so a test can
  // check that a load read nothing again. An unknown block gives an empty list.
  std::vector<data::StaticRecord> StaticsBlock(int blockX, int blockY) override {
    ++staticsReads;
    auto found = statics.find({blockX, blockY});
    return found == statics.end() ? std::vector<data::StaticRecord>{} : found->second;
  }
  std::optional<data::MultiDescription> Multi(uint32_t number) override {
    auto found = multis.find(number);
    if (found == multis.end()) return std::nullopt;
    return found->second;
  }

  // Sets one map cell, creating its block (all land 0 at z 0) on first use.
  void SetCell(int x, int y, uint16_t landId, int8_t z) {
    // Indexing the map creates an empty vector on first use. Resizing it zero-fills the whole
    // block, which is what leaves the other cells at land 0 and z 0.
    std::vector<uint8_t>& block = mapBlocks[data::MapBlockNumber(x / 8, y / 8)];
    if (block.empty()) block.resize(data::kMapBlockBytes);
    // Each cell takes 3 bytes, in row order, after a 4-byte header. For example, cell (101, 100)
    // is in block (12, 12) at local (5, 4), so its offset is 4 + (4*8 + 5)*3 = 115.
    uint8_t* cell = block.data() + 4 + ((y % 8) * 8 + (x % 8)) * 3;
    StoreLE16(cell, landId);
    cell[2] = uint8_t(z);
  }

  data::TileData tiles;
  std::map<uint32_t, std::vector<uint8_t>> mapBlocks;
  std::map<std::pair<int, int>, std::vector<data::StaticRecord>> statics;
  std::map<uint32_t, data::MultiDescription> multis;
  int staticsReads = 0;

 private:
  // The callback captures this, so cells set after construction are still seen. A block that was
  // never set is returned as empty Bytes.
  data::MapReader map_{[this](uint32_t block) -> Bytes {
    auto found = mapBlocks.find(block);
    return found == mapBlocks.end() ? Bytes{} : Bytes(found->second);
  }};
};

inline constexpr uint32_t kPlayerSerial = 0x00000001;

class WorldTest : public ::testing::Test {
 protected:
  // The recorder is bound in the constructor body, after every member, including world, has been
  // built.
  WorldTest() { events.BindTo(bindings); }

  void PlacePlayer(int x, int y, int z = 0) {
    world.SetPlayerSerial(kPlayerSerial);
    world.SetPosition(world.player(), x, y, z);
  }

  ItemObject* Announce(uint32_t serial, uint16_t graphic, int x, int y, int z = 0,
                       uint16_t amount = 1, uint8_t direction = 0, uint8_t flags = 0) {
    ObjectUpdate update;
    update.serial = serial;
    update.graphic = graphic;
    update.amount = amount;
    update.x = x;
    update.y = y;
    update.z = z;
    update.direction = direction;
    update.flags = flags;
    return world.UpdateObject(update);
  }

  ItemObject* PutIn(uint32_t container, uint32_t serial, uint16_t graphic, int x = 0, int y = 0,
                    uint16_t amount = 1) {
    ContainerItem item;
    item.serial = serial;
    item.graphic = graphic;
    item.amount = amount;
    item.x = x;
    item.y = y;
    item.containerSerial = container;
    return world.AddToContainer(item);
  }

  // The objects of cell (x, y) in draw order.
  std::vector<CellObject*> CellList(int x, int y) const {
    std::vector<CellObject*> objects;
    for (CellObject* o = world.cells().HeadAt(x, y); o; o = o->cellNext) {
      if (o->x == x && o->y == y) objects.push_back(o);
    }
    return objects;
  }

  FakeWorldData data;
  platform::ManualClock clock{1000};
  RecordingEvents events;
  EventBindings bindings;
  // This member is declared last, so data, clock and bindings already exist when the world is
  // constructed with them.
  WorldManager world{data, clock, bindings};
};

}  // namespace kv::world::testing
