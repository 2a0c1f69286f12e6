// The world view: projection, draw order and hiding over a small world.
#include <gtest/gtest.h>

#include "render/view_geometry.h"
#include "view_fixture.h"

namespace kv::render::testing {
namespace {

TEST(ViewGeometry, RectanglesOfEveryKind) {
  // The expected box fits 100 x 22 - 22 = 2178 across and 50 x 22 - 4 x 5 = 1080 down, 44 pixels
  // square, so each step of z lifts it 4 pixels.
  EXPECT_EQ(FlatLandRect(100, 50, 5), (Rect{2178, 1080, 2222, 1124}));
  // Corner heights on screen 1100, 1106, 1112, 1106.
  EXPECT_EQ(SlopedLandRect(100, 50, {0, 4, 8, 4}), (Rect{2178, 1100, 2222, 1112}));
  // The 30 x 50 art is centred on x 2200, running 2185 to 2215, and ends at 1143.
  EXPECT_EQ(ArtRect(100, 50, 0, 30, 50, false), (Rect{2185, 1093, 2215, 1143}));
  // The true form, used for a stacked pile below, widens the box by 2 on the left and 3 on the
  // right and raises its top by 5.
  EXPECT_EQ(ArtRect(100, 50, 0, 30, 50, true), (Rect{2183, 1088, 2218, 1143}));
  // z 10 lifts the art by 40 pixels, 4 per step.
  EXPECT_EQ(ArtRect(100, 50, 10, 30, 50, false), ArtRect(100, 50, 0, 30, 50, false).Offset(0, -40));
  const data::Point anchor = MobileAnchor(100, 50, 0, 0, 0);
  EXPECT_EQ(anchor.x, 2201);
  EXPECT_EQ(anchor.y, 1120);
  // z 2 lifts the anchor 8 pixels, and an offset of 44 moves it 44 to the left.
  const data::Point stepping = MobileAnchor(100, 50, 2, 44, 0);
  EXPECT_EQ(stepping.x, 2157);
  EXPECT_EQ(stepping.y, 1112);
  // An effect's box is centred across its x and ends at its y.
  EXPECT_EQ(EffectRect(500, 400, 20, 10), (Rect{490, 390, 510, 400}));
}

TEST(ViewGeometry, LandDiamondHitRule) {
  EXPECT_TRUE(LandDiamondHit(22, 0));   // the top corner: u + v = 22, v + 43 - u = 21
  EXPECT_FALSE(LandDiamondHit(0, 0));   // u + v = 0
  EXPECT_TRUE(LandDiamondHit(22, 22));  // the middle
  // The right corner of the box lies outside the diamond.
  EXPECT_FALSE(LandDiamondHit(43, 0));
}

TEST(ViewGeometry, DrawListRunsBackToFrontOverTheVisibleDiamond) {
  const std::vector<uint16_t> list = BuildDrawList();
  EXPECT_EQ(list.size(), 1857u);  // 40 odd diagonals of 24 cells, 39 even ones of 23
  for (size_t i = 0; i < list.size(); ++i) {
    const int dx = DrawListDx(list[i]), dy = DrawListDy(list[i]);
    // Every entry lies in the diamond where dx and dy differ by under 24 and their sum is between
    // 25 and 103.
    ASSERT_LT(std::abs(dx - dy), 24);
    ASSERT_GT(dx + dy, 24);
    ASSERT_LT(dx + dy, 104);
    if (i == 0) continue;
    const int pdx = DrawListDx(list[i - 1]), pdy = DrawListDy(list[i - 1]);
    // Entries go by increasing dx + dy, and by dx within one diagonal, so cells further back come
    // first.
    ASSERT_TRUE(pdx + pdy < dx + dy || (pdx + pdy == dx + dy && pdx < dx)) << i;
  }
  // Entries pack dx + 64 x dy, so the first is dx 1, dy 24: the smallest sum above 24 whose
  // difference stays under 24.
  EXPECT_EQ(list.front(), uint16_t(1 + 64 * 24));
  // The centre cell is in the list.
  EXPECT_NE(std::find(list.begin(), list.end(), uint16_t(kWindowCentre + 64 * kWindowCentre)),
            list.end());
}

TEST_F(WorldViewTest, PlacedObjectsTakeTheViewsRectangles) {
  SetStaticArt(kWall, 44, 80, 0x7C00);
  AddStatic(kPlayerX + 1, kPlayerY, 5, kWall);
  SetTile(kCrate, flags::kStackable);
  SetStaticArt(kCrate, 20, 10, 0x001F);
  GrassAround();
  data::LandTileData textured;
  textured.textureId = 1;
  world::testing::SetLandTile(data.tiles, kGrass, textured);
  // Raising the neighbour at kPlayerX + 1 to height 8 lifts a corner of the player's own tile.
  data.SetCell(kPlayerX + 1, kPlayerY, kGrass, 8);
  PlacePlayerAndLoad();
  // With kStackable set, the announced pile takes the true form of ArtRect.
  world::ItemObject* pile = Announce(0x40000001, kCrate, kPlayerX, kPlayerY + 1, 0, 3);
  ASSERT_NE(pile, nullptr);

  const world::GameObject* wall = StaticsAt(kPlayerX + 1, kPlayerY).at(0);
  EXPECT_EQ(wall->bounds, ArtRect(wall->column, wall->row, 5, 44, 80, false));
  EXPECT_EQ(pile->bounds, ArtRect(pile->column, pile->row, 0, 20, 10, true));
  const world::CellObject* land = LandAt(kPlayerX, kPlayerY);
  ASSERT_NE(land, nullptr);
  ASSERT_TRUE(land->IsStretched());  // its east corner rises
  const auto& corners = static_cast<const world::StretchedLandTileObject*>(land)->corners;
  EXPECT_EQ(land->bounds, SlopedLandRect(land->column, land->row, corners));
  const world::CellObject* flat = LandAt(kPlayerX + 5, kPlayerY + 5);
  EXPECT_EQ(flat->bounds, FlatLandRect(flat->column, flat->row, 0));
  // A cell's column is columnOffset plus x minus y.
  EXPECT_EQ(land->column, world.view().columnOffset + kPlayerX - kPlayerY);
}

TEST_F(WorldViewTest, ATexturedTileCoversExactlyThePixelsOfTheFlatDiamondRule) {
  // Level corners, but a raised cell nearby: the tile is drawn as two triangles.
  constexpr uint16_t kTexture = 1;
  constexpr uint16_t kTextureColour = 0x2A5F;
  data::LandTileData textured;
  textured.textureId = kTexture;
  world::testing::SetLandTile(data.tiles, kGrass, textured);
  test::ByteVector texels;
  for (int i = 0; i < 64 * 64; ++i) test::Put16(texels, kTextureColour);
  art.textures[kTexture] = texels;
  const int x = kPlayerX + 3, y = kPlayerY + 3;
  data.SetCell(x, y, kGrass, 0);
  data.SetCell(x - 1, y, 0x0007, 8);  // no art: only shapes the neighbourhood
  PlacePlayerAndLoad();
  Redraw();
  const world::CellObject* tile = LandAt(x, y);
  ASSERT_TRUE(tile->IsStretched());
  // The loop also checks a 2-pixel margin around the 44 x 44 box, which must stay 0.
  for (int r = -2; r < kCellSize + 2; ++r) {
    for (int c = -2; c < kCellSize + 2; ++c) {
      bool inside = false;
      // In the top half, row r covers columns 21 - r to 22 + r, so row 0 is 2 pixels wide and row
      // 21 spans 0 to 43.
      if (r >= 0 && r < kHalfCell) inside = c >= 21 - r && c <= 22 + r;
      // The bottom half narrows again: row 22 spans 1 to 42 and row 42 spans 21 to 22, while the
      // last row, 43, stays empty.
      if (r >= kHalfCell && r < kCellSize - 1) inside = c >= r - 21 && c <= 64 - r;
      ASSERT_EQ(ScreenPixelAtWorld(tile->bounds.left + c, tile->bounds.top + r),
                inside ? kTextureColour : 0)
          << "row " << r << " column " << c;
    }
  }
  // Half light at every corner scales each channel through row 16 of the darkening table.
  view->SetCornerLight([](const world::StretchedLandTileObject&) {
    return std::array<int, 4>{16, 16, 16, 16};
  });
  view->DrawDirty();
  // Red 10, green 18 and blue 31 become 5, 9 and 15.
  const uint16_t darkened =
      uint16_t(((0x2A5F >> 10) * 16 / 32) << 10 | (((0x2A5F >> 5) & 31) * 16 / 32) << 5 |
               (0x2A5F & 31) * 16 / 32);
  EXPECT_EQ(ScreenPixelAtWorld(tile->bounds.left + 22, tile->bounds.top + 22), darkened);
}

TEST_F(WorldViewTest, TheViewCentresThePlayersAnchor) {
  PlacePlayerAndLoad();
  const world::PlayerObject& player = world.player();
  auto [x, y] = view->PlayerScroll();
  // The anchor with no offset is the point the scroll centres.
  const data::Point anchor = MobileAnchor(player.column, player.row, player.z, 0, 0);
  // 320, 240 is the middle of the game area.
  EXPECT_EQ(anchor.x - x, 320);
  EXPECT_EQ(anchor.y - y, 240);
}

TEST_F(WorldViewTest, LandIsDrawnFirstAndEqualKeysKeepTheirOrderOfArrival) {
  GrassAround();
  SetStaticArt(kWall, 20, 30, 0x7C00);
  SetStaticArt(kCrate, 20, 30, 0x001F);
  AddStatic(kPlayerX + 2, kPlayerY, 0, kWall);
  AddStatic(kPlayerX + 2, kPlayerY, 0, kCrate);  // same cell and z, read later
  world.player().graphic = 0;
  PlacePlayer(kPlayerX, kPlayerY, 0);
  world.surroundings().LoadStatics(kPlayerX, kPlayerY);
  // Land is loaded last, yet the assertion below requires the cell to start with it.
  world.surroundings().LoadLand(kPlayerX, kPlayerY);  // land arrives after the statics
  ASSERT_TRUE(world.cells().FirstAt(kPlayerX + 2, kPlayerY)->IsTerrain());
  Redraw();
  // Index 1 is the crate, the second of the two statics in the same cell.
  const world::GameObject* crate = StaticsAt(kPlayerX + 2, kPlayerY).at(1);
  ASSERT_EQ(crate->graphic, kCrate);
  // The later static covers the earlier one; the land under both shows nowhere.
  EXPECT_EQ(ScreenPixelAtWorld(crate->bounds.left + 10, crate->bounds.bottom - 2), 0x001F);
}

TEST_F(WorldViewTest, ABackgroundStaticGoesBeforeAnItemAtTheSameHeight) {
  SetTile(kRug, flags::kBackground);
  SetStaticArt(kRug, 20, 30, 0x7C00);
  SetStaticArt(kCrate, 20, 30, 0x001F);
  AddStatic(kPlayerX + 2, kPlayerY, 0, kRug);
  PlacePlayerAndLoad();
  world::ItemObject* item = Announce(0x40000002, kCrate, kPlayerX + 2, kPlayerY, 0);
  const world::GameObject* rug = StaticsAt(kPlayerX + 2, kPlayerY).at(0);
  // The background flag gives the rug a sortZ of -1, below an item at z 0, so the rug is drawn
  // first and the crate over it.
  EXPECT_EQ(rug->sortZ, -1);
  Redraw();
  EXPECT_EQ(ScreenPixelAtWorld(item->bounds.left + 10, item->bounds.bottom - 2), 0x001F);
}

TEST_F(WorldViewTest, MaximumViewHeightHidesFromItsHeightUp) {
  SetStaticArt(kWall, 10, 10, 0x7C00);
  SetStaticArt(kCrate, 10, 10, 0x001F);
  AddStatic(kPlayerX + 3, kPlayerY, 20, kWall);
  AddStatic(kPlayerX, kPlayerY + 3, 19, kCrate);
  PlacePlayerAndLoad();
  // The limit hides the wall at exactly z 20, while the crate at 19 stays drawn.
  world.view().maxViewHeight = 20;
  Redraw();
  const world::GameObject* high = StaticsAt(kPlayerX + 3, kPlayerY).at(0);
  const world::GameObject* low = StaticsAt(kPlayerX, kPlayerY + 3).at(0);
  EXPECT_EQ(ScreenPixelAtWorld(high->bounds.left + 5, high->bounds.top + 5), 0);
  EXPECT_EQ(ScreenPixelAtWorld(low->bounds.left + 5, low->bounds.top + 5), 0x001F);
}

TEST_F(WorldViewTest, CeilingsAndRoofsSetTheMaximumViewHeight) {
  SetTile(kFloor, flags::kSurface);
  SetTile(kTree, flags::kFoliage);
  AddStatic(kPlayerX, kPlayerY, 20, kFloor);  // an upper floor right over the player
  AddStatic(kPlayerX, kPlayerY, 18, kTree);   // foliage is never a ceiling
  AddStatic(kPlayerX, kPlayerY, 14, kFloor);  // too close to the player's feet
  PlacePlayerAndLoad();
  // The floor at z 20 becomes the limit, while the foliage at 18 and the floor at 14 are passed
  // over.
  view->UpdateViewLimits();
  EXPECT_EQ(world.view().maxViewHeight, 20);
}

TEST_F(WorldViewTest, ARoofInFrontHidesFromTheLowestTileOfItsArea) {
  SetTile(kRoof, flags::kRoof, 3);
  // All three roof tiles have height 3 and lie in front of the player.
  AddStatic(kPlayerX + 1, kPlayerY + 1, 30, kRoof);
  AddStatic(kPlayerX + 2, kPlayerY + 1, 27, kRoof);  // the eaves, one step lower
  AddStatic(kPlayerX + 3, kPlayerY + 1, 10, kRoof);  // too low to be above the player
  PlacePlayerAndLoad();
  view->UpdateViewLimits();
  // The limit comes from the eaves at 27, the lowest roof above the player, not from the higher
  // peak at 30.
  EXPECT_EQ(world.view().maxViewHeight, 27);
  // With nothing overhead the limit goes again.
  world.SetPosition(world.player(), kPlayerX - 5, kPlayerY - 5, 0);
  view->UpdateViewLimits();
  EXPECT_EQ(world.view().maxViewHeight, world::kNoViewHeightLimit);
}

TEST_F(WorldViewTest, GroundFarAboveThePlayerCutsTheView) {
  // The player stands under ground at z 40; a floor two cells away lies on low land.
  SetLandArt(kGrass, kGrassColour);
  for (int y = kPlayerY - 20; y <= kPlayerY + 20; ++y)
    for (int x = kPlayerX - 20; x <= kPlayerX + 20; ++x) data.SetCell(x, y, kGrass, 40);
  // Two cells east, the land drops to 0 under a floor.
  data.SetCell(kPlayerX + 2, kPlayerY, kGrass, 0);
  SetStaticArt(kFloor, 44, 44, 0x001F);
  AddStatic(kPlayerX + 2, kPlayerY, 0, kFloor);
  AddStatic(kPlayerX - 2, kPlayerY, 0, kFloor);
  PlacePlayerAndLoad(0);
  view->UpdateViewLimits();
  EXPECT_TRUE(world.view().groundCut);
  EXPECT_EQ(world.view().cutHeight, 16);
  Redraw();
  const world::GameObject* floor = StaticsAt(kPlayerX + 2, kPlayerY).at(0);
  // The low floor stays visible through the cut.
  EXPECT_EQ(ScreenPixelAtWorld(floor->bounds.left + 22, floor->bounds.top + 30), 0x001F);
  const world::CellObject* high = LandAt(kPlayerX - 6, kPlayerY + 6);
  // High land at z 40, far off, is not drawn, so the background 0 shows.
  EXPECT_EQ(ScreenPixelAtWorld(high->bounds.left + 22, high->bounds.top + 22), 0);
  // The cave under the ground stays in view: the player and a floor beside it on
  // high land are drawn.
  EXPECT_FALSE(world.player().IsHiddenFromView());
  EXPECT_FALSE(StaticsAt(kPlayerX - 2, kPlayerY).at(0)->IsHiddenFromView());

  world.SetPosition(world.player(), kPlayerX, kPlayerY, 30);  // up on the ground again
  view->UpdateViewLimits();
  EXPECT_FALSE(world.view().groundCut);
  // Leaving the cut clears groundCut and asks the buffer for a full redraw.
  EXPECT_TRUE(buffer.fullRedrawRequested());
}

TEST_F(WorldViewTest, FoliageInFrontOfThePlayerIsDrawnTranslucent) {
  GrassAround();
  SetBodyFrame(20, 60, 0x7FFF);
  constexpr uint16_t kLeaves = 0x7C1F;
  SetTile(kTree, flags::kFoliage, 20);
  SetStaticArt(kTree, 44, 120, kLeaves);
  AddStatic(kPlayerX + 1, kPlayerY + 1, 0, kTree);
  AddStatic(kPlayerX - 3, kPlayerY - 3, 0, kTree);  // behind the player: stays solid
  PlacePlayerAndLoad(0, 400);
  view->UpdateViewLimits();
  Redraw();
  const world::GameObject* front = StaticsAt(kPlayerX + 1, kPlayerY + 1).at(0);
  const world::GameObject* back = StaticsAt(kPlayerX - 3, kPlayerY - 3).at(0);
  // A nonzero hiddenCache marks the front tree, between the viewer and the player, for translucent
  // drawing, while the tree behind keeps 0.
  EXPECT_NE(front->hiddenCache, 0);
  EXPECT_EQ(back->hiddenCache, 0);
  // Over grass the leaves keep only a quarter of their colour.
  const int x = front->bounds.left + 22;
  const int y = front->bounds.bottom - 4;
  EXPECT_EQ(ScreenPixelAtWorld(x, y), TranslucentMix(kGrassColour, kLeaves));
  EXPECT_EQ(ScreenPixelAtWorld(back->bounds.left + 22, back->bounds.bottom - 4), kLeaves);
}

}  // namespace
}  // namespace kv::render::testing
