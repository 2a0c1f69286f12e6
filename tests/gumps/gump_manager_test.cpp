// The gump manager's rules: z-order, hit testing, the modal gump, focus, capture,
// deferred deletion, dragging with the 50-pixel rule, minimizing.
#include <gtest/gtest.h>

#include "gumps/gump_test_support.h"

namespace kv::gumps {
namespace {

using testing::ManagerFixture;
using testing::Window;

class GumpManagerTest : public ::testing::Test, protected ManagerFixture {};

// Each Open adds a window above the earlier ones, so at (60, 60), where both windows overlap, b
// wins. At (20, 20) only a lies underneath. After BringToFront, a becomes head and wins the
// overlap too.
TEST_F(GumpManagerTest, NewestIsTopmostAndRaisingReorders) {
  Window* a = Open(10, 10, 100, 100);
  Window* b = Open(50, 50, 100, 100);
  EXPECT_EQ(manager.FindGumpAt(60, 60, nullptr, false), b);
  EXPECT_EQ(manager.FindGumpAt(20, 20, nullptr, false), a);
  a->BringToFront();
  EXPECT_EQ(manager.head(), a);
  EXPECT_EQ(manager.FindGumpAt(60, 60, nullptr, false), a);
}

TEST_F(GumpManagerTest, TransparentPixelsAndInvisibleGumpsAreNotHit) {
  Window* below = Open(0, 0, 100, 100);
  Window* above = Open(0, 0, 100, 100);
  // A zero pixel in the upper frame counts as transparent, so the hit at (5, 5) falls through to
  // the window below.
  above->frames[0].Set(5, 5, 0);
  EXPECT_EQ(manager.FindGumpAt(5, 5, nullptr, false), below);
  above->visible = false;
  EXPECT_EQ(manager.FindGumpAt(50, 50, nullptr, false), below);
}

TEST_F(GumpManagerTest, ModalGumpTakesEveryPressAndLetsNothingThrough) {
  Window* window = Open(0, 0, 300, 300);
  // OpenModal hands back the base gump pointer. The cast is needed to read the test window's own
  // dragging and closing state.
  auto* modal = static_cast<Window*>(manager.OpenModal(std::make_unique<Window>(100, 100, 50, 50)));
  // A press outside the modal gump is swallowed: neither the window nor the world gets it.
  EXPECT_EQ(manager.FindGumpAt(10, 10, nullptr, false), nullptr);
  // True means the manager consumed the press. It is neither passed to the window under it nor to
  // the world.
  EXPECT_TRUE(manager.LeftDown(10, 10));
  EXPECT_FALSE(window->dragging);
  manager.LeftUp(10, 10);
  EXPECT_TRUE(manager.RightDown(10, 10));
  manager.RightUp(10, 10);
  EXPECT_FALSE(window->closing());
  // Inside it, it gets the press.
  EXPECT_TRUE(manager.LeftDown(110, 110));
  // The press inside the modal gump starts its drag, just as it would for an ordinary window.
  EXPECT_TRUE(modal->dragging);
  manager.LeftUp(110, 110);
  manager.RightDown(110, 110);
  manager.RightUp(110, 110);
  // The right click inside closed the modal gump. Presses are then no longer swallowed, so one
  // over empty screen at (400, 400) returns false.
  EXPECT_EQ(manager.modal(), nullptr);
  EXPECT_FALSE(manager.LeftDown(400, 400));
}

TEST_F(GumpManagerTest, DeletionDuringACallWaitsAndClearsEveryReference) {
  Window* window = Open(0, 0, 100, 100);
  manager.SetFocus(window);
  manager.MouseTick(10, 10);
  ASSERT_EQ(manager.hover(), window);
  manager.LeftDown(10, 10);
  ASSERT_EQ(manager.capture(), window);
  {
    // While the scope is open, the manager treats itself as inside an input call. A Close then
    // only queues deletion, and the gump is destroyed when the outermost scope ends.
    GumpManager::CallScope scope(manager);
    window->Close();
    // Still alive until the outermost call returns.
    EXPECT_EQ(manager.gumps().size(), 1u);
    EXPECT_EQ(window->x, 0);
  }
  EXPECT_TRUE(manager.gumps().empty());
  EXPECT_EQ(manager.focus(), nullptr);
  EXPECT_EQ(manager.capture(), nullptr);
  EXPECT_EQ(manager.hover(), nullptr);
  // Capture was cleared with the deletion, so this release reaches no gump.
  manager.LeftUp(10, 10);  // no holder left: nothing to call
}

TEST_F(GumpManagerTest, RightClickOnAChildClosesTheWindowThroughItsParent) {
  struct Forwarding : CGump {
    Forwarding() : CGump(10, 10, 20, 20) { frames[0] = testing::Solid(20, 20); }
    void OnRightUp(int x, int y) override {
      // The child adds its own offset to turn its local point into the parent's coordinates before
      // forwarding.
      if (parent()) parent()->OnRightUp(x + this->x, y + this->y);
    }
  };
  Window* window = Open(100, 100, 100, 100);
  window->Add(std::make_unique<Forwarding>());
  EXPECT_TRUE(manager.RightDown(115, 115));
  // The press is captured by the child under the pointer, not by the window that owns it.
  EXPECT_NE(manager.capture(), window);  // the child took the press
  manager.RightUp(115, 115);
  EXPECT_TRUE(manager.gumps().empty());
}

struct DragCase {
  const char* name;
  int fromX, fromY, toX, toY;
  int wantX, wantY;
};

class DragTest : public GumpManagerTest, public ::testing::WithParamInterface<DragCase> {};

// A 200 x 100 window at (100, 100) on a 640 x 480 screen: at least 50 pixels of it stay
// on screen on each axis.
TEST_P(DragTest, FiftyPixelsStayOnScreen) {
  // The drag moves the window by the pointer's delta, then clamps it so 50 pixels stay visible.
  // For "left", 100 + (-900 - 110) = -910 is raised to 50 - 200 = -150. For "right", the position
  // is capped at 640 - 50 = 590. For "top", 50 - 100 = -50. For "bottom", 480 - 50 = 430.
  const DragCase& c = GetParam();
  Window* window = Open(100, 100, 200, 100);
  manager.LeftDown(c.fromX, c.fromY);
  manager.MouseTick(c.toX, c.toY);
  manager.LeftUp(c.toX, c.toY);
  EXPECT_EQ(window->x, c.wantX);
  EXPECT_EQ(window->y, c.wantY);
  EXPECT_FALSE(window->dragging);
  EXPECT_EQ(manager.capture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Edges, DragTest,
                         ::testing::Values(DragCase{"inside", 110, 110, 160, 130, 150, 120},
                                           DragCase{"left", 110, 110, -900, 110, -150, 100},
                                           DragCase{"right", 110, 110, 2000, 110, 590, 100},
                                           DragCase{"top", 110, 110, 110, -900, 100, -50},
                                           DragCase{"bottom", 110, 110, 110, 2000, 100, 430}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GumpManagerTest, SmallGumpStaysWhollyOnScreen) {
  Window* small = Open(100, 100, 20, 30);
  // A gump smaller than the 50-pixel rule is kept wholly inside the screen. x goes to 0, and y
  // goes to 480 - 30 = 450.
  small->Move(-500, 900, true, nullptr, true);
  EXPECT_EQ(small->x, 0);
  EXPECT_EQ(small->y, 450);
}

TEST_F(GumpManagerTest, MinimizeTakesASlotAndRestoreGivesItBack) {
  Window* a = Open(200, 150, 100, 100);
  Window* b = Open(300, 150, 100, 100);
  a->minimizedWidth = b->minimizedWidth = 60;
  a->minimizedHeight = b->minimizedHeight = 20;
  a->Minimize();
  b->Minimize();
  EXPECT_TRUE(a->minimized);
  // Each minimized gump takes its own slot, so the two never share a position.
  EXPECT_NE(std::pair(a->x, a->y), std::pair(b->x, b->y));
  EXPECT_EQ(a->ScreenRect().width(), 60);
  EXPECT_EQ(manager.minimizeSlots().taken(), 2u);
  a->Restore();
  // Restore returns the gump to where it stood before it was minimized.
  EXPECT_EQ(std::pair(a->x, a->y), std::pair(200, 150));
  EXPECT_EQ(manager.minimizeSlots().taken(), 1u);
  // A slot is freed when its gump goes, and taken again by the next one.
  manager.RequestDelete(*b);
  EXPECT_EQ(manager.minimizeSlots().taken(), 0u);
}

// A status bar is 48 pixels high, twice a slot: it is lifted to end above the bottom
// margin, and neither it nor the small ones beside it overlap.
TEST_F(GumpManagerTest, MinimizedGumpsOfAnySizeEndOnScreenAndOverlapNothing) {
  const std::pair<int, int> sizes[] = {{60, 20}, {170, 48}, {60, 20}, {170, 48}, {40, 20}};
  std::vector<Window*> windows;
  for (const auto& [w, h] : sizes) {
    Window* window = Open(100, 100, 300, 200);
    window->minimizedWidth = w;
    window->minimizedHeight = h;
    window->Minimize();
    windows.push_back(window);
  }
  const Rect screen{0, 0, 640, 480};
  for (size_t i = 0; i < windows.size(); ++i) {
    const Rect r = windows[i]->ScreenRect();
    EXPECT_EQ(r.Intersect(screen), r) << i;
    EXPECT_LE(r.bottom, 480 - MinimizeSlots::kMargin) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(r.Intersects(windows[j]->ScreenRect())) << i << j;
  }
  // The first slot's 20-high gump at y 452 ends at 472. The 48-high bar is lifted so that it ends
  // at the same bottom.
  EXPECT_EQ(std::pair(windows[0]->x, windows[0]->y), std::pair(8, 452));  // the first slot
  EXPECT_EQ(windows[1]->ScreenRect().bottom, 472);
  // A freed place is taken again by the next gump that fits it.
  windows[1]->Restore();
  windows[4]->Restore();
  windows[1]->Minimize();
  // With windows 1 and 4 restored, window 1 takes a place that again ends at 472.
  EXPECT_EQ(windows[1]->ScreenRect().bottom, 472);
}

TEST_F(GumpManagerTest, MinimizedFramesAreNeverReadOutsideTheirPicture) {
  Window* window = Open(0, 0, 100, 100);
  // The minimized size is larger than the frame. Hit testing must therefore stop at the picture's
  // edge, not at the minimized rectangle.
  window->minimizedWidth = 300;  // larger than any frame
  window->minimizedHeight = 300;
  window->minimized = true;
  EXPECT_EQ(manager.FindGumpAt(250, 250, nullptr, false), nullptr);
  // With no frame there are no pixels to test, so even a point inside the gump misses.
  window->frames.clear();  // no picture: never hit
  EXPECT_EQ(manager.FindGumpAt(5, 5, nullptr, false), nullptr);
}

TEST_F(GumpManagerTest, IdleRunsOncePerTickForTheHolderUnderThePointer) {
  Window* window = Open(0, 0, 100, 100);
  // The press makes the window the capture holder. From then on it idles on each tick, even when
  // the pointer has left it.
  manager.LeftDown(10, 10);
  manager.MouseTick(10, 10);
  EXPECT_EQ(window->idles, 1);
  manager.MouseTick(300, 300);  // the holder, away from the pointer, idles as well
  EXPECT_EQ(window->idles, 2);
}

TEST_F(GumpManagerTest, CloseClosableKeepsGumpsThatSurviveAGeneralClose) {
  struct Survivor : Window {
    Survivor() : Window(0, 0, 10, 10) {}
    bool ClosesWithAll() const override { return false; }
  };
  Open(0, 0, 10, 10);
  manager.Add(std::make_unique<Survivor>());
  // Only gumps whose ClosesWithAll returns true are closed. The survivor stays and becomes head.
  manager.CloseClosableGumps();
  ASSERT_EQ(manager.gumps().size(), 1u);
  EXPECT_FALSE(manager.head()->ClosesWithAll());
}

TEST_F(GumpManagerTest, ClosingSeveralFromOutsideAnyInputCallClosesEachOnce) {
  for (int i = 0; i < 5; ++i) Open(10 * i, 0, 10, 10);
  Window* kept = Open(100, 100, 10, 10);
  // Called outside any input call, each matching gump is closed exactly once. Only the kept one
  // remains.
  manager.CloseEvery([&](const CGump& g) { return &g != kept; });
  ASSERT_EQ(manager.gumps().size(), 1u);
  EXPECT_EQ(manager.head(), kept);
}

TEST_F(GumpManagerTest, FocusLossCommitsUnlessTheGumpIsBeingDestroyed) {
  struct Field : Window {
    explicit Field(int* commits) : Window(0, 0, 10, 10), commits_(commits) {}
    void OnFocusLost() override { ++*commits_; }
    int* commits_;
  };
  int commits = 0;
  Field* field = manager.Add(std::make_unique<Field>(&commits));
  Window* other = Open(50, 50, 10, 10);
  manager.SetFocus(field);
  // Moving focus away from field calls its OnFocusLost, counted here as one commit.
  manager.SetFocus(other);
  EXPECT_EQ(commits, 1);
  manager.SetFocus(field);
  // Deleting the focused gump clears focus without calling OnFocusLost, so the count stays at 1.
  manager.RequestDelete(*field);
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(manager.focus(), nullptr);
}

TEST_F(GumpManagerTest, CharacterCreationIsNeverRaised) {
  struct Creation : Window {
    Creation() : Window(0, 0, 10, 10) {}
    bool IsCharCreation() const override { return true; }
  };
  Creation* creation = manager.Add(std::make_unique<Creation>());
  Window* other = Open(0, 0, 10, 10);
  // BringToFront has no effect on a gump whose IsCharCreation returns true, so the later window
  // stays head.
  creation->BringToFront();
  EXPECT_EQ(manager.head(), other);
}

}  // namespace
}  // namespace kv::gumps
