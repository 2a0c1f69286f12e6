/*
 * Tests BarkLifetime and BarkStacks, which places CBarkGump text bubbles for each owner and stacks
 * an owner's barks upward from a screen anchor. Each Update re-reads positions from a BarkAnchors,
 * and a bark is removed on expiry, on losing its anchor, or when its stack grows too tall.
 * BarkTest combines GumpFixture's manager and clock with an Anchors map. Say records the anchor
 * for the owner and adds a bark at the current tick.
 */
#include <gtest/gtest.h>

#include <map>

#include "gump_fixture.h"
#include "gumps/bark_stacks.h"

namespace kv::gumps {
namespace {

using test::GumpFixture;
using test::kGlyphHeight;
using test::kGlyphWidth;

TEST(BarkLifetime, GrowsWithHeightWhenScaled) {
  struct Case {
    int height;
    bool scale;
    int modifier;
    uint32_t ms;
  };
  // The cases fit 4000 ms × units × modifier / 100. When scaling, units is height / 15 rounded
  // down but at least 1, and otherwise it is 1. For example, 44 gives 2 units and 8000 ms, and
  // modifier 50 halves 4000 to 2000.
  const Case cases[] = {
      {6, true, 100, 4000},   // under 15 pixels counts as one unit
      {30, true, 100, 8000},  // two units of 15
      {44, true, 100, 8000}, {45, false, 100, 4000},
      {15, true, 0, 40},  // the modifier is at least 1
      {15, true, -7, 40},    {15, true, 50, 2000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BarkLifetime(c.height, c.scale, c.modifier), c.ms) << c.height << " " << c.modifier;
  }
}

// A missing owner gives nullopt, which Update treats as an orphaned bark.
class Anchors final : public BarkAnchors {
 public:
  std::optional<BarkAnchor> AnchorOf(uint32_t owner) const override {
    auto found = at.find(owner);
    if (found == at.end()) return std::nullopt;
    return found->second;
  }
  std::map<uint32_t, BarkAnchor> at;
};

struct BarkTest : GumpFixture, ::testing::Test {
  BarkStacks stacks{*manager};
  Anchors anchors;
  BarkTiming timing;

