// Other mobiles: announced steps taken one per step length, drawn between the cells,
// long jumps, big drops, idling and the guard against a zero step length.
#include <gtest/gtest.h>

#include "movement_fixture.h"
#include "world/movement/step_timing.h"

namespace kv::world::movement::testing {
namespace {

// Serial of the mobile that the stepper tests announce, move and look up.
constexpr uint32_t kMobile = 0x00000050;
// Direction byte for east; the directions 0 to 7 index the table below, and Announce ORs
// kRunningBit into this byte to mark a run.
constexpr uint8_t kEast = 2;

class MobileStepperTest : public MovementTest {
 protected:
  // Dereferences FindMobile without a check, so a test must announce kMobile before calling this.
  MobileObject& Mobile() { return *world.FindMobile(kMobile); }
  // In these tests each call advances the stepper by one frame, as the framesLeft checks show.
  void Update() { movement.stepper().UpdateMovement(clock.TickCount()); }
};

// With 3 of 4 frames left the offset is three quarters of a full step: 22 * 3 / 4 = 16 on each
// axis for odd directions, and 44 * 3 / 4 = 33 on one axis for even ones.
TEST(StepPixelOffset, PointsBackTowardsThePreviousCell) {
  const PixelOffset expected[8] = {{16, -16}, {33, 0},  {16, 16},   {0, 33},
                                   {-16, 16}, {-33, 0}, {-16, -16}, {0, -33}};
  for (int d = 0; d < 8; ++d) {
    const PixelOffset offset = StepPixelOffset(d, 3, 4);
    EXPECT_EQ(std::pair(offset.x, offset.y), std::pair(expected[d].x, expected[d].y)) << d;
  }
  const PixelOffset done = StepPixelOffset(3, 0, 4);
  EXPECT_EQ(std::pair(done.x, done.y), std::pair(0, 0));
}

TEST_F(MobileStepperTest, AnnouncedStepsAreWalkedOneAfterAnother) {
  Start(20, 20);
  Announce(kMobile, kHumanBody, 22, 20, 0, 1, kEast);
  Announce(kMobile, kHumanBody, 23, 20, 0, 1, kEast);
  Announce(kMobile, kHumanBody, 24, 20, 0, 1, kEast | kRunningBit);
  // The first announcement creates the mobile at (22, 20), so only the two later ones are queued
  // as steps.
  ASSERT_EQ(Mobile().stepCount, 2);
  Update();
  EXPECT_EQ(Mobile().x, 23);
  EXPECT_EQ(Mobile().prevX, 22);
  EXPECT_EQ(Mobile().framesLeft, 3);
  // East is direction 2 in the table above, so three frames left gives (16, 16).
  EXPECT_EQ(std::pair(Mobile().pixelX, Mobile().pixelY), std::pair(16, 16));
  Update();
  Update();
  EXPECT_EQ(Mobile().x, 23);
  EXPECT_EQ(Mobile().framesLeft, 1);
  Update();  // the step ends and the running one begins
  EXPECT_EQ(Mobile().x, 24);
  EXPECT_EQ(Mobile().running, 1);
  EXPECT_EQ(Mobile().framesLeft, 1);  // 2 running frames
  Update();
  EXPECT_EQ(Mobile().framesLeft, 0);
  EXPECT_EQ(std::pair(Mobile().pixelX, Mobile().pixelY), std::pair(0, 0));
  EXPECT_EQ(Mobile().stepCount, 0);
}

// A move of three cells from 22 to 25 is placed at once with no frames; the later drop from z 40
// to 10 is 30 units.
TEST_F(MobileStepperTest, LongJumpsAreNotAnimatedAndBigDropsTakeLonger) {
  Start(20, 20);
  Announce(kMobile, kHumanBody, 22, 20, 40, 1, kEast);
  Announce(kMobile, kHumanBody, 25, 20, 40, 1, kEast);
  Update();
  EXPECT_EQ(Mobile().x, 25);
  EXPECT_EQ(Mobile().framesLeft, 0);
  Announce(kMobile, kHumanBody, 26, 20, 10, 1, kEast);
  Update();
  EXPECT_EQ(Mobile().bigDrop, 1);
  EXPECT_EQ(Mobile().bigDropZ, 30);
  EXPECT_EQ(Mobile().framesLeft, 7);  // 4 + (30 / 11) * 2 - 1
}

TEST_F(MobileStepperTest, MobilesLeftAloneTurnIdle) {
  Start(20, 20);
  Announce(kMobile, kHumanBody, 22, 20, 0, 1, kEast);
  Announce(0x51, 0x50, 23, 22, 0, 1, kEast);
  Update();
  EXPECT_EQ(Mobile().idle, 0);
  EXPECT_EQ(world.FindMobile(0x51)->idle, 1);  // this body idles at once
  // Advancing the clock by 2001 ticks with no new announcement turns kMobile idle, on animation
  // frame 3.
  clock.Advance(2001);
  Update();
  EXPECT_EQ(Mobile().idle, 1);
  EXPECT_EQ(Mobile().animFrame, 3);
  Announce(kMobile, kHumanBody, 23, 20, 0, 1, kEast);
  Update();
  EXPECT_EQ(Mobile().idle, 0);
}

TEST_F(MobileStepperTest, AZeroStepLengthIsReportedOnceAndTakenAsOne) {
  // Two bytes per body for 1000 bodies, all 4; the first byte of the human body, its step length
  // here, is set to 0.
  std::vector<uint8_t> info(2 * 1000, 4);
  info[2 * kHumanBody] = 0;
  timing.Load(info);
  Start(20, 20);
  Announce(kMobile, kHumanBody, 22, 20, 0, 1, kEast);
  Announce(kMobile, kHumanBody, 23, 20, 0, 1, kEast);
  Announce(kMobile, kHumanBody, 24, 20, 0, 1, kEast);
  Update();
  Update();
  // Two updates cover two steps because a zero length counts as one frame per step, yet the
  // message box is logged only once.
  EXPECT_EQ(Mobile().x, 24);
  EXPECT_EQ(Count("message-box UpdateMovement:: MovesPerTile()==0"), 1);
}

TEST_F(MobileStepperTest, MobilesOutOfRangeLeave) {
  Start(20, 20);
  Announce(kMobile, kHumanBody, 30, 20, 0, 1, kEast);
  // The mobile at x 30 is now 25 cells from the player, and the next update removes it.
  player().x = 5;  // the player moved away without the world noticing yet
  Update();
  EXPECT_EQ(world.FindMobile(kMobile), nullptr);
}

}  // namespace
}  // namespace kv::world::movement::testing
