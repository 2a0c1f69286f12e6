// The loaded area around the player: the statics window read from a tiny install,
// land objects, and the seam of the surface region.
#include <gtest/gtest.h>

#include <string>

#include "data/data_install.h"
#include "data/file_manager.h"
#include "data/tile_flags.h"
#include "world_fixture.h"

namespace kv::world::testing {
namespace {

namespace flags = data::tile_flags;
using data::testing::SyntheticInstall;

std::vector<uint8_t> StaticBytes(const std::vector<data::StaticRecord>& records) {
  std::vector<uint8_t> bytes;
  for (const data::StaticRecord& r : records) {
    uint8_t record[7];
    StoreLE16(record, r.graphic);
    record[2] = r.x;
    record[3] = r.y;
    record[4] = uint8_t(r.z);
    StoreLE16(record + 5, r.hue);
    bytes.insert(bytes.end(), record, record + 7);
  }
  return bytes;
}

// An install whose statics hold the given blocks; every other block is absent.
void WriteStatics(SyntheticInstall& install,
                  const std::map<std::pair<int, int>, std::vector<data::StaticRecord>>& blocks) {
  uint32_t last = 0;
  for (const auto& [block, records] : blocks) {
    last = std::max(last, data::MapBlockNumber(block.first, block.second));
  }
  std::vector<data::IndexRecord> index(last + 1, data::IndexRecord{-1, 0, 0});
  std::vector<uint8_t> statics;
  for (const auto& [block, records] : blocks) {
    std::vector<uint8_t> bytes = StaticBytes(records);
    index[data::MapBlockNumber(block.first, block.second)] =
        data::IndexRecord{int32_t(statics.size()), int32_t(bytes.size()), 0};
    statics.insert(statics.end(), bytes.begin(), bytes.end());
  }
  install.Write(data::FileId::StaIdx0, data::testing::IndexBytes(index));
  install.Write(data::FileId::Statics0, statics);
}

std::vector<GameObject*> StaticsAt(const WorldManager& world, int x, int y) {
  std::vector<GameObject*> found;
  world.lists().world.ForEach([&](GameObject* o) {
    if (!o->CanBeContained() && o->x == x && o->y == y) found.push_back(o);
  });
  return found;
}

TEST(StaticsWindowTest, LoadsTheBlocksAroundThePlayerFromTheInstall) {
  SyntheticInstall install;
  WriteStatics(
      install,
      {
          {{12, 12}, {{0x0100, 1, 2, 5, 0x21}, {0x4123, 3, 3, 0, 0}, {0x0A0F, 7, 7, -4, 0}}},
          {{15, 10}, {{0x0101, 0, 0, 0, 0}}},
          {{16, 12}, {{0x0102, 4, 4, 0, 0}}},
      });
  data::DataOptions options;
  options.installDir = install.hd();
  data::FileManager files(options);
  ASSERT_EQ(files.OpenAll(), std::nullopt);
  data::TileData tiles;
  SetStaticTile(tiles, 0x0A0F, {.flags = flags::kLightSource, .quality = 9});
  FileWorldData worldData(files, tiles);
  platform::ManualClock clock;
  WorldManager world(worldData, clock);
  world.SetPlayerSerial(kPlayerSerial);
  world.SetPosition(world.player(), 100, 100, 0);

  world.surroundings().LoadStatics(100, 100);  // blocks 10..15 both ways
  EXPECT_EQ(world.surroundings().staticsWindow().first, (BlockXY{10, 10}));
  ASSERT_EQ(StaticsAt(world, 97, 98).size(), 1u);
  GameObject* first = StaticsAt(world, 97, 98)[0];
  EXPECT_EQ(first->graphic, 0x0100);
  EXPECT_EQ(first->hue, 0x21);
  EXPECT_EQ(first->z, 5);
  EXPECT_EQ(first->placed, 1);
  ASSERT_EQ(StaticsAt(world, 99, 99).size(), 1u);
  EXPECT_EQ(StaticsAt(world, 99, 99)[0]->graphic, 1);  // not a static tile
  ASSERT_EQ(StaticsAt(world, 103, 103).size(), 1u);
  EXPECT_EQ(StaticsAt(world, 103, 103)[0]->direction, 9);  // its light number
  EXPECT_EQ(world.lists().light.size(), 1u);
  EXPECT_EQ(StaticsAt(world, 120, 80).size(), 1u);
  EXPECT_TRUE(StaticsAt(world, 132, 100).empty());
  EXPECT_EQ(world.lists().world.size(), 5u);  // four statics and the player

  // Within the same first block nothing is read again.
  world.surroundings().LoadStatics(101, 103);
  EXPECT_EQ(world.lists().world.size(), 5u);

  // Eight tiles east: the west column goes, the east one comes, the rest stays put.
  world.surroundings().LoadStatics(116, 100);
  EXPECT_EQ(world.surroundings().staticsWindow().first, (BlockXY{12, 10}));
  EXPECT_EQ(StaticsAt(world, 97, 98).size(), 1u);
  EXPECT_EQ(StaticsAt(world, 97, 98)[0], first);
  EXPECT_EQ(StaticsAt(world, 132, 100).size(), 1u);
  world.surroundings().LoadStatics(140, 100);
  EXPECT_TRUE(StaticsAt(world, 97, 98).empty());
  EXPECT_EQ(world.lists().light.size(), 0u);
}

class LandTest : public WorldTest {
 protected:
  static constexpr uint16_t kTextured = 3;
  static constexpr uint16_t kPlain = 4;

