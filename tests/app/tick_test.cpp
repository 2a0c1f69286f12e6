#include <gtest/gtest.h>
#include <unistd.h>

#include "app/frame_pacer.h"
#include "app_fixture.h"

namespace kv::app {
namespace {

using testing::AppFixture;
using testing::CountingSystem;

TEST(Tick, BodyRunsOnlyAfterTheFloorOf76Ms) {
  AppFixture fixture;
  auto app = fixture.MakeApp();
  CountingSystem systems;
  app->SetTickSystems({&systems});

  app->Tick(false);
  EXPECT_EQ(systems.updates, 1);
  fixture.clock.Advance(50);
  app->Tick(false);
  EXPECT_EQ(systems.updates, 1) << "50 ms after the last body: nothing";
  fixture.clock.Advance(26);
  app->Tick(false);
  EXPECT_EQ(systems.updates, 2) << "76 ms after the last body: the work runs";
  fixture.clock.Advance(100);
  app->Tick(true);
  EXPECT_EQ(systems.updates, 3);
  EXPECT_EQ(systems.redraws, 2) << "skipDraw updates but does not redraw";
}

TEST(Tick, TwentySecondsMakeOneGameMinute) {
  AppFixture fixture;
  auto app = fixture.MakeApp();
  for (int i = 0; i < 20 * 10; ++i) {
    fixture.clock.Advance(100);
    app->Tick(false);
  }
  EXPECT_EQ(app->gameClock().minute, 1);
  EXPECT_EQ(app->gameClock().secondCounter, 0);
}

TEST(FramePacer, OnTimeTicksKeepTheirRhythm) {
  FramePacer pacer(50);
  pacer.Reset(1000);
  EXPECT_EQ(pacer.Check(1049, false).ticks, 0);
  auto due = pacer.Check(1070, false);
  EXPECT_EQ(due.ticks, 1);
  EXPECT_EQ(pacer.last(), 1050u) << "the time base advances by one interval, not to now";
}

TEST(FramePacer, FallingBehindSkipsOneDrawAndDropsTheBacklog) {
  struct Case {
    bool frameSkipping;
    int ticks;
    bool firstSkipsDraw;
  };
  for (Case c : {Case{true, 2, true}, Case{false, 1, false}}) {
    FramePacer pacer(50);
    pacer.Reset(1000);
    auto due = pacer.Check(1120, c.frameSkipping);
    EXPECT_EQ(due.ticks, c.ticks);
    EXPECT_EQ(due.firstSkipsDraw, c.firstSkipsDraw);
    EXPECT_EQ(pacer.last(), 1120u);
    EXPECT_EQ(pacer.Check(1169, c.frameSkipping).ticks, 0);
    EXPECT_EQ(pacer.Check(1170, c.frameSkipping).ticks, 1) << "next tick 50 ms after the present";
  }
}

TEST(FramePacer, SurvivesTickCountRollover) {
  FramePacer pacer(50);
  pacer.Reset(0xFFFFFFF0u);
  EXPECT_EQ(pacer.Check(0x00000030u, false).ticks, 1);
}

TEST(LoopPass, TicksWithFrameSkippingWhenBehind) {
  AppFixture fixture("FrameSkipping=on\n");
  auto app = fixture.MakeApp();
  CountingSystem systems;
  app->SetTickSystems({&systems});
  app->pacer().Reset(fixture.clock.TickCount());
  fixture.clock.Advance(200);
  ASSERT_TRUE(app->LoopPass());
  // Both ticks come in one pass at the same time: the 76 ms floor lets only the
  // first one do work, and it is the one that skips drawing.
  EXPECT_EQ(systems.updates, 1);
  EXPECT_EQ(systems.redraws, 0);
}


TEST(LoopPass, IdlesUntilTheNextTickIsDueAndThenTicksOnTime) {
  AppFixture fixture;
  auto app = fixture.MakeApp();
  CountingSystem systems;
  app->SetTickSystems({&systems});
  const uint32_t start = fixture.clock.TickCount();
  app->pacer().Reset(start);
  fixture.clock.Advance(50);
  ASSERT_TRUE(app->LoopPass());  // the tick due now
  ASSERT_EQ(systems.updates, 1);
  ASSERT_TRUE(app->LoopPass());  // nothing to do: one sleep to the next tick, not 1 ms
  EXPECT_EQ(fixture.clock.TickCount(), start + 100);
  EXPECT_EQ(systems.updates, 1);
  // Passes now alternate: a tick at 100, a sleep to 150, a tick, a sleep to 200, a tick,
  // a sleep to 250. The 76 ms floor gives the tick at 150 ms the only new body.
  for (int pass = 0; pass < 6; ++pass) ASSERT_TRUE(app->LoopPass());
  EXPECT_EQ(systems.updates, 2);
  EXPECT_EQ(fixture.clock.TickCount(), start + 250);
}

}  // namespace
}  // namespace kv::app
