// The generated demo install opened the way the client opens it: through the
// data-file manager with the patch file, then the map, statics, tile-data, multi and
// overview readers. Checks the places that later parts of the client rely on.
#include <gtest/gtest.h>

#include <memory>

#include "data/file_manager.h"
#include "data/map_reader.h"
#include "data/multi_reader.h"
#include "data/overview_map.h"
#include "data/statics_reader.h"
#include "data/tile_data.h"
#include "data/tile_flags.h"
#include "demo_ids.h"
#include "demo_install.h"

namespace kv::tools_test {
namespace {

using namespace data::tile_flags;

// Each test opens the shared demo install with patches applied. Open(false) can reopen it mid-test
// without them.
class DemoInstall : public ::testing::Test {
 protected:
  void SetUp() override { Open(true); }

  void Open(bool useVerData) {
    // Closes the previous manager before replacing it, so Open can run a second time within one
    // test.
    if (files_) files_->CloseAll();
    data::DataOptions options;
    options.installDir = SharedDemoInstall();
    options.useVerData = useVerData;
    files_ = std::make_unique<data::FileManager>(options);
    std::optional<data::DataError> failed = files_->OpenAll();
    ASSERT_FALSE(failed) << failed->text;
    // Patches are loaded after OpenAll, and the tile table is then patched from TablePatches, so
    // tile names follow the useVerData setting.
    files_->LoadPatches();
    ASSERT_TRUE(tiles_.Load(SharedDemoInstall() + "/tiledata.mul"));
    tiles_.ApplyPatches(files_->TablePatches());
  }

  data::MapReader Map() { return data::MapReader::FromFiles(*files_); }

  // The statics standing on a cell, optionally only those at height z.
  std::vector<data::StaticRecord> StaticsAt(int x, int y) {
    std::vector<data::StaticRecord> found;
    // Statics are stored in 8 × 8 blocks: the block is x / 8 and the cell within it is x % 8. For
    // example, (1124, 1141) is block (140, 142), cell (4, 5).
    for (const data::StaticRecord& record : data::ReadStaticsBlock(*files_, x / 8, y / 8)) {
      if (record.x == x % 8 && record.y == y % 8) found.push_back(record);
    }
    return found;
  }
  std::optional<data::StaticRecord> StaticAt(int x, int y, uint16_t graphic) {
    for (const data::StaticRecord& record : StaticsAt(x, y)) {
      // Returns the first record with that graphic at any height.
      if (record.graphic == graphic) return record;
    }
    return std::nullopt;
  }
  uint32_t FlagsOf(uint16_t staticId) { return tiles_.Static(staticId).flags; }