  void SetUp() override {
    SetLandTile(data.tiles, kTextured, {.textureId = 1});
    SetLandTile(data.tiles, kPlain, {});
  }

  CellObject* LandAt(int x, int y) const {
    for (CellObject* o : CellList(x, y)) {
      if (o->IsTerrain()) return o;
    }
    return nullptr;
  }
};

TEST_F(LandTest, TexturedTilesStretchOverUnevenGround) {
  data.SetCell(100, 100, kTextured, 0);
  data.SetCell(101, 100, kPlain, 5);     // its east corner rises
  data.SetCell(110, 110, kTextured, 0);  // level and flat all around
  data.SetCell(110, 105, kTextured, 0);
  data.SetCell(109, 104, kPlain, 10);  // level corners, but a hill beside it
  data.SetCell(115, 100, kPlain, 2);
  data.SetCell(116, 100, kPlain, 9);    // no texture: flat whatever its corners
  data.SetCell(90, 90, kTextured, -3);  // the average rounds down
  PlacePlayer(100, 100);
  world.surroundings().LoadLand(100, 100);

  struct Case {
    int x, y;
    bool stretched;
    int z;
  };
  const Case cases[] = {
      {100, 100, true, 1},  {110, 110, false, 0}, {110, 105, true, 0},
      {115, 100, false, 2}, {90, 90, true, -1},
  };
  for (const Case& c : cases) {
    CellObject* land = LandAt(c.x, c.y);
    ASSERT_NE(land, nullptr) << c.x << "," << c.y;
    EXPECT_EQ(land->IsStretched(), c.stretched) << c.x << "," << c.y;
    EXPECT_EQ(land->z, c.z) << c.x << "," << c.y;
  }
  auto* slope = static_cast<StretchedLandTileObject*>(LandAt(100, 100));
  EXPECT_EQ(slope->corners, (std::array<int8_t, 4>{0, 5, 0, 0}));
  EXPECT_EQ(slope->GetZ(), 0);
  EXPECT_EQ(slope->landId, kTextured);
}

TEST_F(LandTest, LandCoversTheSquareOnceAndFollowsThePlayer) {
  PlacePlayer(100, 100);
  auto landCount = [this] {
    int count = 0;
    world.cells().ForEach([&](CellObject* o) { count += o->IsTerrain(); });
    return count;
  };
  world.surroundings().LoadLand(100, 100);
  EXPECT_EQ(landCount(), 37 * 37);
  world.surroundings().LoadLand(100, 100);
  EXPECT_EQ(landCount(), 37 * 37);
  world.surroundings().LoadLand(110, 100);
  EXPECT_EQ(landCount(), 37 * 37);
  EXPECT_EQ(LandAt(82, 100), nullptr);
  EXPECT_NE(LandAt(128, 100), nullptr);
  for (CellObject* o : CellList(128, 100)) EXPECT_EQ(o->x, 128);
}

// Every land object in cell-list order, with what it was built and placed with.
std::string LandSummary(const WorldManager& model) {
  std::string out;
  model.cells().ForEach([&](const CellObject* o) {
    if (!o->IsTerrain()) return;
    const bool stretched = o->IsStretched();
    const uint16_t id = stretched ? static_cast<const StretchedLandTileObject*>(o)->landId
                                  : static_cast<const LandTileObject*>(o)->landId;
    out += std::to_string(o->placedSlot()) + ":" + std::to_string(o->x) + "," +
           std::to_string(o->y) + "," + std::to_string(o->z) + " " + std::to_string(id) +
           (stretched ? "s" : "f") + std::to_string(o->column) + "/" + std::to_string(o->row) +
           " " + std::to_string(o->bounds.top) + "\n";
  });
  return out;
}

class LandLoadTest : public LandTest {
 protected:
  // Uneven ground of two kinds, so that reused land would show a wrong id, height or shape.
  void PaintUnevenGround(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        data.SetCell(x, y, (x * 7 + y * 3) % 5 ? kPlain : kTextured, int8_t((x * x + y) % 7 - 3));
      }
    }
  }

