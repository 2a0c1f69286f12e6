/*
 * Tests three child controls inside a TestWindow that records what they report: a thumb dragged
 * along a track that sends scroll positions, a toggle drawn from four or more box arts with a
 * label, and a list of edit rows with scroll buttons. GumpFixture supplies the manager, the art
 * store and the context; each fixture puts solid pictures of its own colours in the art store, so
 * one pixel read shows which art was drawn. Mouse, key and click events go through the manager, so
 * the controls are tested as the window routes input to them.
 */
#include <gtest/gtest.h>

#include "gump_fixture.h"
#include "gumps/edit_list_gump.h"
#include "gumps/thumb_gump.h"
#include "gumps/toggle_control_gump.h"

namespace kv::gumps::test {
namespace {

// Art id whose 10 x 10 picture is the thumb.
constexpr int kThumbArt = 20;

// A window at (100, 100) holding a 10 x 10 thumb at (5, 10).
struct ThumbFixture : GumpFixture {
  // end is the far end of the track; the thumb travels from its start to end minus its 10-pixel
  // side, so 60 gives 10..50.
  ThumbFixture(int end, bool vertical) {
    art.Put(kThumbArt, Solid(10, 10, 0x7C00));
    window = manager->Add(std::make_unique<TestWindow>(100, 100, 200, 200));
    thumb = window->Add(std::make_unique<CThumbGump>(context, 5, 10, kThumbArt, end, vertical));
  }
  TestWindow* window;
  CThumbGump* thumb;
};

TEST(Thumb, DraggedPastItsTrackItStopsAtTheEndAndReportsTheFullRange) {
  ThumbFixture f(60, true);  // y travels 10..50
  // The thumb is on screen at 105..114 by 110..119, so (110, 115) grabs it; a 20-pixel move puts y
  // at 30.
  f.manager->LeftDown(110, 115);
  f.manager->MouseTick(110, 135);
  EXPECT_EQ(f.thumb->y, 30);
  f.manager->MouseTick(300, 400);
  EXPECT_EQ(f.thumb->y, 50);
  EXPECT_EQ(f.thumb->x, 5);
  f.manager->LeftUp(300, 400);
  // Each report is (position, range): y 30 is 20 along a 40 track, and the final report at release
  // is (40, 40), sent once.
  EXPECT_EQ(f.window->scrolls.front(), std::make_pair(20, 40));
  EXPECT_EQ(f.window->scrolls.back(), std::make_pair(40, 40));
  EXPECT_EQ(f.window->scrollEnds, (std::vector<std::pair<int, int>>{{40, 40}}));
  EXPECT_EQ(f.manager->capture(), nullptr);
  // And back past the start.
  f.manager->LeftDown(110, 155);
  f.manager->MouseTick(110, 0);
  f.manager->LeftUp(110, 0);
  EXPECT_EQ(f.thumb->y, 10);
  EXPECT_EQ(f.window->scrollEnds.back(), std::make_pair(0, 40));
}

TEST(Thumb, AHorizontalThumbMovesOnlyInX) {
  // 105 - 10 - 5 gives a range of 90; a 40-pixel move in x gives x 45 and position 40, while the
  // 190-pixel move in y is ignored.
  ThumbFixture f(105, false);  // x travels 5..95
  f.manager->LeftDown(110, 115);
  f.manager->MouseTick(150, 300);
  f.manager->LeftUp(150, 300);
  EXPECT_EQ(f.thumb->x, 45);
  EXPECT_EQ(f.thumb->y, 10);
  EXPECT_EQ(f.window->scrollEnds.back(), std::make_pair(40, 90));
}

TEST(Thumb, ATrackNoLongerThanTheThumbReportsPositionZero) {
  // With end 20 the range is 20 - 10 - 10 = 0, and 15 or -100 give less; all hold the thumb at its
  // start and report (0, 0).
  for (int end : {20, 15, -100}) {
    ThumbFixture f(end, true);
    f.manager->LeftDown(110, 115);
    f.manager->MouseTick(110, 200);
    f.manager->LeftUp(110, 200);
    EXPECT_EQ(f.thumb->y, 10);
    EXPECT_EQ(f.window->scrollEnds.back(), std::make_pair(0, 0)) << end;
  }
}

TEST(Thumb, SetPositionStaysOnTheTrack) {
  ThumbFixture f(60, true);
  // Positions count from the track's start, so 15 is y 25; 99 and -3 are held to 50 and 10, and
  // none of these calls reports a scroll to the parent.
  f.thumb->SetPosition(15);
  EXPECT_EQ(f.thumb->position(), 15);
  f.thumb->SetPosition(99);
  EXPECT_EQ(f.thumb->y, 50);
  f.thumb->SetPosition(-3);
  EXPECT_EQ(f.thumb->y, 10);
  EXPECT_TRUE(f.window->scrolls.empty());
}

// A window at (0, 0) holding a toggle at (10, 10) whose box is 13 x 12.
struct ToggleFixture : GumpFixture {
  // One colour per box art, so Box tells which state is drawn.
  static constexpr uint16_t kOff = 0x0001, kOn = 0x0002, kOffDisabled = 0x0003,
                            kOnDisabled = 0x0004, kHoverOff = 0x0005;
  ToggleFixture() {
    art.Put(30, Solid(13, 12, kOff));
    art.Put(31, Solid(13, 12, kOn));
    art.Put(32, Solid(13, 12, kOffDisabled));
    art.Put(33, Solid(13, 12, kOnDisabled));
    art.Put(34, Solid(13, 12, kHoverOff));
    window = manager->Add(std::make_unique<TestWindow>(0, 0, 200, 100));
    // The arts are taken as off, on, off disabled and on disabled; the label "ab" is two 4-wide
    // glyphs.
    toggle = window->Add(std::make_unique<CToggleControlGump>(
        context, 10, 10, ToggleArts{30, 31, 32, 33}, ToggleLabel{"ab", 1, 0}));
  }
  // (15, 15) falls inside the box, which sits at (10, 10) and is 13 x 12.
  uint16_t Box() { return Drawn().At(15, 15); }
  TestWindow* window;
  CToggleControlGump* toggle;
};

TEST(Toggle, IsAsWideAsBoxGapAndLabelRoundedUpToEvenWithTheLabelCentred) {
  ToggleFixture f;
  EXPECT_EQ(f.toggle->width, 26);  // 13 + 4 + 2 glyphs of 4 = 25
  EXPECT_EQ(f.toggle->height, 12);
  const Bitmap& picture = f.toggle->frames[0];
  // Glyphs 6 high centred on 12: rows 3..8, from x 17.
  EXPECT_EQ(picture.At(17, 3), kInk);
  EXPECT_EQ(picture.At(24, 8), kInk);
  // Rows 2 and 9 are outside the centred glyphs, and column 16 is the gap between box and label.
  EXPECT_EQ(picture.At(17, 2), 0);
  EXPECT_EQ(picture.At(17, 9), 0);
  EXPECT_EQ(picture.At(16, 5), 0);
}

TEST(Toggle, AClickFlipsItAndTellsTheParentUnlessDisabled) {
  ToggleFixture f;
  EXPECT_EQ(f.Box(), ToggleFixture::kOff);
  // The toggle spans x 10..35, so (30, 15) is on the label and still flips it; the parent receives
  // the toggle itself as the command.
  f.Click(30, 15);  // on the label
  EXPECT_TRUE(f.toggle->ticked());
  EXPECT_EQ(f.Box(), ToggleFixture::kOn);
  ASSERT_EQ(f.window->commands.size(), 1u);
  EXPECT_EQ(f.window->commands[0], f.toggle);
  f.toggle->SetDisabled(true);
  // Disabling redraws with the disabled art of the current state; clicks then change nothing and
  // send nothing.
  EXPECT_EQ(f.Box(), ToggleFixture::kOnDisabled);
  f.Click(15, 15);
  EXPECT_TRUE(f.toggle->ticked());
  EXPECT_EQ(f.window->commands.size(), 1u);
  // SetTicked changes the state from code without telling the parent.
  f.toggle->SetTicked(false);
  EXPECT_EQ(f.Box(), ToggleFixture::kOffDisabled);
  EXPECT_EQ(f.window->commands.size(), 1u);
}

TEST(Toggle, HoverArtsShowWhileThePointerIsOver) {
  ToggleFixture f;
  // The fifth art is drawn for the unticked box while the pointer is over it; moving away restores
  // the plain art and clears hovered.
  auto* hovering = f.window->Add(std::make_unique<CToggleControlGump>(
      f.context, 10, 40, ToggleArts{30, 31, 32, 33, 34, 0}, ToggleLabel{"", 1, 0}));
  f.manager->MouseTick(15, 45);
  EXPECT_EQ(f.Drawn().At(15, 45), ToggleFixture::kHoverOff);
  f.manager->MouseTick(150, 90);
  EXPECT_EQ(f.Drawn().At(15, 45), ToggleFixture::kOff);
  EXPECT_FALSE(hovering->hovered);
}

TEST(Toggle, ARightClickClosesTheWindow) {
  ToggleFixture f;
  // A right click on the toggle closes the whole window rather than flipping it.
  f.manager->RightDown(15, 15);
  f.manager->RightUp(15, 15);
  EXPECT_TRUE(f.manager->gumps().empty());
}

struct EditListFixture : GumpFixture {
  EditListFixture() {
    // Each of arts 0x983 to 0x986 gets a 10 x 10 picture, so the list's parts have art to draw.
    for (int id : {0x983, 0x984, 0x985, 0x986}) art.Put(id, Solid(10, 10, 0x0200));
    window = manager->Add(std::make_unique<TestWindow>(0, 0, 300, 200));
    list = window->Add(std::make_unique<CEditListGump>(context, 20, 20, 150, 100));
  }
  TestWindow* window;
  CEditListGump* list;
};

TEST(EditList, RowsSitSeventeenApartAlignedWithTheBackground) {
  // The offsets are fixed by the background: gaps of 17, 18, 17, 18, 15 and 17 rather than an even
  // step.
  const std::vector<int> expected{3, 20, 38, 55, 73, 88, 105};
  for (int i = 0; i < int(expected.size()); ++i)
    EXPECT_EQ(CEditListGump::RowY(i), expected[size_t(i)]) << i;
}

TEST(EditList, RowsThatDoNotFitAreHiddenAndTheScrollButtonsFollow) {
  EditListFixture f;
  EXPECT_FALSE(f.list->scrollUp()->visible);
  EXPECT_FALSE(f.list->scrollDown()->visible);
  for (int i = 0; i < 5; ++i) f.list->AddRow("row" + std::to_string(i), 100 + i);
  // A row is shown only if its y plus 17 fits in the list's height of 100.
  EXPECT_FALSE(f.list->scrollDown()->visible);  // the fifth ends at 73 + 17 = 90 <= 100
  f.list->AddRow("row5", 105);
  EXPECT_FALSE(f.list->rows()[5]->visible);  // 88 + 17 > 100
  EXPECT_TRUE(f.list->scrollDown()->visible);
  EXPECT_EQ(f.list->rows()[4]->y, 73);
  EXPECT_EQ(f.list->rows()[5]->value, 105);
  EXPECT_EQ(f.list->rows()[5]->text(), "row5");
  // The down button sits 14 from the right and 20 from the bottom of the 150 x 100 list, so (136,
  // 80) in the list, 20 further on screen.
  EXPECT_EQ(f.list->scrollDown()->x, 150 - 14);
  EXPECT_EQ(f.list->scrollDown()->y, 100 - 20);
  // The down button scrolls one row on its press.
  f.Click(20 + 136 + 2, 20 + 80 + 2);
  EXPECT_EQ(f.list->firstRow(), 1);
  EXPECT_FALSE(f.list->rows()[0]->visible);
  // One row down, row 1 moves to the first slot at y 3 and row 5 to the fifth at 73, which now
  // fits, so the down button hides and the up button shows.
  EXPECT_EQ(f.list->rows()[1]->y, 3);
  EXPECT_EQ(f.list->rows()[5]->y, 73);
  EXPECT_TRUE(f.list->rows()[5]->visible);
  EXPECT_FALSE(f.list->scrollDown()->visible);
  EXPECT_TRUE(f.list->scrollUp()->visible);
  f.Click(20 + 136 + 2, 20 + 8 + 2);
  EXPECT_EQ(f.list->firstRow(), 0);
}

TEST(EditList, ClickingARowFocusesItAndTabMovesToTheNext) {
  EditListFixture f;
  f.list->AddRow("one", 1);
  f.list->AddRow("two", 2);
  // Row 0 starts at y 3 in the list, so y 20 + 3 + 5 is inside it.
  f.Click(20 + 10, 20 + 3 + 5);
  EXPECT_EQ(f.manager->focus(), f.list->rows()[0]);
  f.manager->Char(kKeyTab);
  EXPECT_EQ(f.manager->focus(), f.list->rows()[1]);
  f.manager->Char('s');
  // Typing goes to the focused row, appending to its text.
  EXPECT_EQ(f.list->rows()[1]->text(), "twos");
  EXPECT_EQ(f.window->commands.size(), 1u);
}

}  // namespace
}  // namespace kv::gumps::test