  std::unique_ptr<data::FileManager> files_;
  data::TileData tiles_;
};

TEST_F(DemoInstall, TownCellsHoldWalkableGroundWallsFloorsDoorsAndRoofs) {
  data::MapReader map = Map();
  uint16_t centre = map.LandTile(demo::kTownCentre.x, demo::kTownCentre.y);
  EXPECT_EQ(tiles_.Land(centre).Name(), "cobblestones");
  EXPECT_EQ(map.LandZ(demo::kPlayerStart.x, demo::kPlayerStart.y), 0);
  EXPECT_EQ(
      tiles_.Land(map.LandTile(demo::kPlayerStart.x, demo::kPlayerStart.y)).flags & kImpassable,
      0u);
  EXPECT_TRUE(StaticsAt(demo::kPlayerStart.x, demo::kPlayerStart.y).empty());

  ASSERT_TRUE(StaticAt(1124, 1141, demo::kStaticStoneWallCorner));
  EXPECT_TRUE(FlagsOf(demo::kStaticStoneWallCorner) & kImpassable);
  // The wall corner's height of 20 matches the roof's z of 20 below.
  EXPECT_EQ(tiles_.Static(demo::kStaticStoneWallCorner).height, 20);
  ASSERT_TRUE(StaticAt(demo::kStoreDoor.x, demo::kStoreDoor.y, demo::kStaticDoorOpenSouth));
  EXPECT_TRUE(FlagsOf(demo::kStaticDoorOpenSouth) & kDoor);
  ASSERT_TRUE(StaticAt(1126, 1145, demo::kStaticWoodFloor));
  EXPECT_TRUE(FlagsOf(demo::kStaticWoodFloor) & kSurface);
  std::optional<data::StaticRecord> roof = StaticAt(1127, 1145, demo::kStaticRoofSlateFirst);
  ASSERT_TRUE(roof);
  EXPECT_EQ(roof->z, 20);
  EXPECT_TRUE(FlagsOf(demo::kStaticRoofSlateFirst) & kRoof);
  ASSERT_TRUE(StaticAt(1133, 1160, demo::kStaticDoorWest));
  // The west door must carry both the impassable and door flags.
  EXPECT_EQ(FlagsOf(demo::kStaticDoorWest) & (kImpassable | kDoor), kImpassable | kDoor);
}

TEST_F(DemoInstall, InnHasStairsUpToItsSecondFloor) {
  for (int step = 0; step < 4; ++step) {
    std::optional<data::StaticRecord> stair = StaticAt(
        demo::kInnStairsBottom.x, demo::kInnStairsBottom.y - step, demo::kStaticStairsNorth);
    ASSERT_TRUE(stair) << step;
    // Four steps rise 5 each, to z 0, 5, 10 and 15, leaving the top step 5 below the landing at
    // 20.
    EXPECT_EQ(stair->z, 5 * step);
    // Each stair cell holds at most 3 statics.
    EXPECT_TRUE(StaticsAt(demo::kInnStairsBottom.x, demo::kInnStairsBottom.y - step).size() <= 3);
  }
  EXPECT_EQ(FlagsOf(demo::kStaticStairsNorth) & (kBridge | kSurface), kBridge | kSurface);
  // Orientation bits 30 and 31 tell ramps apart: north sets neither, east sets bit 30, and the
  // bridge ramp west sets bit 31.
  EXPECT_EQ(FlagsOf(demo::kStaticStairsNorth) & (kOrientation30 | kOrientation31), 0u);
  EXPECT_EQ(FlagsOf(demo::kStaticStairsEast) & (kOrientation30 | kOrientation31), kOrientation30);
  EXPECT_EQ(FlagsOf(demo::kStaticBridgeRampWest) & (kOrientation30 | kOrientation31),
            kOrientation31);
  // The landing and the upper floor are at 20; nothing at 20 hangs over the stairwell.
  std::optional<data::StaticRecord> upstairs =
      StaticAt(demo::kInnUpstairs.x, demo::kInnUpstairs.y, demo::kStaticWoodFloor);
  bool floorAt20 = false;
  for (const data::StaticRecord& r : StaticsAt(demo::kInnUpstairs.x, demo::kInnUpstairs.y)) {
    floorAt20 = floorAt20 || (r.graphic == demo::kStaticWoodFloor && r.z == 20);
  }
  EXPECT_TRUE(upstairs && floorAt20);
  // The cell of the top step must have no wood floor at 20 above it.
  for (const data::StaticRecord& r :
       StaticsAt(demo::kInnStairsBottom.x, demo::kInnStairsBottom.y - 3)) {
    EXPECT_FALSE(r.z == 20 && r.graphic == demo::kStaticWoodFloor);
  }
}

TEST_F(DemoInstall, LightsFountainSignsFoliageAndDecals) {
  ASSERT_TRUE(StaticAt(1141, 1149, demo::kStaticLampPost));
  const data::StaticTileData& lamp = tiles_.Static(demo::kStaticLampPost);
  EXPECT_TRUE(lamp.flags & kLightSource);
  EXPECT_EQ(lamp.quality, demo::kLightLamp);
  ASSERT_TRUE(StaticAt(demo::kFountain.x, demo::kFountain.y, demo::kStaticFountain));
  EXPECT_TRUE(FlagsOf(demo::kStaticFountain) & kAnimated);
  ASSERT_TRUE(StaticAt(1128, 1149, demo::kStaticSignFirst));
  ASSERT_TRUE(StaticAt(1064, 1224, demo::kFoliageRanges[0][0]));
  // A second foliage range is placed 6 cells east and 6 north of the first, using the graphic 6
  // past that range's start.
  ASSERT_TRUE(StaticAt(1064 + 6, 1224 - 6, demo::kFoliageRanges[1][0] + 6));
  EXPECT_TRUE(FlagsOf(demo::kFoliageRanges[8][0]) & kFoliage);
  EXPECT_TRUE(FlagsOf(demo::kStaticTreeLeaves) & kFoliage);
  EXPECT_TRUE(FlagsOf(demo::kStaticRug) & kBackground);
  ASSERT_TRUE(StaticAt(1159, 1144, demo::kStaticRug));
}

TEST_F(DemoInstall, IdsTheClientKnowsKeepTheirMeaning) {
  for (uint16_t id : {demo::kItemCorpse, demo::kItemBackpack, demo::kItemSpellbook,
                      demo::kItemSpellbookOld, demo::kStaticMetalChest, demo::kItemChessboard,
                      demo::kItemDisplayCase, uint16_t(0x0A9E), uint16_t(0x0E3F)}) {
    // Each of these ids must keep the container flag.
    EXPECT_TRUE(FlagsOf(id) & kContainer) << std::hex << id;
  }
  for (uint16_t id : {uint16_t(0x0EED), uint16_t(0x0EEF), uint16_t(0x028E), demo::kItemArrow}) {
    // Each of these ids must keep the stackable flag.
    EXPECT_TRUE(FlagsOf(id) & kStackable) << std::hex << id;
  }
  EXPECT_EQ(tiles_.Static(demo::kItemDeathShroud).quality, 22);
  EXPECT_TRUE(FlagsOf(demo::kCursorArtFirst) & kInternal);
  EXPECT_EQ(tiles_.Static(0x21A2).Name(), "nodraw");
  EXPECT_EQ(tiles_.Land(demo::kLandNoDraw).Name(), "nodraw");
  EXPECT_TRUE(tiles_.Land(demo::kLandOutsideRegion).flags & kImpassable);
  EXPECT_TRUE(tiles_.Land(demo::kLandVoid).flags & kImpassable);
}

TEST_F(DemoInstall, RiverBridgeCliffHillsAndCave) {
  data::MapReader map = Map();
  uint16_t river = map.LandTile(demo::kBridgeCentre.x, demo::kBridgeCentre.y);
  EXPECT_TRUE(tiles_.Land(river).flags & kImpassable);
  std::optional<data::StaticRecord> deck =
      StaticAt(demo::kBridgeCentre.x, demo::kBridgeCentre.y, demo::kStaticBridgeDeck);
  ASSERT_TRUE(deck);
  EXPECT_EQ(deck->z, demo::kBridgeCentre.z);

  EXPECT_TRUE(tiles_.Land(map.LandTile(1070, 1093)).flags & kImpassable);  // the cliff face
  EXPECT_EQ(map.LandZ(1070, 1093), 40);
  EXPECT_EQ(map.LandZ(1070, 1094), 0);

  // The cave floor lies at the player's height, the ground above it well over head.
  EXPECT_GT(map.LandZ(demo::kCaveChamber.x, demo::kCaveChamber.y), demo::kCaveChamber.z + 16);
  ASSERT_TRUE(StaticAt(demo::kCaveChamber.x, demo::kCaveChamber.y, demo::kStaticCaveFloor));
  ASSERT_TRUE(StaticAt(demo::kCaveMouth.x, demo::kCaveMouth.y - 1, demo::kStaticCaveFloor));

  int slopedTextured = 0;
  for (int y = demo::kHills.y - 10; y < demo::kHills.y + 10; ++y) {
    for (int x = demo::kHills.x - 10; x < demo::kHills.x + 10; ++x) {
      // A cell counts as sloped when its four corner heights are not all equal. Of the 20 × 20 =
      // 400 cells around kHills, more than 100 must be sloped and textured.
      std::array<int8_t, 4> c = map.CornerZ(x, y);
      bool differ = c[0] != c[1] || c[1] != c[2] || c[2] != c[3];
      if (differ && tiles_.Land(map.LandTile(x, y)).textureId != 0) ++slopedTextured;
    }
  }
  EXPECT_GT(slopedTextured, 100);

  const demo::Place bump = demo::kEqualCornersSloped;
  // All four corners here are 10, yet IsFlat at bump.z must return false.
  EXPECT_EQ(map.CornerZ(bump.x, bump.y), (std::array<int8_t, 4>{10, 10, 10, 10}));
  EXPECT_FALSE(map.IsFlat(bump.x, bump.y, bump.z));
  EXPECT_NE(tiles_.Land(map.LandTile(bump.x, bump.y)).textureId, 0);
}

TEST_F(DemoInstall, SecondRegionKeepAndWhatLiesOutsideIt) {
  data::MapReader map = Map();
  EXPECT_EQ(tiles_.Land(map.LandTile(demo::kKeepCentre.x, demo::kKeepCentre.y)).Name(),
            "cobblestones");
  EXPECT_TRUE(StaticsAt(demo::kKeepCentre.x, demo::kKeepCentre.y).empty());
  // Seen from the keep's x, the cell at 5119 gives the outside-region tile, while reading it
  // directly gives the void tile.
  EXPECT_EQ(map.LandTileSeenFrom(demo::kKeepCentre.x, 5119, demo::kKeepCentre.y),
            demo::kLandOutsideRegion);
  EXPECT_EQ(map.LandTile(5119, demo::kKeepCentre.y), demo::kLandVoid);
  // A cell that the sparse map does not hold reads as the void tile.
  EXPECT_EQ(map.LandTile(6143, 4095), demo::kLandVoid);  // the sparse map reads as void
}

TEST_F(DemoInstall, HouseMultiNamesItsGraphicAndVisibleComponents) {
  std::optional<data::MultiDescription> house = data::MultiComponents(*files_, demo::kHouseMulti);
  ASSERT_TRUE(house);
  EXPECT_EQ(house->graphic, demo::kStaticHouseMulti);
  EXPECT_GT(house->components.size(), 90u);
  bool door = false, roof = false, marker = false;
  for (const data::MultiComponent& part : house->components) {
    door = door || (part.graphic == demo::kStaticDoorOpenSouth && part.x == 0 && part.y == 3);
    roof = roof || (part.graphic == demo::kStaticRoofSlateFirst && part.z == 20);
    marker = marker || part.graphic == demo::kStaticNoDrawFirst;
  }
  EXPECT_TRUE(door);
  EXPECT_TRUE(roof);
  // No-draw markers must not appear among the components, and multi 0 must yield nothing.
  EXPECT_FALSE(marker);
  EXPECT_FALSE(data::MultiComponents(*files_, 0));
  // The lot where it stands is clear.
  for (int y = demo::kHouseMultiPlace.y - 4; y <= demo::kHouseMultiPlace.y + 4; ++y) {
    for (int x = demo::kHouseMultiPlace.x - 4; x <= demo::kHouseMultiPlace.x + 4; ++x) {
      EXPECT_TRUE(StaticsAt(x, y).empty()) << x << "," << y;
    }
  }
}

TEST_F(DemoInstall, PatchFileAddsTheNoticeBoardReplacesTheGardenAndHidesTheRubble) {
  const int gardenX = demo::kPatchedMapBlockX * 8, gardenY = demo::kPatchedMapBlockY * 8;
  const int rubbleBlockX = demo::kHiddenStaticsBlockX, rubbleBlockY = demo::kHiddenStaticsBlockY;
  EXPECT_EQ(tiles_.Static(demo::kStaticNoticeBoard).Name(), "notice board");
  EXPECT_TRUE(StaticAt(demo::kNoticeBoard.x, demo::kNoticeBoard.y, demo::kStaticNoticeBoard));
  // The patched garden block has two patch entries; the later one supplies dirt at cell (1, 1),
  // while (3, 3) stays grass.
  EXPECT_EQ(tiles_.Land(Map().LandTile(gardenX + 1, gardenY + 1)).Name(),
            "dirt");  // the later entry
  EXPECT_EQ(tiles_.Land(Map().LandTile(gardenX + 3, gardenY + 3)).Name(), "grass");
  // The patch hides this block's statics; without patches it holds 4 records.
  EXPECT_TRUE(data::ReadStaticsBlock(*files_, rubbleBlockX, rubbleBlockY).empty());

  // Reopening without patch data drops the notice board, its tile name and the garden change.
  Open(false);
  EXPECT_EQ(tiles_.Static(demo::kStaticNoticeBoard).Name(), "unused");
  EXPECT_FALSE(StaticAt(demo::kNoticeBoard.x, demo::kNoticeBoard.y, demo::kStaticNoticeBoard));
  EXPECT_EQ(tiles_.Land(Map().LandTile(gardenX + 1, gardenY + 1)).Name(), "grass");
  EXPECT_EQ(data::ReadStaticsBlock(*files_, rubbleBlockX, rubbleBlockY).size(), 4u);
}

TEST_F(DemoInstall, OverviewImageShowsTheIsland) {
  std::optional<data::OverviewImage> image =
      data::OverviewImage::Load(SharedDemoInstall() + "/mzarizup.rle");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 640u);
  EXPECT_EQ(image->height(), 512u);
  // One overview pixel covers 8 × 8 map cells: 640 × 512 pixels span 5120 × 4096 cells.
  EXPECT_TRUE(image->IsLand(demo::kTownCentre.x / 8, demo::kTownCentre.y / 8));
  EXPECT_FALSE(image->IsLand(10, 10));
  data::OverviewDensity density = data::OverviewDensity::Compute(
      *image, Rect{demo::kRegionX0, demo::kRegionY0, demo::kRegionX0 + 256, demo::kRegionY0 + 256},
      16, 16);
  // Within the 256-cell-square region, ramp index 0 is at (8, 8), and (0, 0) gives -1.
  EXPECT_EQ(density.RampIndex(8, 8), 0);
  EXPECT_EQ(density.RampIndex(0, 0), -1);  // the sea
}

}  // namespace
}  // namespace kv::tools_test
