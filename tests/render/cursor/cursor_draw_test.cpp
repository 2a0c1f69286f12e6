/*
 * Drives a Cursor over a FakeScreen and a ManualClock and checks every screen pixel after each
 * tick. The checks cover drawing at the hot spot and putting back what was covered, clipping,
 * drawing over a newly presented frame, hiding, forced and animated shapes, RGB565 output, a
 * dropped nested tick, and the frame lock held while presenting.
 */
#include <gtest/gtest.h>

#include "data/color.h"
#include "render/cursor/cursor.h"
#include "render/cursor/cursor_fixture.h"

namespace kv::render {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr uint16_t kBackground = 0x1000;

// A screen whose pixels each differ, and a cursor of 9 x 8 pictures with the hot spot
// at (4, 3); the war pointer is bitmap 17, drawn in 0x7C00 | 17.
class CursorDrawTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so clock_ and screen_ exist before cursor_ is given
  // them.
  CursorDrawTest() : screen_(kWidth, kHeight), cursor_(screen_, clock_) {
    test::AddAllCursorArt(source_);
    ArtCache art(source_);
    cursor_.InitCursors(art, 0);
    // Fill runs after InitCursors and before Start. With a 40-wide screen, pixel index y * 40 + x
    // holds base + index, which is what Background computes.
    screen_.Fill(kBackground);
    cursor_.Start(false);
  }

  void PointAt(int x, int y, bool overWorld = false) {
    cursor_.SetMousePosition(x, y);
    // A war-mode shape choice around the screen centre (20, 15); OnTimer then does the drawing.
    cursor_.ChooseShape({overWorld, true, kWidth / 2, kHeight / 2});
    cursor_.OnTimer();
  }
  uint16_t Pixel(int x, int y) const { return screen_.screen.Row(y)[x]; }
  static uint16_t Background(int x, int y, uint16_t base = kBackground) {
    return uint16_t(base + y * kWidth + x);
  }
  // The picture covers (1, 1)..(7, 7) of the bitmap, whose corner is the hot spot less (4, 3).
  bool CursorCovers(int hx, int hy, int x, int y) const {
    // For example, a hot spot at x = 10 puts the bitmap's left edge at 6, so the picture covers
    // screen x 7 to 13.
    int bx = x - (hx - 4), by = y - (hy - 3);
    // The limit 8 is the trimmed bitmap width, and columns or rows at 0 were the cleared markers.
    return bx >= 1 && bx < 8 && by >= 1 && by < 8;
  }
  // Passing an off-screen hot spot such as (-100, -100) makes this expect pure background
  // everywhere.
  void ExpectScreen(int hx, int hy, uint16_t colour, uint16_t base = kBackground) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        uint16_t want = CursorCovers(hx, hy, x, y) ? colour : Background(x, y, base);
        ASSERT_EQ(Pixel(x, y), want) << x << "," << y;
      }
  }

  test::CursorArt source_;
  platform::ManualClock clock_;
  test::FakeScreen screen_;
  Cursor cursor_;
};

// The war pointer's art colour from the fixture; it is untinted because InitCursors got tint 0.
constexpr uint16_t kPointer = 0x7C00 | 17;

TEST_F(CursorDrawTest, DrawsAtTheHotSpotAndRestoresWhatItCovered) {
  PointAt(10, 10);
  EXPECT_EQ(cursor_.currentShape(), kShapePointer);
  ExpectScreen(10, 10, kPointer);
  PointAt(25, 20);
  ExpectScreen(25, 20, kPointer);
  // One present for each move.
  EXPECT_EQ(screen_.presents, 2);
}

TEST_F(CursorDrawTest, NothingRedrawnWhenNothingChanged) {
  PointAt(10, 10);
  int presents = screen_.presents;
  cursor_.OnTimer();
  EXPECT_EQ(screen_.presents, presents);
}

TEST_F(CursorDrawTest, ClippedAtTheScreenEdges) {
  PointAt(kWidth - 1, kHeight - 1);
  ExpectScreen(kWidth - 1, kHeight - 1, kPointer);
  PointAt(0, 0);
  ExpectScreen(0, 0, kPointer);
  // This hot spot is wholly off the screen, so nothing may be drawn, and the previous picture must
  // still be erased.
  PointAt(-50, 200);
  ExpectScreen(-50, 200, kPointer);
}

TEST_F(CursorDrawTest, FrameCopyKeepsTheCursorOnTopWithoutStalePixels) {
  PointAt(10, 10);
  constexpr uint16_t kNewFrame = 0x2000;
  // The callback paints a whole new frame. The cursor must be drawn over it, and its saved pixels
  // must come from this frame.
  cursor_.PresentFrame([](platform::Surface16& surface) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) surface.Row(y)[x] = Background(x, y, kNewFrame);
  });
  ExpectScreen(10, 10, kPointer, kNewFrame);
  // Moving away puts back the new frame's pixels, not the old ones.
  PointAt(30, 5);
  ExpectScreen(30, 5, kPointer, kNewFrame);
}

