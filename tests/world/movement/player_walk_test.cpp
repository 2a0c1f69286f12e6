// The player's walk: step tests with turns and sliding, the queue and its sequence
// numbers, the server's answers, falling, and the picture while a step is animated.
#include <gtest/gtest.h>

#include "movement_fixture.h"

namespace kv::world::movement::testing {
namespace {

// Direction indices: 0 north, 1 north-east, 2 east, 4 south.
constexpr int kNorth = 0, kNorthEast = 1, kEast = 2, kSouth = 4;
// RequestStep takes the direction plus one.
int Key(int direction) { return direction + 1; }

using Request = std::pair<uint8_t, uint8_t>;

class PlayerWalkTest : public MovementTest {};

// Facing north, a request east only turns the player, yet it is still sent with sequence 0 and
// waits for its acknowledgement.
TEST_F(PlayerWalkTest, BlockedCellRefusedInTheFacingTurnedToOtherwise) {
  AddStatic(21, 20, 0, kWall);
  Start(20, 20, 0, kNorth);
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  EXPECT_EQ(sender.requests, (std::vector<Request>{{kEast, 0}}));
  EXPECT_FALSE(state().queue[0].IsMove());
  Ticks(1);
  EXPECT_EQ(player().direction, kEast);
  EXPECT_EQ(std::pair(int(player().x), int(player().y)), std::pair(20, 20));
  EXPECT_EQ(state().count, 1);  // turned, waiting for its acknowledgement
  // Now facing the wall: the same request is refused and nothing is sent.
  EXPECT_FALSE(movement.RequestStep(Key(kEast), RunMode::Walk));
  EXPECT_EQ(sender.requests.size(), 1u);
  EXPECT_EQ(Count("close-after-step"), 1);
}

// The first south request queues a turn and the second a move; Ticks(1 + 4) is one tick for the
// turn and four walking frames for the move.
TEST_F(PlayerWalkTest, OpenCellInANewDirectionIsATurnThenAMove) {
  Start(20, 20, 0, kNorth);
  ASSERT_TRUE(movement.RequestStep(Key(kSouth), RunMode::Walk));
  ASSERT_TRUE(movement.RequestStep(Key(kSouth), RunMode::Walk));
  EXPECT_FALSE(state().queue[0].IsMove());
  EXPECT_TRUE(state().queue[1].IsMove());
  EXPECT_EQ(walk().QueueEnd(), (WalkPosition{20, 21, 0}));
  Ticks(1 + 4);
  EXPECT_EQ(std::pair(int(player().x), int(player().y)), std::pair(20, 21));
}

TEST_F(PlayerWalkTest, DiagonalsSlideAlongAnOpenSideAndPreferDPlusOne) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> walls;  // offsets from the start
    std::optional<int> direction;            // what is queued
  };
  const Case cases[] = {
      {"all open", {}, kNorthEast},
      {"diagonal blocked, both sides open", {{1, -1}}, kEast},
      {"diagonal and east blocked", {{1, -1}, {1, 0}}, kNorth},
      {"diagonal and north blocked", {{1, -1}, {0, -1}}, kEast},
      {"north and east blocked, diagonal open", {{0, -1}, {1, 0}}, std::nullopt},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Each case starts five cells further along x from 6, so walls at offsets of plus or minus one
    // never reach another case's start.
    for (auto [dx, dy] : cases[i].walls) AddStatic(6 + 5 * int(i) + dx, 20 + dy, 0, kWall);
  }
  Start(20, 20);
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Facing the diagonal already: only a step that can move is allowed.
    movement.ResetWalk(6 + 5 * int(i), 20, 0);
    player().direction = kNorthEast;
    // An open diagonal is kept. If it is blocked, east (D + 1) is tried before north. If both
    // sides are blocked, nothing is chosen even when the diagonal is open.
    const std::optional<StepChoice> choice = walk().StepTest(kNorthEast, true);
    EXPECT_EQ(choice ? std::optional<int>(choice->direction) : std::nullopt, cases[i].direction)
        << cases[i].what;
  }
}

