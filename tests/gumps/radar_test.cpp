// The radar: which map tiles it shows (the west edge wraps, the eastern area does not),
// the colour of each tile (land, the highest static, hues, darkening), where tiles land
// in the turned picture, the half-second render limit and the player's blinking dot.
#include <gtest/gtest.h>

#include <map>

#include "data/pictures/picture_builders.h"
#include "gumps/gump_opener.h"
#include "gumps/gump_test_support.h"
#include "gumps/radar_gump.h"

namespace kv::gumps {
namespace {

constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t((r << 10) | (g << 5) | b); }

class FakeMap final : public RadarSource {
 public:
  FakeMap() {
    std::vector<uint8_t> file(kRadarColourCount * 2, 0);
    auto put = [&](size_t index, uint16_t colour) {
      file[index * 2] = uint8_t(colour);
      file[index * 2 + 1] = uint8_t(colour >> 8);
    };
    put(kGrass, Rgb(4, 20, 4));
    put(kWater, Rgb(2, 4, 24));
    put(2, Rgb(31, 0, 0));  // the void tile: never shown
    put(0x4000 + kTree, Rgb(2, 10, 2));
    put(0x4000 + kRock, Rgb(16, 16, 16));
    put(0x4000 + 1, Rgb(31, 31, 0));
    put(0x4000 + kSnow, 0x7FFF);
    colours_ = RadarColours::Parse(file);
  }
  static constexpr uint16_t kGrass = 3, kWater = 0xA8, kTree = 0xCCA, kRock = 0x1363, kSnow = 0x17;

  std::optional<RadarViewer> Viewer() const override { return viewer; }
  std::optional<MapBlockCells> MapBlock(int bx, int by) const override {
    ++blockReads;
    auto it = blocks.find({bx, by});
    if (it == blocks.end()) return std::nullopt;
    return it->second;
  }
  std::vector<data::StaticRecord> StaticsBlock(int bx, int by) const override {
    auto it = statics.find({bx, by});
    return it == statics.end() ? std::vector<data::StaticRecord>{} : it->second;
  }
  const RadarColours& Colours() const override { return colours_; }

  // Land of one id and height over the blocks (bx0..bx1, by0..by1).
  void Fill(int bx0, int by0, int bx1, int by1, uint16_t land, int8_t z = 0) {
    for (int bx = bx0; bx <= bx1; ++bx)
      for (int by = by0; by <= by1; ++by) {
        MapBlockCells cells;
        cells.fill(data::MapCell{land, z});
        blocks[{bx, by}] = cells;
      }
  }
  void SetLand(int x, int y, uint16_t land, int8_t z = 0) {
    blocks[{x / 8, y / 8}][size_t(x % 8 + 8 * (y % 8))] = data::MapCell{land, z};
  }
  void AddStatic(int x, int y, uint16_t graphic, int8_t z, uint16_t hue = 0) {
    statics[{x / 8, y / 8}].push_back(
        data::StaticRecord{graphic, uint8_t(x % 8), uint8_t(y % 8), z, hue});
  }

  std::optional<RadarViewer> viewer;
  std::map<std::pair<int, int>, MapBlockCells> blocks;
  std::map<std::pair<int, int>, std::vector<data::StaticRecord>> statics;
  mutable int blockReads = 0;

