/*
 * Drives mouse handling through the fixture on the fake 640 by 480 screen, with pointer directions
 * measured from its centre. Holding the right button walks one step per Tick, but only when the
 * walk seam is ready and no gump covers the pointer. A left double click pathfinds to the picked
 * spot. The cursor shape follows the pointer, war mode and the gumps.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"
#include "render/cursor/cursor_shape_table.h"

namespace kv::app::input::testing {
namespace {

using platform::EventType;
using platform::MouseButton;

// The centre of the fake window's 640 by 480 screen; walk directions in these tests are taken
// relative to it.
constexpr int kCentreX = 320;
constexpr int kCentreY = 240;

using MouseInputTest = InputTest;

TEST_F(MouseInputTest, HeldRightButtonWalksTowardThePointerEachTick) {
  // Up and to the right of centre gives direction 1, and the later move straight below gives 4;
  // each step is issued only on Tick.
  Mouse(EventType::MouseDown, kCentreX + 100, kCentreY - 100, MouseButton::Right);
  input().Tick();
  Mouse(EventType::MouseMove, kCentreX, kCentreY + 200);
  input().Tick();
  EXPECT_EQ(walk.steps, (std::vector<Step>{{1, -1}, {4, -1}}));
  Mouse(EventType::MouseUp, kCentreX, kCentreY + 200, MouseButton::Right);
  input().Tick();
  EXPECT_EQ(walk.steps.size(), 2u);
}

TEST_F(MouseInputTest, MouseWalkWaitsForTheQueueAndStopsOverGumps) {
  Mouse(EventType::MouseDown, kCentreX + 100, kCentreY, MouseButton::Right);
  walk.ready = false;
  input().Tick();
  walk.ready = true;
  // The rectangle covers the pointer at 420,240, so this tick sends no step even though the walk
  // is ready.
  gumps.cover = {400, 200, 500, 300};
  input().Tick();
  EXPECT_TRUE(walk.steps.empty());
  gumps.cover = {};
  input().Tick();
  EXPECT_EQ(walk.steps, (std::vector<Step>{{2, -1}}));
}

TEST_F(MouseInputTest, PressTakenByAGumpDoesNotWalk) {
  gumps.cover = {0, 0, 640, 480};
  Mouse(EventType::MouseDown, 400, 300, MouseButton::Right);
  // The cover is gone before the tick, yet no step follows, because the press was already taken
  // when it happened.
  gumps.cover = {};
  input().Tick();
  EXPECT_TRUE(walk.steps.empty());
}

TEST_F(MouseInputTest, LeftPressTakenByAGumpNeverReachesTheWorld) {
  gumps.cover = {0, 0, 640, 480};  // a modal box swallows presses everywhere
  Mouse(EventType::MouseDown, 400, 300, MouseButton::Left);
  Mouse(EventType::MouseUp, 400, 300, MouseButton::Left);
  EXPECT_TRUE(world.leftDowns.empty());
  EXPECT_EQ(world.leftUps, 0);
  gumps.cover = {};
  Mouse(EventType::MouseDown, 400, 300, MouseButton::Left);
  Mouse(EventType::MouseUp, 400, 300, MouseButton::Left);
  EXPECT_EQ(world.leftUps, 1);
}

TEST_F(MouseInputTest, DoubleClickWalksThereByPathfinding) {
  // The pick yields 100,200,5 and not the player. Only the press with clicks 2 picks and walks,
  // while both presses still reach the world.
  world.picked = WorldPointer::Picked{100, 200, 5, false};
  Mouse(EventType::MouseDown, 50, 60, MouseButton::Left, 1);
  EXPECT_TRUE(walk.walks.empty());
  Mouse(EventType::MouseDown, 50, 60, MouseButton::Left, 2);
  EXPECT_EQ(walk.walks, (std::vector<std::array<int, 3>>{{100, 200, 5}}));
  EXPECT_EQ(world.picks, (std::vector<std::array<int, 2>>{{50, 60}}));
  EXPECT_EQ(world.leftDowns, (std::vector<int>{1, 2}));
}

TEST_F(MouseInputTest, DoubleClickDoesNotWalkWithoutPathfindingOrOnThePlayer) {
  settings.allowPathfind = false;
  world.picked = WorldPointer::Picked{100, 200, 5, false};
  Mouse(EventType::MouseDown, 50, 60, MouseButton::Left, 2);
  settings.allowPathfind = true;
  // Each of the three double clicks misses one condition: pathfinding off, the player under the
  // pointer, or nothing picked.
  world.picked->isPlayer = true;
  Mouse(EventType::MouseDown, 50, 60, MouseButton::Left, 2);
  world.picked.reset();
  Mouse(EventType::MouseDown, 50, 60, MouseButton::Left, 2);
  EXPECT_TRUE(walk.walks.empty());
}

TEST_F(MouseInputTest, CursorShapeFollowsPointerAndModes) {
  session.war = true;
  Mouse(EventType::MouseMove, kCentreX, kCentreY);
  int shape = cursor.currentShape();
  // Near the centre the shape is one of the eight near arrows; 200 pixels straight above gives the
  // far arrow at offset 7.
  EXPECT_GE(shape, render::kShapeNearArrow);
  EXPECT_LT(shape, render::kShapeNearArrow + 8);
  Mouse(EventType::MouseMove, kCentreX, kCentreY - 200);
  EXPECT_EQ(cursor.currentShape(), render::kShapeFarArrow + 7);
  session.war = false;
  gumps.cover = {0, 0, 640, 480};
  // Tick refreshes the shape without a pointer event, so changing the fake state is enough.
  input().Tick();
  EXPECT_EQ(cursor.currentShape(), 40);
  gumps.busy = true;  // a busy message box
  input().Tick();
  EXPECT_EQ(cursor.currentShape(), render::kShapeBusy + 23);
}

}  // namespace
}  // namespace kv::app::input::testing