  CBarkGump* Say(uint32_t owner, std::string text, BarkAnchor anchor = {320, 200}) {
    BarkSpec spec;
    spec.owner = owner;
    spec.overMobile = true;
    spec.text = std::move(text);
    spec.font = 1;
    anchors.at[owner] = anchor;
    return stacks.Add(spec, clock.TickCount(), timing, anchor);
  }
};

TEST_F(BarkTest, ThreeQuickLinesStackUpwardNewestLowest) {
  CBarkGump* first = Say(7, "one");
  CBarkGump* second = Say(7, "two");
  CBarkGump* third = Say(7, "three");
  // The newest bark sits one glyph height above the anchor, and each older one is pushed up a
  // further line.
  EXPECT_EQ(third->y, 200 - kGlyphHeight);
  EXPECT_EQ(second->y, 200 - 2 * kGlyphHeight);
  EXPECT_EQ(first->y, 200 - 3 * kGlyphHeight);
  // Each is centred over the anchor.
  EXPECT_EQ(third->x, 320 - 5 * kGlyphWidth / 2);
  // Another owner's bark stacks on its own.
  CBarkGump* other = Say(8, "hey", {100, 300});
  EXPECT_EQ(other->y, 300 - kGlyphHeight);
}

TEST_F(BarkTest, LongSpeechWrapsAt200AndLivesLonger) {
  CBarkGump* remark = Say(7, "hi");
  // The space at 60 lets the 121-character line wrap there, keeping the width within kObjectWidth.
  CBarkGump* speech = Say(8, std::string(120, 'w').insert(60, " "));
  EXPECT_LE(speech->width, CBarkGump::kObjectWidth);
  EXPECT_GT(speech->height, kGlyphHeight);
  timing.scaleBarkTimes = true;
  CBarkGump* tall = Say(9, std::string(600, 'x'));  // 12 lines of 50: 72 pixels
  EXPECT_EQ(tall->height, 12 * kGlyphHeight);
  // Only the tall bark is added after scaleBarkTimes is set.
  EXPECT_GT(tall->lifetime(), remark->lifetime());
}

TEST_F(BarkTest, BarkAtTheLeftEdgeIsShiftedToStayVisible) {
  CBarkGump* bark = Say(7, "edge of the world", {3, 2});
  // A bark centred near (3, 2) would start off-screen, so it is pulled in to x 0 and y 0.
  EXPECT_EQ(bark->x, 0);
  EXPECT_EQ(bark->y, 0);
  CBarkGump* right = Say(8, "far right", {639, 300});
  // On the right side it is pulled back until its right edge meets the screen width.
  EXPECT_EQ(right->x + right->width, manager->screenWidth());
}

TEST_F(BarkTest, TooTallStackLosesItsOldestButNeverTheNewest) {
  CBarkGump* old = Say(7, "old");
  // 81 lines of 50 characters: taller than the 480-pixel game area on its own.
  CBarkGump* huge = Say(7, std::string(81 * 50, 'x'));
  // Adding the huge bark drops older barks of the same owner, but the newest stays even though it
  // alone is taller than the screen.
  EXPECT_FALSE(Alive(old));
  ASSERT_TRUE(Alive(huge));
  EXPECT_GT(huge->height, manager->screenHeight());
  EXPECT_EQ(stacks.StackOf(7).size(), 1u);
}

TEST_F(BarkTest, UpdateFollowsTheObjectAndDropsExpiredAndOrphanedBarks) {
  CBarkGump* bark = Say(7, "follow");
  CBarkGump* orphan = Say(8, "gone soon");
  anchors.at[7] = {300, 150};
  anchors.at.erase(8);
  stacks.Update(clock.TickCount(), anchors);
  // Update re-centres the bark over the owner's new anchor.
  EXPECT_EQ(bark->y, 150 - kGlyphHeight);
  EXPECT_EQ(bark->x, 300 - 6 * kGlyphWidth / 2);
  EXPECT_FALSE(Alive(orphan));

  // A bark survives while the elapsed time is below its lifetime and goes exactly when it reaches
  // it.
  clock.Advance(bark->lifetime() - 1);
  stacks.Update(clock.TickCount(), anchors);
  EXPECT_TRUE(Alive(bark));
  clock.Advance(1);
  stacks.Update(clock.TickCount(), anchors);
  EXPECT_FALSE(Alive(bark));
}

TEST_F(BarkTest, ManyBarksExpiringInOneUpdateAllGo) {
  for (uint32_t owner = 1; owner <= 6; ++owner) {
    Say(owner, "a");
    Say(owner, "b");
  }
  // Twelve barks of one line expire in the same Update, and every one of them must be removed.
  clock.Advance(BarkLifetime(kGlyphHeight, true, 100));
  stacks.Update(clock.TickCount(), anchors);
  EXPECT_TRUE(manager->gumps().empty());
}

TEST_F(BarkTest, SystemBarksSitAtTheLeftAboveTheBottomOfTheGameArea) {
  BarkSpec spec;
  spec.text = "Welcome";
  spec.font = 1;
  // No owner is set, which makes this a system bark.
  CBarkGump* bark = stacks.Add(spec, 0, timing, {});
  EXPECT_TRUE(bark->system());
  EXPECT_EQ(bark->x, 0);
  EXPECT_EQ(bark->y + bark->height, manager->screenHeight() - kSystemBarkRise);
  manager->SetScreenSize(800, 600);
  stacks.Update(0, anchors);
  // After a screen resize, Update moves the system bark to the new bottom.
  EXPECT_EQ(bark->y + bark->height, 600 - kSystemBarkRise);
}

TEST_F(BarkTest, DoubleClickOnAMobilesBarkActsOnTheMobile) {
  std::vector<uint32_t> used;
  stacks.SetOnDoubleClick([&used](uint32_t serial) { used.push_back(serial); });
  CBarkGump* bark = Say(7, "click me");
  const int x = bark->x + 1, y = bark->y + 1;
  Click(x, y);
  // A second click exactly kBarkDoubleClickMs later starts a new first click. The next click 100
  // ms later pairs with it, and the handler gets the owner's serial 7.
  clock.Advance(kBarkDoubleClickMs);
  Click(x, y);  // too late: a first click again
  EXPECT_TRUE(used.empty());
  clock.Advance(100);
  Click(x, y);
  EXPECT_EQ(used, std::vector<uint32_t>{7});
}

TEST_F(BarkTest, ASingleClickOnAMobilesBarkActsOnlyOnceTheDoubleClickTimeHasPassed) {
  std::vector<uint32_t> clicked;
  stacks.SetOnSingleClick([&clicked](uint32_t serial) { clicked.push_back(serial); });
  CBarkGump* bark = Say(7, "click me");
  const int x = bark->x + 1, y = bark->y + 1;
  // The single-click handler fires from MouseTick only once kBarkDoubleClickMs has passed, and
  // only once. Two quick clicks cancel the pending single click.
  Click(x, y);
  clock.Advance(kBarkDoubleClickMs - 1);
  manager->MouseTick(x, y);
  EXPECT_TRUE(clicked.empty());
  clock.Advance(1);
  manager->MouseTick(x, y);
  manager->MouseTick(x, y);
  EXPECT_EQ(clicked, std::vector<uint32_t>{7});
  // A double click is not also a single click.
  Click(x, y);
  Click(x, y);
  clock.Advance(kBarkDoubleClickMs);
  manager->MouseTick(x, y);
  EXPECT_EQ(clicked, std::vector<uint32_t>{7});
}

TEST_F(BarkTest, ABarkHangingOnAWindowMovesAndClosesWithIt) {
  auto* window = manager->Add(std::make_unique<test::TestWindow>(100, 100, 200, 150));
  BarkSpec spec;
  spec.owner = 7;
  spec.text = "a ring";
  spec.font = 1;
  spec.attachedTo = window;
  spec.attachX = 60;
  spec.attachY = 40;
  CBarkGump* bark = stacks.Add(spec, clock.TickCount(), timing, {});
  EXPECT_FALSE(bark->IsInGameArea());
  // The bark is centred on the window point (100 + 60, 100 + 40) = (160, 140), with its bottom on
  // it.
  EXPECT_EQ(bark->x + bark->width / 2, 160);
  EXPECT_EQ(bark->y + bark->height, 140);
  // The object's own place in the world does not matter to it.
  anchors.at[7] = {500, 400};
  window->Move(30, 20, true, nullptr, false);
  stacks.Update(clock.TickCount(), anchors);
  // After the window moves by (30, 20) the point is (190, 160), and the bark follows it while
  // ignoring the owner's anchor.
  EXPECT_EQ(bark->y + bark->height, 160);
  EXPECT_EQ(bark->x + bark->width / 2, 190);
  window->Close();
  EXPECT_FALSE(Alive(bark));
}

TEST_F(BarkTest, ALookAtThePointerKeepsItsDistanceAsTheObjectMoves) {
  BarkSpec spec;
  spec.owner = 7;
  spec.text = "You see: a cat";
  spec.font = 1;
  spec.shifted = true;
  spec.shiftX = -50;
  spec.shiftY = 30;
  anchors.at[7] = {320, 200};
  CBarkGump* look = stacks.Add(spec, clock.TickCount(), timing, {320, 200});
  CBarkGump* speech = Say(7, "meow");
  // A shifted bark is centred at anchor + shift, so (320 - 50, 200 + 30) = (270, 230), and it
  // keeps that offset as the anchor moves.
  EXPECT_EQ(look->x + look->width / 2, 270);
  EXPECT_EQ(look->y + look->height, 230);
  EXPECT_EQ(speech->y + speech->height, 200);  // the speech stacks on its own
  anchors.at[7] = {340, 190};
  stacks.Update(clock.TickCount(), anchors);
  EXPECT_EQ(look->x + look->width / 2, 290);
  EXPECT_EQ(look->y + look->height, 220);
}

TEST_F(BarkTest, OnlyTheTextIsDrawnOverWhatLiesBelow) {
  CBarkGump* bark = Say(7, "ab c");
  render::BackBuffer buffer;
  for (int y = 0; y < buffer.height(); ++y) {
    for (int x = 0; x < buffer.width(); ++x) buffer.At(x, y) = 0x0101;
  }
  manager->DrawGumps(buffer, buffer.area());
  for (int y = 0; y < bark->height; ++y) {
    for (int x = 0; x < bark->width; ++x) {
      const uint16_t text = bark->frames[0].At(x, y);
      // Zero pixels in the bark's frame are transparent and leave the 0x0101 fill showing.
      EXPECT_EQ(buffer.At(bark->x + x, bark->y + y), text ? text : 0x0101) << x << "," << y;
    }
  }
}

TEST_F(BarkTest, ClosingEveryWindowLeavesBarks) {
  CBarkGump* bark = Say(7, "stay");
  manager->CloseClosableGumps();
  // CloseClosableGumps removes closable windows, but barks are expected to survive it.
  EXPECT_TRUE(Alive(bark));
}

}  // namespace
}  // namespace kv::gumps
