/*
 * Tests the journal window end to end: opening it by kind, drawing journal lines in their hues,
 * scrolling, corner resizing and restoring from a desktop record. `Lines` stands in for the
 * journal, and the fixture puts it into the context before building the manager. Each test then
 * drives the window through manager clicks, drags and `UpdateGumps`, or through direct calls on
 * the window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump_fixture.h"
#include "gumps/gump_opener.h"
#include "gumps/text_gump.h"

namespace kv::gumps {
namespace {

using test::GumpFixture;

// In-memory journal of (text, hue) pairs whose revision counter lets a reader tell that lines were
// added.
class Lines final : public JournalSource {
 public:
  size_t JournalSize() const override { return lines.size(); }
  JournalLineView JournalAt(size_t i) const override { return {lines[i].first, lines[i].second}; }
  uint64_t JournalRevision() const override { return revision; }
  // Each Add bumps the revision by one, so after two Adds the revision is 2 and the size is 2.
  void Add(std::string text, uint16_t hue) {
    lines.emplace_back(std::move(text), hue);
    ++revision;
  }
  std::vector<std::pair<std::string, uint16_t>> lines;
  uint64_t revision = 0;
};

int CountColour(const Bitmap& b, uint16_t colour) {
  return int(std::count(b.pixels.begin(), b.pixels.end(), colour));
}

// The manager is recreated after the journal pointer is set, so it is built from a context that
// already holds the journal.
struct TextGumpTest : GumpFixture, ::testing::Test {
  Lines journal;
  TextGumpTest() {
    context.journal = &journal;
    manager = std::make_unique<GumpManager>(context);
  }
  CTextGump* Open() {
    return static_cast<CTextGump*>(OpenGump(*manager, {}, kKindText, nullptr, false));
  }
};

// Opening a second time hands back the same window and restores it from minimized rather than
// adding another gump.
TEST_F(TextGumpTest, KindSevenOpensOneJournalAtItsDefaultPlace) {
  CTextGump* journal = Open();
  ASSERT_TRUE(journal);
  EXPECT_EQ(journal->x, CTextGump::kDefaultX);
  EXPECT_EQ(journal->y, CTextGump::kDefaultY);
  EXPECT_EQ(journal->width, CTextGump::kDefaultWidth);
  journal->Minimize();
  EXPECT_EQ(Open(), journal);
  EXPECT_FALSE(journal->minimized);
  EXPECT_EQ(manager->gumps().size(), 1u);
}

// With no journal in the context, opening by kind yields a null pointer.
TEST_F(TextGumpTest, WithoutJournalLinesNothingOpens) {
  context.journal = nullptr;
  manager = std::make_unique<GumpManager>(context);
  EXPECT_FALSE(Open());
}

// In the fixture's palette, hue 0x3C0 shows in the disabled colour and 0x386 in the text colour;
// the second colour appears only after UpdateGumps redraws for the new line.
TEST_F(TextGumpTest, LinesAreDrawnInTheirColoursAndNewLinesAppear) {
  journal.Add("system", 0x3C0);
  CTextGump* window = Open();
  EXPECT_GT(CountColour(window->frames[0], test::kDisabledColour), 0);
  EXPECT_EQ(CountColour(window->frames[0], test::kTextColour), 0);
  journal.Add("speech", 0x386);
  manager->UpdateGumps();
  EXPECT_GT(CountColour(window->frames[0], test::kTextColour), 0);
}

// With 60 lines, two clicks on the upper arrow give 2 and one on the lower gives 1. ScrollBy
// clamps the result to 0 below and to 59 (line count minus one) above.
TEST_F(TextGumpTest, ScrollsBackWithinTheLinesAndHoldsItsPlace) {
  for (int i = 0; i < 60; ++i) journal.Add("line " + std::to_string(i), 0x386);
  CTextGump* window = Open();
  // The upper arrow goes back a line, the lower one forward.
  Click(window->x + window->width - 2, window->y + 2);
  Click(window->x + window->width - 2, window->y + 2);
  EXPECT_EQ(window->scrollBack(), 2);
  Click(window->x + window->width - 2, window->y + window->height - CTextGump::kHandle - 2);
  EXPECT_EQ(window->scrollBack(), 1);
  window->ScrollBy(-5);
  EXPECT_EQ(window->scrollBack(), 0);
  window->ScrollBy(1000);
  EXPECT_EQ(window->scrollBack(), 59);
  // Scrolled back, new lines keep the same lines in view.
  window->ScrollBy(-49);
  journal.Add("new", 0x386);
  manager->UpdateGumps();
  EXPECT_EQ(window->scrollBack(), 11);
}

// Dragging the bottom-right corner by (50, 30) grows the window by exactly that and leaves its
// left edge in place.
TEST_F(TextGumpTest, ResizedFromItsCornerWithinLimits) {
  CTextGump* window = Open();
  const int cornerX = window->x + window->width - 2;
  const int cornerY = window->y + window->height - 2;
  manager->LeftDown(cornerX, cornerY);
  manager->MouseTick(cornerX + 50, cornerY + 30);
  manager->LeftUp(cornerX + 50, cornerY + 30);
  EXPECT_EQ(window->width, CTextGump::kDefaultWidth + 50);
  EXPECT_EQ(window->height, CTextGump::kDefaultHeight + 30);
  EXPECT_EQ(window->x, CTextGump::kDefaultX);
  // Resize clamps to the minimum sides, and a huge request stops at the right edge of the screen.
  window->Resize(10, 10);
  EXPECT_EQ(window->width, CTextGump::kMinWidth);
  EXPECT_EQ(window->height, CTextGump::kMinHeight);
  window->Resize(5000, 5000);
  EXPECT_EQ(window->x + window->width, manager->screenWidth());
}

// The record has type 2 and holds x, y, a zero, width and height; restoring it after CloseAll
// gives a window whose record is identical.
TEST_F(TextGumpTest, DesktopRecordRestoresTheWindow) {
  CTextGump* window = Open();
  window->MoveTo(40, 50);
  window->Resize(250, 150);
  const auto record = window->DesktopRecordFor(1);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->type, 2);
  EXPECT_EQ(record->values, (std::vector<int32_t>{40, 50, 0, 250, 150}));
  manager->CloseAll();
  EXPECT_TRUE(manager->RestoreFromDesktop(*record));
  ASSERT_EQ(manager->gumps().size(), 1u);
  const CGump& restored = *manager->gumps().front();
  EXPECT_EQ(restored.kind(), "CTextGump");
  EXPECT_EQ(restored.DesktopRecordFor(1), record);
  // A record of another length is not a text gump's.
  EXPECT_FALSE(manager->RestoreFromDesktop(DesktopRecord{2, {1, 2, 0}}));
}

TEST_F(TextGumpTest, ADesktopRecordOfHugeSidesOpensAWindowOfBoundedSize) {
  // The desktop file is read from disk: sides of two billion pixels are not drawn.
  EXPECT_TRUE(manager->RestoreFromDesktop(DesktopRecord{2, {0, 0, 0, 2000000000, 2000000000}}));
  ASSERT_EQ(manager->gumps().size(), 1u);
  const CGump& restored = *manager->gumps().front();
  EXPECT_EQ(restored.width, CTextGump::kMaxSide);
  EXPECT_EQ(restored.height, CTextGump::kMaxSide);
}

}  // namespace
}  // namespace kv::gumps
