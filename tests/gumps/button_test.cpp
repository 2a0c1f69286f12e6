/*
 * Tests CButtonGump in push, toggle and auto-repeat modes inside a TestWindow under GumpFixture's
 * manager. The tests cover sizing from art or a hot area, what presses, releases and mouse ticks
 * do, which picture is drawn, hit testing, and what the parent window is told. ButtonFixture
 * registers three solid 20 x 10 pictures and adds a button that counts its actions in acts and
 * reports value 7.
 */
#include <gtest/gtest.h>

#include "gump_fixture.h"
#include "gumps/button_gump.h"

namespace kv::gumps::test {
namespace {

constexpr int kUp = 10, kDown = 11, kHover = 12;
// Each picture has its own colour, so a drawn pixel shows which picture was used.
constexpr uint16_t kUpColour = 0x7C00, kDownColour = 0x03E0, kHoverColour = 0x001F;

// A window at (100, 100) holding one 20 x 10 button at (10, 10): screen (110..129, 110..119).
struct ButtonFixture : GumpFixture {
  explicit ButtonFixture(CButtonGump::Mode mode) {
    art.Put(kUp, Solid(20, 10, kUpColour));
    art.Put(kDown, Solid(20, 10, kDownColour));
    art.Put(kHover, Solid(20, 10, kHoverColour));
    window = manager->Add(std::make_unique<TestWindow>(100, 100, 200, 100));
    button = window->Add(std::make_unique<CButtonGump>(
        context, 10, 10, mode, 0, [this](CButtonGump&) { ++acts; }, kUp, kDown));
    button->value = 7;
    button->reportsValue = true;
  }
  TestWindow* window;
  CButtonGump* button;
  int acts = 0;
};

TEST(Button, TakesItsSizeFromTheUpArtOrElseTheDownArt) {
  GumpFixture f;
  f.art.Put(kUp, Solid(20, 10, kUpColour));
  f.art.Put(kDown, Solid(8, 6, kDownColour));
  EXPECT_EQ(CButtonGump(f.context, 0, 0, CButtonGump::Mode::Push, 0, {}, kUp, kDown).width, 20);
  // Art 99 was never registered, so the size comes from the down picture.
  CButtonGump downOnly(f.context, 0, 0, CButtonGump::Mode::Push, 0, {}, 99, kDown);
  EXPECT_EQ(downOnly.width, 8);
  EXPECT_EQ(downOnly.height, 6);
}

TEST(Button, AHotAreaIsEvenWideAndInclusive) {
  // Corners are inclusive: 14 - 10 + 1 = 5 is rounded up to the even width 6, and 30 - 20 + 1 = 11
  // gives the height.
  const CButtonGump odd(10, 20, 14, 30, CButtonGump::Mode::Push, 0, {});
  EXPECT_EQ(odd.width, 6);  // 5 wide, rounded up
  EXPECT_EQ(odd.height, 11);
  const CButtonGump even(10, 20, 15, 20, CButtonGump::Mode::Push, 0, {});
  EXPECT_EQ(even.width, 6);
  EXPECT_EQ(even.height, 1);
  EXPECT_TRUE(even.HitTest(5, 0));
}

TEST(Button, APushButtonReleasedOutsideStillActsAndReportsItsValue) {
  ButtonFixture f(CButtonGump::Mode::Push);
  f.window->resultFlag = 1;
  // Pressing shows frame 1 and clears the window's resultFlag. Releasing, even at (400, 400) far
  // off the button, acts once, sets resultCode to the value 7, restores frame 0 and ends the
  // capture.
  EXPECT_TRUE(f.manager->LeftDown(115, 115));
  EXPECT_EQ(f.button->currentFrame, 1);
  EXPECT_EQ(f.window->resultFlag, 0);
  EXPECT_EQ(f.acts, 0);
  f.manager->MouseTick(400, 400);
  f.manager->LeftUp(400, 400);
  EXPECT_EQ(f.acts, 1);
  EXPECT_EQ(f.window->resultCode, 7);
  EXPECT_EQ(f.button->currentFrame, 0);
  EXPECT_EQ(f.manager->capture(), nullptr);
}

TEST(Button, AutoRepeatActsOnPressWaitsFiveTicksThenActsEveryTick) {
  ButtonFixture f(CButtonGump::Mode::AutoRepeat);
  // Auto-repeat acts on press, skips four ticks, and then acts on every tick while held, even off
  // the button. After release, ticks do nothing.
  f.manager->LeftDown(115, 115);
  EXPECT_EQ(f.acts, 1);
  for (int tick = 1; tick <= 4; ++tick) f.manager->MouseTick(115, 115);
  EXPECT_EQ(f.acts, 1);
  f.manager->MouseTick(115, 115);
  EXPECT_EQ(f.acts, 2);
  f.manager->MouseTick(300, 300);  // off the button, still holding it
  EXPECT_EQ(f.acts, 3);
  f.manager->LeftUp(300, 300);
  f.manager->MouseTick(115, 115);
  EXPECT_EQ(f.acts, 3);
  EXPECT_EQ(f.button->currentFrame, 0);
}

TEST(Button, ADisabledButtonNeverActsNorChangesItsPicture) {
  for (auto mode :
       {CButtonGump::Mode::Push, CButtonGump::Mode::Toggle, CButtonGump::Mode::AutoRepeat}) {
    ButtonFixture f(mode);
    f.button->disabled = true;
    f.manager->LeftDown(115, 115);
    for (int tick = 0; tick < 8; ++tick) f.manager->MouseTick(115, 115);
    // In every mode a disabled button keeps frame 0 and neither acts nor reports to the window.
    EXPECT_EQ(f.button->currentFrame, 0);
    f.manager->LeftUp(115, 115);
    EXPECT_EQ(f.acts, 0);
    EXPECT_EQ(f.button->currentFrame, 0);
    EXPECT_EQ(f.window->resultCode, 0);
    EXPECT_TRUE(f.window->commands.empty());
  }
}

TEST(Button, DrawsUpDownHoverAndDisabledPictures) {
  ButtonFixture f(CButtonGump::Mode::Push);
  f.button->hoverArt = kHover;
  EXPECT_EQ(f.Drawn().At(115, 115), kUpColour);
  // The hover picture appears only after a mouse tick over the button.
  f.manager->MouseTick(115, 115);
  EXPECT_EQ(f.Drawn().At(115, 115), kHoverColour);
  f.manager->LeftDown(115, 115);
  EXPECT_EQ(f.Drawn().At(115, 115), kDownColour);
  f.manager->LeftUp(115, 115);
  f.button->disabled = true;  // no hover picture when disabled, and the hue applies
  EXPECT_EQ(f.Drawn().At(115, 115), kDisabledColour);
  // (109, 115) lies just left of the button inside the window, so it shows the window's own
  // colour.
  EXPECT_EQ(f.Drawn().At(109, 115), 0x0010);  // the window beside it
}

TEST(Button, ToggleFlipsOnReleaseAndTellsTheParent) {
  ButtonFixture f(CButtonGump::Mode::Toggle);
  // Each click flips the frame on release, acts, and records the button in the window's commands.
  f.Click(115, 115);
  EXPECT_EQ(f.button->currentFrame, 1);
  f.Click(115, 115);
  EXPECT_EQ(f.button->currentFrame, 0);
  EXPECT_EQ(f.acts, 2);
  ASSERT_EQ(f.window->commands.size(), 2u);
  EXPECT_EQ(f.window->commands[0], f.button);
}

TEST(Button, PixelHitFollowsTheArtUnlessSwitchedOff) {
  GumpFixture f;
  Bitmap ring = Solid(10, 10, kUpColour);
  ring.Set(5, 5, 0);
  f.art.Put(kUp, ring);
  auto* window = f.manager->Add(std::make_unique<TestWindow>(0, 0, 50, 50));
  auto* button = window->Add(std::make_unique<CButtonGump>(f.context, 0, 0, CButtonGump::Mode::Push,
                                                           0, nullptr, kUp, kDown));
  EXPECT_TRUE(button->HitTest(4, 4));
  // (5, 5) is a zero pixel of the art and (10, 4) lies past its 10-pixel width, so neither hits.
  // With pixelHit off the whole rectangle hits, and an invisible button hits nowhere.
  EXPECT_FALSE(button->HitTest(5, 5));
  EXPECT_FALSE(button->HitTest(10, 4));
  button->pixelHit = false;
  EXPECT_TRUE(button->HitTest(5, 5));
  button->visible = false;
  EXPECT_FALSE(button->HitTest(4, 4));
}

TEST(Button, ARightClickOnAButtonClosesTheWindowItSitsIn) {
  ButtonFixture f(CButtonGump::Mode::Push);
  // The right click is taken and closes the window without the button acting.
  EXPECT_TRUE(f.manager->RightDown(115, 115));
  f.manager->RightUp(115, 115);
  EXPECT_TRUE(f.manager->gumps().empty());
  EXPECT_EQ(f.acts, 0);
}

TEST(Button, AButtonWithItsOwnFramesDrawsThemUpAndDown) {
  GumpFixture f;
  auto* window = f.manager->Add(std::make_unique<TestWindow>(0, 0, 100, 100));
  auto* button = window->Add(
      std::make_unique<CButtonGump>(10, 10, 17, 17, CButtonGump::Mode::Push, 0, nullptr));
  button->ownFrames = true;
  button->frames[0] = Solid(8, 8, kUpColour);
  button->frames[1] = Solid(8, 8, kDownColour);
  EXPECT_EQ(f.Drawn().At(12, 12), kUpColour);
  f.manager->LeftDown(12, 12);
  EXPECT_EQ(f.Drawn().At(12, 12), kDownColour);
  f.manager->LeftUp(12, 12);
  EXPECT_EQ(f.Drawn().At(12, 12), kUpColour);
}

TEST(Button, ButtonsOfTheOtherViewAreNeitherHitNorDrawn) {
  ButtonFixture f(CButtonGump::Mode::Push);
  f.button->minimizedView = true;
  // A button marked for the minimized view is not drawn here, and the click passes through to the
  // window, whose leftDowns counts it.
  EXPECT_NE(f.Drawn().At(115, 115), kUpColour);
  f.Click(115, 115);
  EXPECT_EQ(f.acts, 0);
  EXPECT_EQ(f.window->leftDowns, 1);
}

}  // namespace
}  // namespace kv::gumps::test