TEST_F(PlayerWalkTest, SequenceStartsAtZeroThenRunsOneTo255) {
  Start(20, 20, 0, kNorth);
  // 257 requests: index 0 gets sequence 0, indices 1 to 255 get 1 to 255, and index 256 wraps to
  // 1, skipping 0.
  for (int i = 0; i <= 256; ++i) {
    // Alternate turns: each is answered and done at once.
    ASSERT_TRUE(movement.RequestStep(Key(i % 2 ? kNorth : kEast), RunMode::Walk)) << i;
    movement.AcknowledgeStep(sender.requests.back().second);
    Ticks(1);
  }
  EXPECT_EQ(sender.requests[0].second, 0);
  EXPECT_EQ(sender.requests[1].second, 1);
  EXPECT_EQ(sender.requests[255].second, 255);
  EXPECT_EQ(sender.requests[256].second, 1);
  EXPECT_EQ(sender.resyncs, 0);
  EXPECT_EQ(state().count, 0);
}

TEST_F(PlayerWalkTest, AcknowledgementsConfirmAndRemoveAnimatedSteps) {
  Start(20, 20, 0, kEast);
  // Sending at tick 5000 and acknowledging at 5100 gives a round trip of 100 ms for the first
  // step.
  clock.SetTick(5000);
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  EXPECT_EQ(state().unacknowledged, 2);
  Ticks(4);  // the first step is walked, the second begins
  EXPECT_EQ(state().index, 1);
  clock.SetTick(5100);
  // Removing the walked first step shifts the queue, so index drops from 1 to 0 and confirmed
  // moves to (21, 20).
  movement.AcknowledgeStep(0);
  EXPECT_EQ(state().count, 1);
  EXPECT_EQ(state().index, 0);
  EXPECT_EQ(state().roundTrip, 50);  // (100 + 0) / 2
  EXPECT_EQ(state().confirmed, (WalkPosition{21, 20, 0}));
  movement.AcknowledgeStep(1);  // not walked yet: only marked
  EXPECT_EQ(state().count, 1);
  Ticks(4);
  EXPECT_EQ(state().count, 0);
  EXPECT_EQ(state().confirmed, (WalkPosition{22, 20, 0}));
  EXPECT_EQ(std::pair(int(player().x), int(player().y)), std::pair(22, 20));
  EXPECT_EQ(sender.resyncs, 0);
}

// After eight ticks both steps are walked (index 2). The answer for sequence 1 then arrives while
// sequence 0 is still unanswered, which sends a resync, clears the queue and blocks requests until
// ResetWalk.
TEST_F(PlayerWalkTest, SecondAcknowledgedWhileFirstWalkedButUnansweredResynchronises) {
  Start(20, 20, 0, kEast);
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  Ticks(8);
  ASSERT_EQ(state().index, 2);
  movement.AcknowledgeStep(1);
  EXPECT_EQ(sender.resyncs, 1);
  EXPECT_TRUE(state().resynchronising);
  EXPECT_EQ(state().count, 0);
  EXPECT_FALSE(movement.RequestStep(Key(kEast), RunMode::Walk));
  // The server's answer puts the player where it has it and walking resumes.
  movement.ResetWalk(20, 20, 0);
  EXPECT_FALSE(state().resynchronising);
  EXPECT_EQ(std::pair(int(player().x), int(player().y)), std::pair(20, 20));
  EXPECT_EQ(Count("full-repaint"), 1);
  EXPECT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
}

TEST_F(PlayerWalkTest, UnknownAcknowledgementResynchronises) {
  Start(20, 20, 0, kEast);
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  // Sequence 9 was never sent; the walk resyncs, clears the queue and stops the step animation.
  movement.AcknowledgeStep(9);
  EXPECT_EQ(sender.resyncs, 1);
  EXPECT_EQ(state().count, 0);
  EXPECT_EQ(player().framesLeft, 0);
}

