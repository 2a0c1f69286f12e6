// Clicks on the world view: a look only after the double-click time, a use (and no
// look) on a double click, following with Alt, lifting past the move threshold, and
// target answers in place of looks.
#include "app/input/world_clicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::app::input {
namespace {

constexpr uint32_t kChest = 0x40000010;

// Stands in for the world: ObjectAt returns under wherever the click lands, and each action is
// logged as a verb with the object's serial, so a test checks the whole outcome as one list.
class RecordingActions final : public WorldClickActions {
 public:
  std::optional<ClickedObject> ObjectAt(int, int) override { return under; }
  bool Targeting() const override { return targeting; }
  void Use(const ClickedObject& o) override { calls.push_back("use " + std::to_string(o.serial)); }
  void Look(const ClickedObject& o) override {
    calls.push_back("look " + std::to_string(o.serial));
  }
  void Target(const ClickedObject& o) override {
    calls.push_back("target " + std::to_string(o.serial));
  }
  void Follow(const ClickedObject& o) override {
    calls.push_back("follow " + std::to_string(o.serial));
  }
  void Lift(const ClickedObject& o, int x, int y) override {
    calls.push_back("lift " + std::to_string(o.serial) + " at " + std::to_string(x) + "," +
                    std::to_string(y));
  }

  std::optional<ClickedObject> under;
  bool targeting = false;
  std::vector<std::string> calls;
};

class WorldClicksTest : public ::testing::Test {
 protected:
  // Each test starts with the chest item under the pointer; some tests replace it with a mobile or
  // land.
  WorldClicksTest() { actions.under = ClickedObject{kChest, 0x0E42, 10, 20, 0, false, true}; }

  void Click(int x = 100, int y = 100, bool alt = false) {
    clicks.LeftDown(x, y, alt);
    clicks.LeftUp();
  }
  // Ticks over `ms` milliseconds, as the game loop would.
  void Wait(uint32_t ms) {
    // Ticks come in 50 ms steps, so Wait(500) is ten ticks, and the clock is checked only at each
    // tick.
    for (uint32_t t = 0; t < ms; t += 50) {
      clock.Advance(50);
      clicks.Idle();
    }
  }

  platform::ManualClock clock{1000};
  RecordingActions actions;
  // 500 is the double-click time in milliseconds that the Wait figures in these tests are set
  // against.
  WorldClicks clicks{clock, actions, 500};
  const std::string chest = std::to_string(kChest);
};

TEST_F(WorldClicksTest, ASingleClickLooksOnlyAfterTheDoubleClickTime) {
  Click();
  // The clock starts at 1000 and the click lands there; at 1500 nothing has fired yet, and by 1600
  // the look has gone out.
  Wait(500);
  EXPECT_TRUE(actions.calls.empty());
  Wait(100);
  EXPECT_EQ(actions.calls, std::vector<std::string>{"look " + chest});
}

TEST_F(WorldClicksTest, ADoubleClickUsesOnceAndNeverLooks) {
  Click();
  Wait(200);
  // The second click comes 200 ms later, within 500 ms, so the pending look is dropped and one use
  // is sent.
  Click();
  Wait(2000);
  EXPECT_EQ(actions.calls, std::vector<std::string>{"use " + chest});
}

TEST_F(WorldClicksTest, ASecondClickAfterTheTimeIsTwoLooks) {
  Click();
  // 700 ms pass with no tick, yet the first look still fires, and the second click counts as a new
  // single click.
  clock.Advance(700);  // no tick in between
  Click();
  Wait(1000);
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"look " + chest, "look " + chest}));
}

TEST_F(WorldClicksTest, AltDoubleClickFollowsAMobile) {
  actions.under = ClickedObject{5, 0x190, 1, 1, 0, true, false};
  Click(100, 100, true);
  // With Alt held, the double click on the mobile follows it instead of using it.
  Click(100, 100, true);
  EXPECT_EQ(actions.calls, std::vector<std::string>{"follow 5"});
}

TEST_F(WorldClicksTest, LandAndStaticsAreNeitherLookedAtNorUsed) {
  actions.under = ClickedObject{0, 0x0003, 1, 1, 0, false, false};
  Click();
  Wait(1000);
  Click();
  // Neither the lone click nor the double click on land sends anything.
  Click();
  EXPECT_TRUE(actions.calls.empty());
}

TEST_F(WorldClicksTest, AnItemLiftsAtAMoveOfFivePixels) {
  struct Case {
    int dx, dy;
    bool lifts;
  };
  for (const Case c :
       {Case{4, 4, false}, Case{-4, 0, false}, Case{5, 0, true}, Case{0, -5, true}}) {
    RecordingActions actions2;
    actions2.under = actions.under;
    // A fresh WorldClicks per case, so no press state carries over between cases.
    WorldClicks fresh{clock, actions2, 500};
    fresh.LeftDown(100, 100, false);
    fresh.Moved(100 + c.dx, 100 + c.dy);
    fresh.Moved(100 + c.dx, 100 + c.dy);  // a lift happens once
    const size_t lifts = c.lifts ? 1 : 0;
    ASSERT_EQ(actions2.calls.size(), lifts) << c.dx << "," << c.dy;
    if (c.lifts) {
      EXPECT_EQ(actions2.calls[0], "lift " + chest + " at " + std::to_string(100 + c.dx) + "," +
                                       std::to_string(100 + c.dy));
    }
  }
}

TEST_F(WorldClicksTest, MobilesAndMovesWithoutTheButtonDoNotLift) {
  // A move with no button held does nothing, and a mobile under a held button is not lifted even
  // 20 pixels away.
  clicks.Moved(200, 200);
  actions.under = ClickedObject{5, 0x190, 1, 1, 0, true, false};
  clicks.LeftDown(100, 100, false);
  clicks.Moved(120, 120);
  EXPECT_TRUE(actions.calls.empty());
}

TEST_F(WorldClicksTest, WhileTargetingAClickAnswersTheCursorAndADoubleClickUsesNothing) {
  actions.targeting = true;
  actions.under = ClickedObject{0, 0, 7, 8, 0, false, false};  // land: the ground is a target
  Click();
  Wait(600);
  // The later double click while targeting sends neither a use nor a second target; the only call
  // is the first click's target answer, sent in place of its look.
  Click();
  Click();
  Wait(600);
  EXPECT_EQ(actions.calls, std::vector<std::string>{"target 0"});
}

}  // namespace
}  // namespace kv::app::input
