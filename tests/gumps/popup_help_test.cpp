// Popup help: one request per hover after the pointer rests, none while disabled or
// outside the world, and ready again once the pointer has left.
#include <gtest/gtest.h>

#include "gumps/popup_help.h"

namespace kv::gumps {
namespace {

class PopupHelpTest : public ::testing::Test {
 protected:
  // Runs ticks every 50 ms for `ms` with the pointer at (x, y) over `object`; counts
  // the requests and remembers the last serial asked about.
  int Hover(uint32_t object, uint32_t ms, int x = 100, int y = 100, bool tipShown = false) {
    int requests = 0;
    for (uint32_t t = 0; t < ms; t += 50) {
      tick.now += 50;
      tick.object = object;
      tick.mouseX = x;
      tick.mouseY = y;
      tick.tipShown = tipShown;
      if (auto serial = help.Update(tick)) {
        ++requests;
        asked = *serial;
      }
    }
    return requests;
  }
  PopupHelp help;
  PopupHelp::Tick tick{.now = 5000, .inWorld = true};
  uint32_t asked = 0;
};

TEST_F(PopupHelpTest, OneRequestPerHoverAfterTheDelay) {
  EXPECT_EQ(Hover(0x40001234, 900), 0);
  EXPECT_EQ(Hover(0x40001234, 300), 1);
  EXPECT_EQ(asked, 0x40001234u);
  EXPECT_EQ(Hover(0x40001234, 10000), 0) << "still the same hover";
  // The pointer leaves and comes back: a new hover.
  Hover(0, 100);
  EXPECT_EQ(Hover(0x40001234, 1300), 1);
}

TEST_F(PopupHelpTest, AMovingPointerAsksNothingAndAnotherObjectRestartsTheWait) {
  int requests = 0;
  for (int i = 0; i < 40; ++i) requests += Hover(0x40000001, 50, 100 + i, 100);
  EXPECT_EQ(requests, 0);
  // The pointer rests on it at last.
  EXPECT_EQ(Hover(0x40000001, 150), 1);
  // No answer comes; the machine waits for it two seconds at most.
  Hover(0, 2100);
  EXPECT_EQ(Hover(0x40000002, 700), 0) << "the wait starts again for the second object";
  EXPECT_EQ(Hover(0x40000002, 500), 1);
  EXPECT_EQ(asked, 0x40000002u);
}

TEST_F(PopupHelpTest, NothingWhileDisabledOrOutsideTheWorld) {
  tick.enabled = false;
  EXPECT_EQ(Hover(0x40001234, 5000), 0);
  tick.enabled = true;
  tick.inWorld = false;
  EXPECT_EQ(Hover(0x40001234, 5000), 0);
  EXPECT_EQ(help.state(), 0);
}

TEST_F(PopupHelpTest, ATipThatWentAwayLetsTheSameObjectAskAgainOnlyAfterLeaving) {
  EXPECT_EQ(Hover(0x40001234, 1200), 1);
  Hover(0x40001234, 500, 100, 100, true);   // the tip arrives
  Hover(0x40001234, 500, 100, 100, false);  // and is gone
  EXPECT_EQ(help.state(), 0);
  EXPECT_EQ(Hover(0x40001234, 3000), 0) << "the same object was just asked about";
  Hover(0x40009999, 1300);
  EXPECT_EQ(asked, 0x40009999u);
}

}  // namespace
}  // namespace kv::gumps