TEST_F(PlayerWalkTest, RefusedOutsideTheWorldAndWithFourQueued) {
  Start(20, 20, 0, kEast);
  events.inWorld = false;
  // Requests are refused while events report the player outside the world.
  EXPECT_FALSE(movement.RequestStep(Key(kEast), RunMode::Walk));
  events.inWorld = true;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  // The queue holds at most four steps, so the fifth is refused and the end stays at 20 + 4 = 24.
  EXPECT_FALSE(movement.RequestStep(Key(kEast), RunMode::Walk));
  EXPECT_EQ(walk().QueueEnd(), (WalkPosition{24, 20, 0}));
}

TEST_F(PlayerWalkTest, DropOf22SaysOuchAndOf21DoesNot) {
  AddStatic(10, 20, 22, kFloor);
  AddStatic(10, 24, 21, kFloor);
  Start(20, 20);
  // With value 3, Below(n) returns 3 for any n above 3, which picks the sound.
  random.value = 3;
  // The step east leaves the floor at z 22 for land at z 0, a drop of 22 that marks the step as
  // falling.
  movement.ResetWalk(10, 20, 22);
  player().direction = kEast;
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  EXPECT_TRUE(state().queue[0].falling);
  Ticks(7);
  EXPECT_FALSE(Logged("overhead 00000001 hue 946 font 3: ouch!"));
  Ticks(1);  // 4 walking frames and 2 more per 11 units of drop
  EXPECT_TRUE(Logged("overhead 00000001 hue 946 font 3: ouch!"));
  EXPECT_TRUE(Logged("sound " + std::to_string(0x157)));  // even body, fourth sound

  events.Clear();
  movement.ResetWalk(10, 24, 21);
  player().direction = kEast;
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  // A 21-unit drop takes 4 + (21 / 11) * 2 = 6 frames, after which the player stands on the land
  // at z 0.
  Ticks(6);
  EXPECT_EQ(std::pair(int(player().x), int(player().z)), std::pair(11, 0));
  EXPECT_FALSE(Logged("overhead 00000001 hue 946 font 3: ouch!"));
}

TEST_F(PlayerWalkTest, ForcedStepIsTakenWithoutAsking) {
  Start(20, 20, 0, kSouth);
  // A forced step sends no request: it is queued as already acknowledged and confirmed moves at
  // once.
  movement.ForcedStep(kSouth);
  EXPECT_TRUE(sender.requests.empty());
  EXPECT_TRUE(state().queue[0].acknowledged);
  EXPECT_EQ(state().confirmed, (WalkPosition{20, 21, 0}));
  Ticks(4);
  EXPECT_EQ(state().count, 0);
  EXPECT_EQ(std::pair(int(player().x), int(player().y)), std::pair(20, 21));
  // With four queued the walk resynchronises first.
  for (int i = 0; i < 4; ++i) movement.RequestStep(Key(kSouth), RunMode::Walk);
  // With four queued requests the walk resyncs, which empties the queue, so only the forced step
  // remains.
  movement.ForcedStep(kSouth);
  EXPECT_EQ(sender.resyncs, 1);
  EXPECT_EQ(state().count, 1);
}

TEST_F(PlayerWalkTest, TheStepIsDrawnFromWhereThePlayerCameAcrossItsFrames) {
  Start(20, 20, 0, kEast);
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  Ticks(1);
  EXPECT_EQ(player().x, 21);  // in the new cell from the first frame on
  EXPECT_EQ(player().framesLeft, 3);
  EXPECT_EQ(std::pair(player().pixelX, player().pixelY), std::pair(16, 16));  // 22 * 3 / 4
  EXPECT_EQ(player().idle, 0);
  Ticks(3);
  // The next step begins at once, drawn from the cell just reached.
  EXPECT_EQ(player().x, 22);
  // Here the first step ends and the second begins in the same tick, so the offset is the full 22
  // per axis again.
  EXPECT_EQ(std::pair(player().pixelX, player().pixelY), std::pair(22, 22));
  Ticks(4);
  EXPECT_EQ(player().framesLeft, 0);
  EXPECT_EQ(std::pair(player().pixelX, player().pixelY), std::pair(0, 0));
  movement.AcknowledgeStep(0);
  movement.AcknowledgeStep(1);
  Ticks(1);
  // Once both steps are acknowledged and walked, the next tick turns the player idle on frame 3.
  EXPECT_EQ(player().idle, 1);
  EXPECT_EQ(player().animFrame, 3);
}