  // What a new world shows after loading the land around (x, y) and nothing else.
  std::string FreshLand(int x, int y) {
    WorldManager fresh(data, clock);
    fresh.SetPlayerSerial(kPlayerSerial);
    fresh.SetPosition(fresh.player(), 100, 100, 0);
    fresh.surroundings().LoadLand(x, y);
    return LandSummary(fresh);
  }
};

TEST_F(LandLoadTest, MovingTheLandLeavesWhatALoadAtTheNewCentreMakes) {
  PaintUnevenGround(60, 60, 200, 160);
  PaintUnevenGround(370, 370, 430, 430);
  PlacePlayer(100, 100);
  world.surroundings().LoadLand(100, 100);
  // A step, a diagonal step, a short jump, one a whole cell window away (the same cell
  // lists, other cells), a far one and back.
  const std::pair<int, int> centres[] = {{101, 100}, {102, 101}, {90, 120},
                                         {154, 120}, {400, 400}, {100, 100}};
  for (const auto& [x, y] : centres) {
    world.surroundings().LoadLand(x, y);
    EXPECT_EQ(LandSummary(world), FreshLand(x, y)) << x << "," << y;
    EXPECT_EQ(world.cells().size(), 37u * 37u + 1u) << x << "," << y;
  }
}

TEST_F(LandLoadTest, EnteringAgainAfterTheConnectionEndedGivesWhatANewLoadGives) {
  PaintUnevenGround(60, 60, 200, 160);
  PlacePlayer(100, 100);
  const auto entered = world.MarkSurroundings();
  // The same spot again (the land kept aside comes back), another spot, and a square
  // that crossed the seam of the regions: moving there kept cells read by the surface
  // rule that a load in the second region reads differently.
  struct Case {
    std::pair<int, int> before, after, again;
  };
  const Case cases[] = {{{100, 100}, {100, 100}, {100, 100}},
                        {{100, 100}, {100, 100}, {130, 110}},
                        {{5110, 100}, {5125, 100}, {5125, 100}}};
  for (const Case& c : cases) {
    world.surroundings().LoadLand(c.before.first, c.before.second);
    world.surroundings().LoadLand(c.after.first, c.after.second);
    world.Clear();
    EXPECT_EQ(LandSummary(world), "");
    EXPECT_EQ(world.MarkSurroundings().land, entered.land);
    world.surroundings().LoadLand(c.again.first, c.again.second);
    EXPECT_EQ(LandSummary(world), FreshLand(c.again.first, c.again.second))
        << c.again.first << "," << c.again.second;
    world.Clear();
  }
}

TEST_F(LandTest, LandIsReadAcrossTheSeamAndOutsideTheSecondRegion) {
  data.SetCell(5117, 100, kPlain, 7);
  PlacePlayer(5, 100);
  world.surroundings().LoadLand(5, 100);
  auto* west = static_cast<LandTileObject*>(LandAt(-3, 100));
  ASSERT_NE(west, nullptr);
  EXPECT_EQ(west->landId, kPlain);
  EXPECT_EQ(west->z, 7);

  world.Clear();
  PlacePlayer(5130, 100);
  world.surroundings().LoadLand(5130, 100);
  EXPECT_EQ(static_cast<LandTileObject*>(LandAt(5119, 100))->landId, 0x244);
  EXPECT_EQ(static_cast<LandTileObject*>(LandAt(5120, 100))->landId, data::kOffMapLand);
}

TEST_F(WorldTest, CrossingTheSeamShiftsTheLoadedWorld) {
  data.statics[{639, 12}] = {{0x0100, 3, 0, 0, 0}};  // x 5115
  PlacePlayer(2, 100);
  world.surroundings().LoadAround(2, 100);
  ItemObject* item = Announce(0x40000001, 0x0E75, 5115, 101);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->x, -5);
  ASSERT_EQ(StaticsAt(world, -5, 96).size(), 1u);

  world.player().RemoveFromCell();
  world.player().x = -1;
  world.player().PlaceInCell();
  world.surroundings().LoadStatics(-1, 100);
  EXPECT_TRUE(world.surroundings().WrapPlayer(0));
  EXPECT_EQ(world.player().x, 5119);
  EXPECT_EQ(item->x, 5115);
  EXPECT_EQ(item->placed, 1);
  ASSERT_EQ(StaticsAt(world, 5115, 96).size(), 1u);
  EXPECT_EQ(world.surroundings().staticsWindow().first, (BlockXY{637, 10}));
  int reads = data.staticsReads;
  world.surroundings().LoadStatics(5119, 100);
  EXPECT_EQ(data.staticsReads, reads);
  EXPECT_FALSE(world.surroundings().WrapPlayer(5119));
}

}  // namespace
}  // namespace kv::world::testing