TEST_F(CursorDrawTest, HidingErasesAndShowingDrawsAgain) {
  PointAt(10, 10);
  cursor_.SetVisible(false);
  // Hiding erases at once, and a later tick while hidden still draws nothing.
  ExpectScreen(-100, -100, kPointer);
  cursor_.OnTimer();
  ExpectScreen(-100, -100, kPointer);
  cursor_.SetVisible(true);
  cursor_.OnTimer();
  ExpectScreen(10, 10, kPointer);
}

TEST_F(CursorDrawTest, ShapeOf46OrMoreIgnored) {
  PointAt(10, 10);
  cursor_.ForceShape(kPeaceShapeOffset);  // + 23 in peace gives 46
  cursor_.ChooseShape({false, false, kWidth / 2, kHeight / 2});
  EXPECT_EQ(cursor_.currentShape(), kShapePointer);
  cursor_.ForceShape(0);
  cursor_.ChooseShape({false, false, kWidth / 2, kHeight / 2});
  EXPECT_EQ(cursor_.currentShape(), 40);
}

TEST_F(CursorDrawTest, ForcedShapeAndWarModeChangeTheBitmap) {
  PointAt(10, 10);
  cursor_.ForceShape(kShapeTarget);
  cursor_.ChooseShape({true, false, kWidth / 2, kHeight / 2});
  EXPECT_EQ(cursor_.currentShape(), kShapeTarget + kPeaceShapeOffset);
  // A shape change only marks the cursor dirty; the next OnTimer redraws it.
  EXPECT_TRUE(cursor_.dirty());
  cursor_.OnTimer();
  // Peace shapes 16..22 are the art from 0x2072: bitmap 31 + (18 - 16).
  ExpectScreen(10, 10, 0x7C00 | 33);
}

TEST_F(CursorDrawTest, BusyCursorAnimates) {
  PointAt(10, 10);
  cursor_.ForceShape(kShapeBusy);
  cursor_.ChooseShape({false, true, kWidth / 2, kHeight / 2});
  cursor_.OnTimer();
  ExpectScreen(10, 10, 0x7C00 | 19);
  // Advancing by one frame period moves the busy shape to its second frame.
  clock_.Advance(Cursor::kAnimationFrameMs);
  cursor_.OnTimer();
  ExpectScreen(10, 10, 0x7C00 | 38);  // the second frame, 0x2079
}

TEST_F(CursorDrawTest, RgbScreenGetsConvertedPixels) {
  // The format is switched before the first draw, so the pointer colour is expected after To565.
  screen_.screen.format = platform::PixelFormat::RGB565;
  PointAt(10, 10);
  ExpectScreen(10, 10, data::To565(kPointer));
}

TEST_F(CursorDrawTest, TickArrivingWhileOneRunsIsDropped) {
  int nested = 0;
  screen_.onPresent = [&] {
    ++nested;
    cursor_.SetMousePosition(20, 20);
    // The nested tick returns without drawing, so the position stays at (10, 10) and only one
    // present happens.
    cursor_.OnTimer();  // would wait for the screen lock forever if it ran
  };
  cursor_.SetMousePosition(10, 10);
  cursor_.ChooseShape({false, true, kWidth / 2, kHeight / 2});
  cursor_.OnTimer();
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(cursor_.GetCursorPosition(), (CursorPoint{10, 10}));
}

TEST_F(CursorDrawTest, DisabledCursorDrawsNothing) {
  cursor_.SetEnabled(false);
  PointAt(10, 10);
  ExpectScreen(-100, -100, kPointer);
}

}  // namespace
}  // namespace kv::render

namespace kv::render {
namespace {

TEST(CursorScreenLock, SharedWithTheFrameCopy) {
  test::CursorArt source;
  test::AddAllCursorArt(source);
  ArtCache art(source);
  platform::ManualClock clock;
  test::FakeScreen screen(kWidth, kHeight);
  std::mutex frameLock;
  // This Cursor is given an outside mutex to hold while it writes to the screen.
  Cursor cursor(screen, clock, &frameLock);
  cursor.InitCursors(art, 0);
  cursor.Start(false);
  bool lockedWhileDrawing = false;
  screen.onPresent = [&] {
    // A failed try_lock inside Present shows that the cursor holds the frame lock while
    // presenting.
    lockedWhileDrawing = !frameLock.try_lock();
    if (!lockedWhileDrawing) frameLock.unlock();
  };
  cursor.SetMousePosition(10, 10);
  // Default-initialised shape options.
  cursor.ChooseShape({});
  cursor.OnTimer();
  EXPECT_EQ(screen.presents, 1);
  EXPECT_TRUE(lockedWhileDrawing);
}

}  // namespace
}  // namespace kv::render
