// The world view over a small world: picking, mobiles and effects, the circle of
// transparency and scrolling.
#include <gtest/gtest.h>

#include "render/item_span.h"
#include "render/view_geometry.h"
#include "render/world_renderer.h"
#include "view_fixture.h"

namespace kv::render::testing {
namespace {

// Only the diamond inside a land tile's box counts: 22 across on the top row is the diamond's top
// corner, while the box's top-left corner lies outside it. With the last argument true, the tile
// is not returned even at its top corner.
TEST_F(WorldViewTest, PickingFindsTheTopCornerOfALandTileButNotItsBoxCorner) {
  SetLandArt(kGrass, kGrassColour);
  data.SetCell(kPlayerX + 2, kPlayerY + 2, kGrass, 0);
  PlacePlayerAndLoad();
  Redraw();
  world::CellObject* tile = LandAt(kPlayerX + 2, kPlayerY + 2);
  ASSERT_NE(tile, nullptr);
  const int sx = tile->bounds.left - view->scrollX();
  const int sy = tile->bounds.top - view->scrollY();
  EXPECT_EQ(view->PickObject(sx + 22, sy + 0, false), tile);
  EXPECT_NE(view->PickObject(sx + 0, sy + 0, false), tile);
  EXPECT_EQ(view->PickObject(sx + 22, sy + 0, true), nullptr);
}

TEST_F(WorldViewTest, PickingPrefersWhatIsDrawnInFrontAndSeesThroughTransparentPixels) {
  SetStaticArt(kWall, 40, 60, 0x7C00);
  // A ring: opaque border, transparent middle.
  std::vector<uint16_t> ring(20 * 20, 0x001F);
  // Pixels 5 to 14 each way are set to 0, the transparent value, leaving a 5-pixel opaque border.
  for (int y = 5; y < 15; ++y)
    for (int x = 5; x < 15; ++x) ring[size_t(y * 20 + x)] = 0;
  art.statics[kCrate] = test::EncodeStaticImage(20, 20, ring);
  AddStatic(kPlayerX + 2, kPlayerY + 2, 0, kWall);
  PlacePlayerAndLoad();
  // One cell further out and at z 10, the crate is drawn after the wall and overlaps it, as the
  // next assertion requires.
  world::ItemObject* item = Announce(0x40000003, kCrate, kPlayerX + 3, kPlayerY + 3, 10);
  Redraw();
  const world::GameObject* wall = StaticsAt(kPlayerX + 2, kPlayerY + 2).at(0);
  ASSERT_TRUE(item->bounds.Intersects(wall->bounds));
  const int ix = item->bounds.left - view->scrollX();
  const int iy = item->bounds.top - view->scrollY();
  // One pixel in from the corner hits the opaque border, so the object in front wins.
  EXPECT_EQ(view->PickObject(ix + 1, iy + 1, true), item);
  // Through the hole the wall behind is found.
  const int holeX = item->bounds.left + 10, holeY = item->bounds.top + 10;
  ASSERT_TRUE(wall->bounds.Contains(holeX, holeY));
  EXPECT_EQ(view->PickObject(holeX - view->scrollX(), holeY - view->scrollY(), true), wall);
}

TEST_F(WorldViewTest, TheDrawCountMovesWhenWhatAPointShowsMayHaveChanged) {
  // What the pointer rests on is looked up again only when this count moved, so every
  // change to the picture must move it and an idle redraw must not.
  SetStaticArt(kCrate, 20, 20, 0x001F);
  PlacePlayerAndLoad();
  world::ItemObject* item = Announce(0x40000003, kCrate, kPlayerX + 3, kPlayerY + 3, 0);
  Redraw();
  const uint64_t drawn = view->drawCount();
  view->DrawDirty();
  EXPECT_EQ(view->drawCount(), drawn);  // nothing changed, nothing drawn

  const int ix = item->bounds.left - view->scrollX() + 10;
  const int iy = item->bounds.top - view->scrollY() + 10;
  ASSERT_EQ(view->PickObject(ix, iy, true), item);
  // Deleting the item changes the picture, so the next DrawDirty must move the count, and the same
  // point then finds nothing.
  world.DeleteObject(item->serial);
  view->DrawDirty();
  EXPECT_GT(view->drawCount(), drawn);
  EXPECT_EQ(view->PickObject(ix, iy, true), nullptr);

  const uint64_t beforeScroll = view->drawCount();
  // A 44-pixel scroll also counts as a change.
  view->ScrollTo(view->scrollX() + 44, view->scrollY());
  view->DrawDirty();
  EXPECT_GT(view->drawCount(), beforeScroll);
}

TEST_F(WorldViewTest, MobilesAreDrawnAndPickedThroughTheirFrame) {
  GrassAround();
  SetBodyFrame(10, 40, 0x7FFF);
  // The player takes body 400, and MemoryArt gives every body the one 10 x 40 white frame.
  PlacePlayerAndLoad(0, 400);
  Redraw();
  const world::PlayerObject& player = world.player();
  const data::Point anchor = view->PoseOf(player).anchor;
  // The frame stands on the anchor, so 20 pixels above the anchor is its middle.
  EXPECT_EQ(ScreenPixelAtWorld(anchor.x, anchor.y - 20), 0x7FFF);
  EXPECT_EQ(view->PickObject(anchor.x - view->scrollX(), anchor.y - 20 - view->scrollY(), true),
            &player);
  // The bounds reach the frame's full 40 rows above the anchor.
  EXPECT_EQ(player.bounds.top, anchor.y - 40);
}

TEST_F(WorldViewTest, ATallCreatureHangsOverWhatStandsInTheCellsInFrontOfIt) {
  constexpr uint16_t kHide = 0x4631;
  test::AnimFrameSpec frame{10, 0, 20, 70};
  // Rows run from 20 above the anchor to 49 below it, 20 pixels wide starting 10 to the left of
  // it.
  for (int dy = -20; dy < 50; ++dy) frame.runs.push_back({-10, dy, std::vector<uint8_t>(20, 1)});
  art.body = test::EncodeAnimEntry({0, kHide}, {frame});
  SetStaticArt(kWall, 44, 60, 0x7C00);
  AddStatic(kPlayerX + 3, kPlayerY + 3, 0, kWall);
  PlacePlayerAndLoad();
  world::ObjectUpdate update;
  update.serial = 7;
  update.graphic = 50;  // a creature body: below 400
  update.x = kPlayerX + 2;
  update.y = kPlayerY + 2;
  world::ItemObject* creature = world.UpdateObject(update);
  ASSERT_NE(creature, nullptr);
  Redraw();
  const data::Point anchor = view->PoseOf(*static_cast<world::MobileObject*>(creature)).anchor;
  const world::GameObject* wall = StaticsAt(kPlayerX + 3, kPlayerY + 3).at(0);
  // The point 30 below the anchor lies inside the wall, which stands one cell nearer the viewer.
  ASSERT_TRUE(wall->bounds.Contains(anchor.x, anchor.y + 30));
  EXPECT_EQ(ScreenPixelAtWorld(anchor.x, anchor.y - 10), kHide);
  EXPECT_EQ(ScreenPixelAtWorld(anchor.x, anchor.y + 30), kHide);  // drawn again after the wall
  // At 15 to the right the point is past the frame's right edge at 9, so the wall shows there.
  EXPECT_EQ(ScreenPixelAtWorld(anchor.x + 15, anchor.y + 30), 0x7C00);
}

TEST_F(WorldViewTest, AMovingEffectHangsOverItsPointAndTurnsWithItsAngle) {
  constexpr uint16_t kBolt = 0x1000;
  SetStaticArt(kBolt, 20, 4, 0x7FE0);  // a horizontal bar
  PlacePlayerAndLoad();
  world::EffectSpec spec;
  spec.graphic = kBolt;
  spec.sourceX = int16_t(kPlayerX + 2);
  spec.sourceY = int16_t(kPlayerY);
  world::MissileObject* effect = world.CreateEffect(spec);
  // Screen position changes go between RemoveFromCell and PlaceInCell, which then sets the bounds
  // from them, as the next check confirms.
  effect->RemoveFromCell();
  effect->screenX = effect->column * kHalfCell;
  effect->screenY = effect->row * kHalfCell;
  effect->PlaceInCell();
  EXPECT_EQ(effect->bounds, EffectRect(effect->screenX, effect->screenY, 20, 4));
  Redraw();
  // EffectRect centres the art on screenX and ends it at screenY, so the 4-row bar covers rows
  // screenY - 4 to screenY - 1, and cy is its middle.
  const int cx = effect->screenX, cy = effect->screenY - 2;
  EXPECT_EQ(ScreenPixelAtWorld(cx + 8, cy), 0x7FE0);
  // At 8 above the centre the point is outside the flat bar, so only the black background shows.
  EXPECT_EQ(ScreenPixelAtWorld(cx, cy - 8), 0);

  effect->RemoveFromCell();
  effect->angle = 64;  // a quarter turn: the bar stands upright about its centre
  effect->PlaceInCell();
  // The turned bar's box is at least 20 tall and under 10 wide.
  EXPECT_GE(effect->bounds.height(), 20);
  EXPECT_LT(effect->bounds.width(), 10);
  Redraw();
  EXPECT_EQ(ScreenPixelAtWorld(cx, cy - 8), 0x7FE0);
  EXPECT_EQ(ScreenPixelAtWorld(cx, cy + 8), 0x7FE0);
  EXPECT_EQ(ScreenPixelAtWorld(cx + 8, cy), 0);
}

TEST_F(WorldViewTest, StaticsAboveThePlayerFadeTowardTheCircleCentreAndCannotBePicked) {
  SetStaticArt(kWall, 44, 80, 0x7C00);
  AddStatic(kPlayerX + 1, kPlayerY + 1, 10, kWall);
  PlacePlayerAndLoad();
  ViewOptions options;
  options.useCircleTrans = true;  // radius 64 around the middle of the game area
  view->SetOptions(options);
  Redraw();
  const world::GameObject* wall = StaticsAt(kPlayerX + 1, kPlayerY + 1).at(0);
  // The wall covers the point 26 pixels below the circle's centre at 320, 240.
  ASSERT_TRUE(wall->bounds.Offset(-view->scrollX(), -view->scrollY()).Contains(320, 266));
  EXPECT_EQ(buffer.At(320, 240), 0);  // at the centre only what lies behind
  // The fade follows the squared distance 26 x 26 against the squared radius 64 x 64.
  EXPECT_EQ(buffer.At(320, 266), CircleBlend(0x7C00, 0, 26 * 26, 64 * 64, PixelFormat::RGB555));
  EXPECT_EQ(buffer.At(320, 266), 0x1400);
  // While it is faded inside the circle, the wall is not picked; with the circle off, it is.
  EXPECT_NE(view->PickObject(320, 250, true), wall);
  options.useCircleTrans = false;
  view->SetOptions(options);
  Redraw();
  EXPECT_EQ(buffer.At(320, 240), 0x7C00);
  EXPECT_EQ(view->PickObject(320, 250, true), wall);
}

TEST_F(WorldViewTest, ScrollingRedrawsOnlyStripsAndMatchesAFullRedraw) {
  GrassAround();
  SetStaticArt(kWall, 44, 80, 0x7C00);
  SetStaticArt(kCrate, 20, 20, 0x001F);
  // i takes -6, -3, 0, 3 and 6. The odd ones, whose i % 2 is -1 or 1, get a wall and the rest a
  // crate. They sit at rows y + 3, y + 1, y, y - 1 and y - 3, since i / 2 truncates toward zero.
  for (int i = -6; i <= 6; i += 3)
    AddStatic(kPlayerX + i, kPlayerY - i / 2, 0, i % 2 ? kWall : kCrate);
  PlacePlayerAndLoad();
  Redraw();
  // The player walks a few steps; every step the view follows with a small scroll.
  for (int step = 1; step <= 3; ++step) {
    world.player().RemoveFromCell();
    world.player().x = int16_t(kPlayerX + step);
    world.player().PlaceInCell();
    Redraw();
  }
  // A second view over a fresh buffer draws the same world whole, for comparison.
  BackBuffer fresh;
  WorldView other(world, cache, hues, fresh);
  auto [x, y] = other.PlayerScroll();
  other.ScrollTo(x, y);
  other.DrawDirty();
  for (int sy = 0; sy < kGameHeight; ++sy)
    for (int sx = 0; sx < kGameWidth; ++sx)
      ASSERT_EQ(buffer.At(sx, sy), fresh.At(sx, sy)) << sx << "," << sy;
  // The steps moved the buffer's start away from 0, so the match above came through the scrolled
  // buffer.
  EXPECT_NE(buffer.start(), 0);
}

}  // namespace
}  // namespace kv::render::testing