 private:
  RadarColours colours_;
};

using Tile = std::optional<std::pair<int, int>>;

TEST(RadarWindowTest, TheSurfaceWrapsBothWaysAndTheEasternAreaShowsOnlyItself) {
  struct Case {
    int playerX, playerY, col, row;
    Tile shows;
  };
  const Case cases[] = {
      {100, 100, 40, 40, std::pair{100, 100}},  // the player's own tile sits in the middle
      {10, 100, 0, 40, std::pair{5090, 100}},   // west of x 0 lies the far east of the map
      {5110, 100, 79, 40, std::pair{29, 100}},  // and east of 5119 the far west
      {100, 5, 40, 0, std::pair{100, 4061}},    // north of row 0 lies row 4095 and up
      {100, 4090, 40, 79, std::pair{100, 33}},
      {5125, 100, 0, 40, std::nullopt},  // west of the eastern area: nothing, no wrap
      {5125, 100, 79, 40, std::pair{5164, 100}},
      {6140, 100, 79, 40, std::nullopt},
      {5500, 4090, 40, 79, std::nullopt},
      {5500, 10, 40, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const RadarWindow window(c.playerX, c.playerY, 80, 80);
    EXPECT_EQ(window.MapTileOf(c.col, c.row), c.shows)
        << c.playerX << "," << c.playerY << " tile " << c.col << "," << c.row;
    if (c.shows) {
      EXPECT_EQ(window.WindowTileOf(c.shows->first, c.shows->second), (std::pair{c.col, c.row}));
    }
  }
  EXPECT_EQ(RadarWindow(100, 100, 80, 80).WindowTileOf(141, 100), std::nullopt);
}

TEST(RadarTurnTest, RowsStepDownThenLeftAndTilesStepDiagonally) {
  struct Case {
    int col, row;
    TurnedPoint at;
  };
  const Case cases[] = {
      {0, 0, {79, 0}}, {0, 1, {79, 1}}, {0, 2, {78, 1}},      {0, 3, {78, 2}},
      {1, 0, {80, 1}}, {3, 3, {81, 5}}, {79, 79, {119, 119}},
  };
  for (const Case& c : cases) EXPECT_EQ(TurnedPixel(160, c.col, c.row), c.at);
}

TEST(RadarTurnTest, TilesLandOnlyOnTheArtsMarkerPixelsAndNeverOutsideThePicture) {
  Bitmap picture = testing::Solid(4, 4, kRadarMarkerColour);
  picture.Set(2, 1, 0x1234);  // frame where tile (1, 0) would land
  // Tiles 2 x 2 turned into a 4 x 4 picture: (0,0) -> (1,0), (1,0) -> (2,1),
  // (0,1) -> (1,1), (1,1) -> (2,2).
  const std::vector<uint16_t> tiles{0x0A01, 0x0B01, 0x0C01, 0x0D01};
  TurnInto(picture, tiles, 2, 2);
  EXPECT_EQ(picture.At(1, 0), 0x0A01);
  EXPECT_EQ(picture.At(2, 1), 0x1234);
  EXPECT_EQ(picture.At(1, 1), 0x0C01);
  EXPECT_EQ(picture.At(2, 2), 0x0D01);
  EXPECT_EQ(picture.At(0, 0), kRadarMarkerColour);

  Bitmap narrow = testing::Solid(2, 2, kRadarMarkerColour);
  TurnInto(narrow, std::vector<uint16_t>(16, 0x0E01), 4, 4);  // most of them fall outside
  EXPECT_EQ(narrow.At(0, 0), 0x0E01);
}

class RadarTilesTest : public ::testing::Test {
 protected:
  RadarTilesTest() { map.Fill(0, 0, 3, 3, FakeMap::kGrass); }
  // The colour of map tile (x, y) in a 16 x 16 window around (8, 8), at that light.
  uint16_t ColourAt(int x, int y, int level = 0) {
    const RadarWindow window(8, 8, 16, 16);
    const auto tiles = RenderRadarTiles(map, window, level, hues, light);
    const auto tile = window.WindowTileOf(x, y);
    return tiles[size_t(tile->second * 16 + tile->first)];
  }
  FakeMap map;
  const data::HueTable* hues = nullptr;
  render::LightPass light;
};

TEST_F(RadarTilesTest, LandTakesItsColourAndTheVoidOrMissingLandTheMarkerColour) {
  map.SetLand(5, 6, FakeMap::kWater);
  map.SetLand(6, 6, 2);
  map.SetLand(7, 6, 0x4001);  // not a land id
  EXPECT_EQ(ColourAt(4, 6), Rgb(4, 20, 4) | 1);
  EXPECT_EQ(ColourAt(5, 6), Rgb(2, 4, 24) | 1);
  EXPECT_EQ(ColourAt(6, 6), kRadarMarkerColour);
  EXPECT_EQ(ColourAt(7, 6), kRadarMarkerColour);
  map.blocks.erase({1, 1});
  EXPECT_EQ(ColourAt(9, 9), kRadarMarkerColour);
}

TEST_F(RadarTilesTest, TheHighestThingOnATileGivesItsColour) {
  map.SetLand(3, 3, FakeMap::kGrass, 10);
  map.AddStatic(3, 3, FakeMap::kTree, 20);
  map.AddStatic(3, 3, FakeMap::kRock, 12);  // lower, later: the tree stays
  EXPECT_EQ(ColourAt(3, 3), Rgb(2, 10, 2) | 1);
  map.AddStatic(4, 4, FakeMap::kRock, -5);  // below the land
  EXPECT_EQ(ColourAt(4, 4), Rgb(4, 20, 4) | 1);
  map.AddStatic(5, 4, FakeMap::kRock, 0);  // level with it
  EXPECT_EQ(ColourAt(5, 4), Rgb(16, 16, 16) | 1);
  map.AddStatic(6, 4, 0x4123, 0);  // not a static graphic: read as 1
  EXPECT_EQ(ColourAt(6, 4), Rgb(31, 31, 0) | 1);
  map.AddStatic(7, 4, FakeMap::kSnow, 0);  // pure white shows as 243, 243, 243
  EXPECT_EQ(ColourAt(7, 4), Rgb(30, 30, 30) | 1);
}

TEST_F(RadarTilesTest, AHuedStaticTakesItsHuesColourUnlessTheHueIsOutOfRange) {
  data::HueTable table;
  std::vector<uint8_t> group(8 * 88, 0);
  for (int i = 0; i < 32; ++i) group[size_t(4 * 88 + 2 * i + 1)] = 0x7C;  // hue 5: red
  table.ApplyPatchGroup(0, group);
  hues = &table;
  map.AddStatic(3, 3, FakeMap::kRock, 0, 5);
  map.AddStatic(4, 3, FakeMap::kRock, 0, 0x405);
  EXPECT_EQ(ColourAt(3, 3), Rgb(31, 0, 0) | 1);
  EXPECT_EQ(ColourAt(4, 3), Rgb(16, 16, 16) | 1);
}

TEST_F(RadarTilesTest, NightDarkensEachChannelThroughTheTable) {
  map.SetLand(3, 3, FakeMap::kWater);  // 2, 4, 24
  // Row 16 of the table halves a channel: 1, 2, 12.
  EXPECT_EQ(ColourAt(3, 3, 16), Rgb(1, 2, 12) | 1);
  // Row 31 leaves x / 32: black, with the lowest bit still set.
  EXPECT_EQ(ColourAt(3, 3, 31), 0x0001);
  EXPECT_EQ(ColourAt(3, 3, 40), 0x0001);
}

TEST_F(RadarTilesTest, AMissingColourFileGivesBlackTilesThatAreStillNotTransparent) {
  EXPECT_EQ(RadarColours::Parse({}).At(FakeMap::kGrass), 0);
  const std::vector<uint8_t> odd{0x34, 0x12, 0x99};  // a trailing half entry is dropped
  const RadarColours colours = RadarColours::Parse(odd);
  EXPECT_EQ(colours.At(0), 0x1234);
  EXPECT_EQ(colours.At(1), 0);
  EXPECT_EQ(colours.At(kRadarColourCount), 0);
}

// A 16 x 16 radar art whose every pixel is map area but for a frame pixel, so the map
// is 8 x 8 tiles and the player's tile (4, 4) lands on (9, 6).
class RadarGumpTest : public ::testing::Test, protected testing::ManagerFixture {
 protected:
  RadarGumpTest() {
    Bitmap art = testing::Solid(16, 16, kRadarMarkerColour);
    art.Set(0, 15, 0x2222);
    this->art.Put(CRadarGump::kSmallArt, art);
    this->art.Put(CRadarGump::kLargeArt, testing::Solid(32, 32, kRadarMarkerColour));
    map.Fill(0, 0, 3, 3, FakeMap::kGrass);
    map.SetLand(20, 20, FakeMap::kWater);
    map.viewer = RadarViewer{20, 20, false, 0, 0};
    context = manager.context();
    context.radar = &map;
  }
  std::unique_ptr<CRadarGump> Make() { return CRadarGump::Make(context, 0, 0, 5010); }
  uint16_t Player(const CRadarGump& radar) const {
    return radar.frames[0].At(radar.dot().x, radar.dot().y);
  }
  void Ticks(CRadarGump& radar, int n) {
    for (int i = 0; i < n; ++i) radar.Update();
  }

  FakeMap map;
  GumpContext context;
};

TEST_F(RadarGumpTest, ShowsTheMapAroundThePlayerWithTheDotOnThePlayersOwnPixel) {
  auto radar = Make();
  ASSERT_NE(radar, nullptr);
  EXPECT_EQ(radar->mapWidth(), 8);
  EXPECT_EQ(radar->dot(), (TurnedPoint{9, 6}));
  EXPECT_EQ(Player(*radar), kRadarDotColour);
  // A grass tile next to the player, and the frame pixel left alone.
  const TurnedPoint east = TurnedPixel(16, 5, 4);
  EXPECT_EQ(radar->frames[0].At(east.x, east.y), Rgb(4, 20, 4) | 1);
  EXPECT_EQ(radar->frames[0].At(0, 15), 0x2222);
}

TEST_F(RadarGumpTest, RendersAgainOnlyOnceHalfASecondHasPassed) {
  auto radar = Make();
  ASSERT_EQ(radar->renderCount(), 1u);
  clock.Advance(499);
  radar->Update();
  EXPECT_EQ(radar->renderCount(), 1u);
  map.viewer->x = 21;  // the player moved: the next render shows it
  clock.Advance(1);
  radar->Update();
  EXPECT_EQ(radar->renderCount(), 2u);
  const TurnedPoint west = TurnedPixel(16, 3, 4);
  EXPECT_EQ(radar->frames[0].At(west.x, west.y), Rgb(2, 4, 24) | 1);
  clock.Advance(499);
  radar->Update();
  EXPECT_EQ(radar->renderCount(), 2u);
}

TEST_F(RadarGumpTest, TheDotBlinksEveryFifthTickAndKeepsItsPhaseAcrossRenders) {
  auto radar = Make();
  Ticks(*radar, 4);
  EXPECT_EQ(Player(*radar), kRadarDotColour);
  Ticks(*radar, 1);
  EXPECT_EQ(Player(*radar), Rgb(2, 4, 24) | 1);  // the player stands on the water tile
  // A render in the dark half keeps it dark, and the count goes on: 5 more ticks.
  clock.Advance(600);
  Ticks(*radar, 1);
  EXPECT_EQ(radar->renderCount(), 2u);
  EXPECT_EQ(Player(*radar), Rgb(2, 4, 24) | 1);
  Ticks(*radar, 3);
  EXPECT_EQ(Player(*radar), Rgb(2, 4, 24) | 1);
  Ticks(*radar, 1);
  EXPECT_EQ(Player(*radar), kRadarDotColour);
  clock.Advance(600);
  Ticks(*radar, 1);  // and a render in the shown half shows the dot at once
  EXPECT_EQ(Player(*radar), kRadarDotColour);
}

TEST_F(RadarGumpTest, NightDarkensTheMapButAGhostSeesItInFullLight) {
  map.viewer->globalLight = 20;
  map.viewer->personalLight = 4;  // the player's own light: level 16 is left
  auto radar = Make();
  const TurnedPoint east = TurnedPixel(16, 5, 4);
  EXPECT_EQ(radar->frames[0].At(east.x, east.y), Rgb(2, 10, 2) | 1);
  map.viewer->ghost = true;
  clock.Advance(500);
  radar->Update();
  EXPECT_EQ(radar->frames[0].At(east.x, east.y), Rgb(4, 20, 4) | 1);
}

TEST_F(RadarGumpTest, WithoutAPlayerTheArtShowsAlone) {
  map.viewer.reset();
  auto radar = Make();
  EXPECT_EQ(radar->frames[0].At(5, 5), kRadarMarkerColour);
}

TEST_F(RadarGumpTest, ADoubleClickMinimizesToThePlateAndBack) {
  CRadarGump* radar = manager.Add(Make());
  ASSERT_EQ(radar->frames.size(), 2u);
  EXPECT_EQ(radar->frames[1].width, 40);
  EXPECT_EQ(radar->frames[1].height, 20);
  EXPECT_EQ(radar->frames[1].At(39, 19), 0x1414);
  for (int i = 0; i < 2; ++i) {
    manager.LeftDown(radar->x + 8, radar->y + 8);
    manager.LeftUp(radar->x + 8, radar->y + 8);
  }
  EXPECT_TRUE(radar->minimized);
  EXPECT_EQ(radar->currentFrame, 1);
  EXPECT_EQ(radar->shownWidth(), 40);
  clock.Advance(1000);
  for (int i = 0; i < 2; ++i) {
    manager.LeftDown(radar->x + 5, radar->y + 5);
    manager.LeftUp(radar->x + 5, radar->y + 5);
  }
  EXPECT_FALSE(radar->minimized);
  EXPECT_EQ(radar->currentFrame, 0);
}

TEST_F(RadarGumpTest, OpeningItAgainReplacesItWithTheLargeOneAndARightClickCloses) {
  GumpManager withMap(context);
  CGump* small = OpenGump(withMap, {}, kKindRadarSmall, nullptr, false);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->width, 16);
  EXPECT_EQ(std::pair(small->x, small->y), std::pair(640 - 16, 0));
  CGump* large = OpenGump(withMap, {}, kKindRadarSmall, nullptr, false);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(large->width, 32);
  EXPECT_EQ(withMap.gumps().size(), 1u);
  EXPECT_EQ(FindRadarGump(withMap), large);
  EXPECT_FALSE(large->DesktopRecordFor(0).has_value());  // the layout keeps no radar
  withMap.RightDown(large->x + 16, large->y + 16);
  withMap.RightUp(large->x + 16, large->y + 16);
  EXPECT_EQ(FindRadarGump(withMap), nullptr);
}

TEST_F(RadarGumpTest, WithoutItsArtNoRadarOpens) {
  GumpManager bare(GumpContext{});
  EXPECT_EQ(OpenGump(bare, {}, kKindRadarLarge, nullptr, false), nullptr);
}

}  // namespace
}  // namespace kv::gumps
