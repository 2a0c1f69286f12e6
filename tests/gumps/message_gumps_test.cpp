/*
 * Checks the message-style gumps: the waiting box, which centres itself, wraps its text, blocks
 * other gumps while modal, gives focus back on closing, drags and can hold the busy count; a
 * picture gump that lets clicks through; a sign with a heading and text; and the death menu's two
 * choices. Each test builds a MessageFixture that stores solid art for the pictures and buttons,
 * then drives the GumpManager with clicks, keys and drags. It then checks positions, drawn pixels
 * and the manager's focus, modal and gump list.
 */
#include <gtest/gtest.h>

#include "gump_fixture.h"
#include "gumps/death_menu_gump.h"
#include "gumps/dumb_gump.h"
#include "gumps/sign_gump.h"
#include "gumps/waiting_gump.h"

namespace kv::gumps::test {
namespace {

// Fill colour of every background picture; InkIn counts only pixels equal to kTextColour, so this
// must differ from it or the counts would take in the paper.
constexpr uint16_t kPaper = 0x5294;

struct MessageFixture : GumpFixture {
  MessageFixture() {
    art.Put(CWaitingGump::kArt, Solid(200, 100, kPaper));
    art.Put(CWaitingGump::kTallArt, Solid(300, 220, kPaper));
    // Each button art gets its own colour, 0x0100 plus its id, so reading one pixel tells which
    // art was drawn there, e.g. 0x0100 + 0x81A = 0x091A.
    for (int id : {0x817, 0x818, 0x819, 0x81A, 0x81B, 0x81C, 0x47A, 0x47D})
      art.Put(id, Solid(30, 16, uint16_t(0x0100 + id)));
  }
  // Ink of the message font inside a screen rectangle.
  int InkIn(const render::BackBuffer& buffer, const Rect& r) {
    // Counts over the half-open rectangle, with left and top included and right and bottom left
    // out.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += buffer.At(x, y) == kTextColour;
    return n;
  }
};

TEST(WaitingGump, CentredOnTheScreenWhenXIsMinusOne) {
  MessageFixture f;
  CWaitingGump* box = OpenModalMessage(*f.manager, "Connection lost");
  // The box takes the 200 x 100 size of kArt, so centring on the 640 x 480 screen gives 320 - 100
  // = 220 and 240 - 50 = 190.
  EXPECT_EQ(box->x, 320 - 100);
  EXPECT_EQ(box->y, 240 - 50);
  EXPECT_EQ(box->title(), "Connection lost");
  EXPECT_EQ(f.manager->modal(), box);
  // The same point without a manager to ask.
  const CWaitingGump loose(f.context, CWaitingGump::kCentred, 0, "x");
  EXPECT_EQ(loose.x, 220);
  EXPECT_EQ(loose.y, 190);
}

TEST(WaitingGump, TextIsWrappedIntoThePictureAboveTheButton) {
  MessageFixture f;
  CWaitingGump* box = OpenModalMessage(*f.manager, std::string(45, 'a'));
  const render::BackBuffer buffer = f.Drawn();
  // The top 75 rows of the box hold the text; the button starts at box-local y 75, below it.
  const Rect text{box->x, box->y, box->x + box->width, box->y + 75};
  EXPECT_GT(f.InkIn(buffer, text), 0);
  // 45 glyphs of 4 pixels do not fit in one line of 160: a second line follows.
  EXPECT_GT(f.InkIn(buffer, {text.left, box->y + 27, text.right, box->y + 33}), 0);
  // Box-local (70, 80) lies inside the 30 x 16 button placed at (65, 75), so it shows the 0x81A
  // art's colour.
  EXPECT_EQ(buffer.At(box->x + 70, box->y + 80), 0x0100 + 0x81A);  // the button
}

TEST(WaitingGump, EnterClosesTheBoxAndGivesTheFocusBack) {
  MessageFixture f;
  auto* window = f.manager->Add(std::make_unique<TestWindow>(0, 0, 50, 50));
  f.manager->SetFocus(window);
  int dismissed = 0;
  CWaitingGump* box = OpenModalMessage(*f.manager, "Bye");
  box->onDismiss = [&](CWaitingGump&) { ++dismissed; };
  EXPECT_EQ(f.manager->focus(), box);
  // Enter dismisses the box: onDismiss runs once and focus goes back to the gump that had it
  // before.
  f.manager->Char(kKeyEnter);
  EXPECT_FALSE(f.Alive(box));
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(f.manager->focus(), window);
  EXPECT_EQ(f.manager->modal(), nullptr);
}

TEST(WaitingGump, TheFocusIsNotGivenBackToAGumpThatHasGone) {
  MessageFixture f;
  auto* window = f.manager->Add(std::make_unique<TestWindow>(0, 0, 50, 50));
  f.manager->SetFocus(window);
  CWaitingGump* box = OpenModalMessage(*f.manager, "Bye");
  // The previously focused window goes first, so closing the box must leave focus empty rather
  // than point at a closed gump.
  window->Close();
  f.manager->Char(kKeyEnter);
  EXPECT_FALSE(f.Alive(box));
  EXPECT_EQ(f.manager->focus(), nullptr);
}

TEST(WaitingGump, AFocusTakenByAnotherGumpMeanwhileIsLeftAlone) {
  MessageFixture f;
  auto* first = f.manager->Add(std::make_unique<TestWindow>(0, 0, 50, 50));
  auto* second = f.manager->Add(std::make_unique<TestWindow>(60, 0, 50, 50));
  f.manager->SetFocus(first);
  // Added directly, not as a modal message, at (0, 100); it still takes the focus as it is added.
  CWaitingGump* box = f.manager->Add(std::make_unique<CWaitingGump>(f.context, 0, 100, "Hi"));
  EXPECT_EQ(f.manager->focus(), box);
  f.manager->SetFocus(second);
  box->Close();
  EXPECT_FALSE(f.Alive(box));
  // Focus moved on to `second` while the box was open, so closing the box does not send it back to
  // `first`.
  EXPECT_EQ(f.manager->focus(), second);
}

TEST(WaitingGump, AModalBoxBlocksClicksElsewhereUntilItsButtonClosesIt) {
  MessageFixture f;
  auto* window = f.manager->Add(std::make_unique<TestWindow>(0, 0, 100, 100));
  CWaitingGump* box = OpenModalMessage(*f.manager, "Wait");
  // The modal box takes the press (LeftDown returns true) and the window under it counts no press.
  EXPECT_TRUE(f.manager->LeftDown(10, 10));
  f.manager->LeftUp(10, 10);
  EXPECT_EQ(window->leftDowns, 0);
  // The button sits at box-local (65, 75); adding 5 to each puts the click inside its 30 x 16 art.
  const int bx = box->x + 65 + 5, by = box->y + 75 + 5;
  f.Click(bx, by);
  EXPECT_FALSE(f.Alive(box));
  f.Click(10, 10);
  EXPECT_EQ(window->leftDowns, 1);
}

TEST(WaitingGump, ItMovesWhenDraggedAndSurvivesAGeneralClose) {
  MessageFixture f;
  CWaitingGump* box = OpenModalMessage(*f.manager, "Wait");
  const int x0 = box->x;
  f.manager->LeftDown(x0 + 5, box->y + 5);
  f.manager->MouseTick(x0 + 25, box->y + 5);
  f.manager->LeftUp(x0 + 25, box->y + 5);
  EXPECT_EQ(box->x, x0 + 20);
  // A general close spares the waiting box.
  f.manager->CloseClosableGumps();
  EXPECT_TRUE(f.Alive(box));
  EXPECT_TRUE(box->IsInGameArea());
}

TEST(WaitingGump, ADragEndsWhereTheButtonWentUpEvenWithNoTickBetween) {
  MessageFixture f;
  CWaitingGump* box = OpenModalMessage(*f.manager, "Wait");
  const int x0 = box->x, y0 = box->y;
  f.manager->LeftDown(x0 + 5, y0 + 5);
  f.manager->LeftUp(x0 + 45, y0 + 35);  // a busy loop: no tick saw the pointer move
  // The move comes from the LeftUp point: (45, 35) minus the grab offset (5, 5) gives (40, 30).
  EXPECT_EQ(box->x, x0 + 40);
  EXPECT_EQ(box->y, y0 + 30);
}

TEST(WaitingGump, TheTallBusyKindHoldsTheBusyCountUntilItCloses) {
  MessageFixture f;
  CWaitingGump* box = f.manager->Add(std::make_unique<CWaitingGump>(f.context, 0, 0, u"Please wait",
                                                                    WaitingOptions{5, true, true}));
  EXPECT_EQ(box->x, 121);
  EXPECT_EQ(box->y, 102);
  EXPECT_TRUE(box->busy());
  EXPECT_EQ(f.busy.count(), 1);
  EXPECT_EQ(box->title(), "Please wait");
  // The button's corner is the screen point (282, 292); its hover art is the busy one.
  EXPECT_EQ(box->button()->LocalToScreenX(0), 282);
  EXPECT_EQ(box->button()->LocalToScreenY(0), 292);
  EXPECT_EQ(box->button()->hoverArt, 0x47A);
  // (290, 300) is 8 pixels right of and below the button's corner at (282, 292), so the click hits
  // the button.
  f.Click(290, 300);
  EXPECT_FALSE(f.Alive(box));
  EXPECT_EQ(f.busy.count(), 0);
}

TEST(WaitingGump, OnlyTheTallVariantIsBusyAndWideTextIsNarrowed) {
  MessageFixture f;
  // The wide string is narrowed one character at a time: U+00E9 fits in a byte and stays 0xE9,
  // while U+4E2D does not and becomes '?'.
  const CWaitingGump plain(f.context, 10, 10, u"caf\u00e9 \u4e2d", WaitingOptions{0, true, false});
  EXPECT_FALSE(plain.busy());
  EXPECT_EQ(plain.title(), "caf\xe9 ?");
  EXPECT_EQ(plain.button()->upArt(), 0x817);
  EXPECT_EQ(plain.button()->hoverArt, 0x819);
  const CWaitingGump tall(f.context, 10, 10, "t", WaitingOptions{0, false, true});
  // Of the option sets tried here, only {5, true, true} makes a busy box; the tall art alone, {0,
  // false, true}, does not.
  EXPECT_FALSE(tall.busy());
  EXPECT_EQ(tall.button()->upArt(), 0x81A);
  EXPECT_EQ(tall.button()->hoverArt, 0x47D);
  EXPECT_EQ(f.busy.count(), 0);
}

TEST(DumbGump, ClicksPassThroughToTheWindowBelow) {
  MessageFixture f;
  auto* window = f.manager->Add(std::make_unique<TestWindow>(0, 0, 100, 100));
  const std::vector<uint16_t> pixels(size_t(50 * 50), 0x7FFF);
  f.manager->Add(std::make_unique<CDumbGump>(f.context, 10, 10, 50, 50, 0, pixels));
  // (20, 20) lies inside the picture gump, yet the press reaches the window below it.
  f.Click(20, 20);
  EXPECT_EQ(window->leftDowns, 1);
  EXPECT_EQ(f.Drawn().At(20, 20), 0x7FFF);
  f.manager->CloseClosableGumps();
  EXPECT_EQ(f.manager->gumps().size(), 1u);
  // The general close removed the test window and left only the picture gump.
  EXPECT_EQ(f.manager->gumps().front()->kind(), "CDumbGump");
}

TEST(SignGump, ShowsItsTextInThePictureMovesAndClosesOnARightClick) {
  MessageFixture f;
  f.art.Put(0x8B, Solid(150, 120, kPaper));
  CSignGump* sign =
      f.manager->Add(std::make_unique<CSignGump>(f.context, 50, 50, 0x8B, "Inn", "Rooms", 0x4001));
  EXPECT_EQ(sign->title(), "Inn");
  EXPECT_EQ(sign->owner, 0x4001u);
  EXPECT_TRUE(sign->IsSign());
  const render::BackBuffer buffer = f.Drawn();
  // The heading centred over the text area (150 - 2 x 28 wide, from x 50 + 28), then the
  // text from the area's left edge, a line and a gap below, inside the margins.
  const int left = 50 + CSignGump::kTextMargin;
  const int top = 50 + CSignGump::kTextMargin;
  const int headingX = left + (150 - 2 * CSignGump::kTextMargin - 3 * kGlyphWidth) / 2;
  EXPECT_EQ(f.InkIn(buffer, {headingX, top, headingX + 3 * kGlyphWidth, top + kGlyphHeight}),
            3 * kGlyphWidth * kGlyphHeight);
  const int textY = top + kGlyphHeight + CSignGump::kHeadingGap;
  EXPECT_EQ(f.InkIn(buffer, {left, textY, left + 5 * kGlyphWidth, textY + kGlyphHeight}),
            5 * kGlyphWidth * kGlyphHeight);
  // Only "Inn" and "Rooms" are drawn in ink: 3 + 5 = 8 fully inked glyph cells across the whole
  // screen.
  EXPECT_EQ(f.InkIn(buffer, {0, 0, 640, 480}), 8 * kGlyphWidth * kGlyphHeight);
  f.manager->LeftDown(60, 60);
  f.manager->MouseTick(70, 65);
  f.manager->LeftUp(70, 65);
  // Dragged from (60, 60) to (70, 65), the sign moves by (10, 5) from (50, 50).
  EXPECT_EQ(sign->x, 60);
  EXPECT_EQ(sign->y, 55);
  // A right click closes the sign and leaves the manager empty.
  f.manager->RightDown(70, 65);
  f.manager->RightUp(70, 65);
  EXPECT_TRUE(f.manager->gumps().empty());
}

TEST(DeathMenu, EachButtonReportsItsChoice) {
  MessageFixture f;
  for (int part = 0; part < 9; ++part) f.art.Put(0x13EC + part, Solid(4, 4, kPaper));
  f.art.Put(0x13BA, Solid(16, 16, 0x0200));
  f.art.Put(0x13BB, Solid(16, 16, 0x0300));
  std::vector<int> choices;
  auto* menu = f.manager->Add(
      std::make_unique<CDeathMenuGump>(f.context, [&](int choice) { choices.push_back(choice); }));
  // The 280 x 100 menu centred on 640 x 480 gives (320 - 140, 240 - 50) = (180, 190).
  EXPECT_EQ(menu->x, 180);
  EXPECT_EQ(menu->y, 190);
  EXPECT_EQ(menu->width, 280);
  EXPECT_EQ(menu->height, 100);
  // The lower button (local y 65) reports Resurrect and the upper one (local y 25) reports Ghost.
  f.Click(180 + 25, 190 + 65);
  f.Click(180 + 25, 190 + 25);
  EXPECT_EQ(choices,
            (std::vector<int>{CDeathMenuGump::kChoiceResurrect, CDeathMenuGump::kChoiceGhost}));
  const render::BackBuffer buffer = f.Drawn();
  // "Play As Ghost" at (60, 20): 13 glyphs, spaces included, all ink in this font.
  EXPECT_EQ(f.InkIn(buffer, {240, 210, 240 + 13 * kGlyphWidth, 216}), 13 * 24);
  f.manager->CloseClosableGumps();
  // The death menu also survives a general close.
  EXPECT_TRUE(f.Alive(menu));
}

}  // namespace
}  // namespace kv::gumps::test