TEST_F(PlayerWalkTest, MountedStepsTakeHalfTheFrames) {
  Start(20, 20, 0, kEast);
  // The item equipped on the mount layer makes the player mounted.
  ItemObject* mount = world.TakeOrCreateItem(kFirstItemSerial, 0x3EA2, 0);
  ASSERT_NE(mount, nullptr);
  world.Equip(*mount, player(), kMountLayer);
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Run));
  Ticks(2);
  EXPECT_EQ(state().index, 1);  // 4 walking frames halved
  Ticks(1);
  EXPECT_EQ(state().index, 2);  // 2 running frames halved
}

TEST_F(PlayerWalkTest, AutomaticRunningOutsideTheEllipse) {
  Start(20, 20, 0, kEast);
  events.cursor = CursorOffset{200, 0};  // 9 * 200^2 = 360000: inside
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Automatic));
  events.cursor = CursorOffset{0, 160};  // 16 * 160^2 = 409600: still inside
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Automatic));
  events.cursor = CursorOffset{0, -161};
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Automatic));
  // The rule is 9 * x^2 + 16 * y^2 against a limit: for y = -161, 16 * 25921 = 414736 lies
  // outside, so the third request is a run and carries 0x80 in its direction byte.
  EXPECT_EQ(sender.requests, (std::vector<Request>{{kEast, 0}, {kEast, 1}, {kEast | 0x80, 2}}));
}

// With server follow on, a queued step is not walked until it is acknowledged: five ticks leave x
// at 20, then four ticks after the answer reach 21.
TEST_F(PlayerWalkTest, ServerFollowWaitsForTheAcknowledgement) {
  Start(20, 20, 0, kEast);
  movement.SetServerFollow(true);
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  Ticks(5);
  EXPECT_EQ(player().x, 20);
  movement.AcknowledgeStep(0);
  Ticks(4);
  EXPECT_EQ(player().x, 21);
  EXPECT_EQ(state().count, 0);
}

TEST_F(PlayerWalkTest, WalkingAcrossTheSeamOfTheSurfaceComesBackOnItsOtherSide) {
  // Stepping west (6) from x 0 lands on x 5119, the far edge of the surface.
  Start(0, 20, 0, 6);
  ASSERT_TRUE(movement.RequestStep(Key(6), RunMode::Walk));
  Ticks(1);
  EXPECT_EQ(std::pair(int(player().x), int(player().y)), std::pair(5119, 20));
  movement.AcknowledgeStep(0);
  EXPECT_EQ(state().confirmed, (WalkPosition{5119, 20, 0}));
  Ticks(3);
  EXPECT_EQ(state().count, 0);
  // A further step west from 5119 is allowed and stays at altitude 0.
  EXPECT_EQ(walk().cellTest().Step(5119, 20, 0, 6, CellMode::Normal), 0);
}

TEST_F(PlayerWalkTest, NothingIsWalkedWhileDead) {
  Start(20, 20, 0, kEast);
  ASSERT_TRUE(movement.RequestStep(Key(kEast), RunMode::Walk));
  // Once the player is dead, ticks no longer walk the queued step.
  events.playerDead = true;
  Ticks(5);
  EXPECT_EQ(player().x, 20);
}

}  // namespace
}  // namespace kv::world::movement::testing
