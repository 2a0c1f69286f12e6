/*
 * Draws an open spellbook from the contents of its container. ReadPages turns the items' amounts
 * into SpellbookPages. Render then paints frame 0 with either two circle index pages or two spell
 * pages, plus corner art where an earlier or later spread exists. Frame 1 holds the small picture
 * shown while minimized. Presses go through ClickTiming: a release that did not move the gump
 * takes a double click at once, while a single click only fires from OnMouseIdle once its time
 * runs out. The book's gump pointer links back to this window, and ForgetBook and the destructor
 * clear it.
 */
#include "gumps/spellbook_gump.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/spell_table.h"
#include "gumps/bitmap_text.h"
#include "gumps/frame_start.h"
#include "gumps/item_blit.h"
#include "world/item_objects.h"

namespace kv::gumps {
namespace {

constexpr int kCentreX = 320;
constexpr int kCentreY = 240;
constexpr int kExtraWidth = 20;
constexpr int kHeadingFont = 6;
constexpr int kRowFont = 9;
constexpr uint16_t kInkHue = 0x386;
// Used when the row font is missing, so rows still have a height.
constexpr int kFallbackRowHeight = 14;

// Where the two pages of a spread lie and what is written where.
constexpr int kLeftPageX = 62;
constexpr int kLeftPageRight = 182;
constexpr int kRightPageX = 225;
constexpr int kRightPageRight = 348;
constexpr int kLeftHeadingX = 106;
constexpr int kRightHeadingX = 269;
constexpr int kHeadingY = 10;
constexpr int kCircleY = 28;
constexpr int kFirstRowY = 48;
constexpr int kIndexTop = 10;
constexpr int kIndexBottom = 195;
constexpr int kSpellPageTop = 40;
constexpr int kLeftCornerX = 50;
constexpr int kRightCornerX = 320;
constexpr int kCornerY = 8;
constexpr int kIconSize = 40;
constexpr int kIconGap = 6;

using Contents = decltype(world::ContainerObject::contents);

}  // namespace

CSpellbookGump::CSpellbookGump(const GumpContext& context, ItemHands& hands,
                               world::ContainerObject& book, int x0, int y0)
    : context_(context), hands_(hands), book_(&book) {
  owner = book.serial;
  pictureArtId = kBookArt;
  book.gump = this;
  width = context_.ArtWidth(kBookArt) + kExtraWidth;
  height = context_.ArtHeight(kBookArt);
  minimizedWidth = context_.ArtWidth(kMinimizedArt);
  minimizedHeight = context_.ArtHeight(kMinimizedArt);
  // With a 400-pixel-wide book, x0 = 320 - 200 = 120.
  if (x0 == -1) {
    x0 = kCentreX - width / 2;
    y0 = kCentreY - height / 2;
  }
  x = restoreX = minimizedX = x0;
  y = restoreY = minimizedY = y0;
  frames.emplace_back(width, height);
  frames.emplace_back(minimizedWidth, minimizedHeight);
  // Frame 1 stays blank when the minimized art is missing.
  if (const Bitmap* closed = context_.Art(kMinimizedArt)) BlitInto(frames[1], *closed, 0, 0);
  ReadPages();
  // Without a request channel, -1 makes OpeningPage choose page 1.
  const int last = context_.requests ? context_.requests->LastSpell() : -1;
  page_ = uint16_t(pages_.OpeningPage(last));
  Render();
}

CSpellbookGump::~CSpellbookGump() {
  // The pointer is cleared only while it still names this window, so another window opened on the
  // same book keeps its link.
  if (book_ && book_->gump == this) book_->gump = nullptr;
}

std::string CSpellbookGump::title() const {
  // A book holding three spells shows "page 1 of 11" on its first spread.
  return "page " + std::to_string(page_) + " of " + std::to_string(pages_.LastPage());
}

void CSpellbookGump::ForgetBook() {
  if (book_ && book_->gump == this) book_->gump = nullptr;
  book_ = nullptr;
  // Empty pages make LastPage 8, so only the index spreads remain.
  pages_ = SpellbookPages();
}

void CSpellbookGump::ReadPages() {
  std::vector<uint16_t> amounts;
  if (book_) {
    for (world::GameObject* o = book_->contents.head(); o; o = Contents::Next(o)) {
      // Amounts are clamped into 0 to 0xFFFF; FromAmounts then skips 0 and anything above the
      // spell count.
      amounts.push_back(uint16_t(std::clamp<int>(o->amount, 0, 0xFFFF)));
    }
  }
  pages_ = SpellbookPages::FromAmounts(amounts);
  // If spells were removed and the page now lies past the end, the book moves to the last spread.
  // For example, LastPage 10 gives page 9.
  if (page_ > pages_.LastPage()) page_ = uint16_t(SpellbookPages::SpreadStart(pages_.LastPage()));
}

int CSpellbookGump::RowHeight() const {
  const int h = FontLineMetrics(context_, kRowFont).height;
  // A missing font reports no height; the fallback keeps the row division in SpellAt from dividing
  // by zero.
  return h > 0 ? h : kFallbackRowHeight;
}

void CSpellbookGump::Render() {
  ReadPages();
  Bitmap& frame = frames[0];
  StartFromArt(frame, context_.Art(kBookArt));
  // page_ is always a spread start, so an index spread shows circles page_ and page_ + 1. Page 7
  // shows circles 7 and 8, and page 9 begins the spell pages.
  if (page_ <= SpellbookPages::kIndexPages) {
    DrawIndexPage(frame, page_, kLeftPageX, kLeftHeadingX);
    if (page_ + 1 <= SpellbookPages::kIndexPages) {
      DrawIndexPage(frame, page_ + 1, kRightPageX, kRightHeadingX);
    }
  } else {
    DrawSpellPage(frame, pages_.SpellOnPage(page_), kLeftPageX);
    // The right page may lie past LastPage, where SpellOnPage gives -1.
    DrawSpellPage(frame, pages_.SpellOnPage(page_ + 1), kRightPageX);
  }
  // The left corner appears only after the first spread, and the right one only while a later
  // spread exists. With LastPage 11, the right corner shows on pages below 11.
  if (page_ > 1) {
    if (const Bitmap* corner = context_.Art(kLeftCornerArt))
      BlitInto(frame, *corner, kLeftCornerX, kCornerY);
  }
  if (page_ < SpellbookPages::SpreadStart(pages_.LastPage())) {
    if (const Bitmap* corner = context_.Art(kRightCornerArt))
      BlitInto(frame, *corner, kRightCornerX, kCornerY);
  }
  PictureChanged();
  Invalidate();
}

void CSpellbookGump::DrawIndexPage(Bitmap& frame, int circle, int left, int headingX) {
  const Rect all{0, 0, frame.width, frame.height};
  const data::TextMetrics heading = FontLineMetrics(context_, kHeadingFont);
  const data::TextMetrics row = FontLineMetrics(context_, kRowFont);
  DrawLineInto(context_, frame, all, kHeadingFont, headingX, kHeadingY + heading.baseline, kInkHue,
               "INDEX");
  DrawLineInto(context_, frame, all, kRowFont, left, kCircleY + row.baseline, kInkHue,
               data::CircleHeading(circle));
  // Rows stack by RowHeight from kFirstRowY, which is the same arithmetic SpellAt uses to find the
  // row under the pointer.
  int top = kFirstRowY;
  for (int spell : pages_.SpellsOfCircle(circle)) {
    DrawLineInto(context_, frame, all, kRowFont, left, top + row.baseline, kInkHue,
                 data::SpellOf(spell)->name);
    top += RowHeight();
  }
}

void CSpellbookGump::DrawSpellPage(Bitmap& frame, int spell, int left) {
  auto info = data::SpellOf(spell);
  if (!info) return;
  // The right edge follows from which page `left` names.
  const int right = left == kLeftPageX ? kLeftPageRight : kRightPageRight;
  const Rect all{0, 0, frame.width, frame.height};
  const data::TextMetrics heading = FontLineMetrics(context_, kHeadingFont);
  const data::TextMetrics row = FontLineMetrics(context_, kRowFont);
  // Centred on the page, clear of the corner at its top left.
  const std::string_view circle = data::CircleHeading(data::CircleOf(spell));
  // Centred by taking the page's midpoint less half the text's width.
  const int circleX = (left + right) / 2 - TextWidth(context_, kRowFont, circle) / 2;
  DrawLineInto(context_, frame, all, kRowFont, circleX, kHeadingY + row.baseline, kInkHue, circle);
  if (const Bitmap* icon = context_.Art(data::kSpellIconArt + spell))
    BlitInto(frame, *icon, left, kSpellPageTop);
  int top = kSpellPageTop + kIconSize + kIconGap;
  // The name wraps within the height of three heading lines. The call's result is added to top, so
  // the words line sits below the name.
  top += DrawWrappedInto(context_, frame, Rect{left, top, right, top + 3 * heading.height},
                         kHeadingFont, kInkHue, info->name);
  DrawLineInto(context_, frame, all, kRowFont, left, top + kIconGap + row.baseline, kInkHue,
               info->words);
}

int CSpellbookGump::SpellAt(int px, int py) const {
  // Only index spreads (pages 1 to 8) have rows to hit.
  if (minimized || page_ < 1 || page_ > SpellbookPages::kIndexPages) return -1;
  if (py <= kIndexTop || py >= kIndexBottom || py < kFirstRowY) return -1;
  int circle = 0;
  if (px >= kLeftPageX && px <= kLeftPageRight) circle = page_;
  // A point in the gutter between the pages leaves circle 0 and so returns -1.
  if (px >= kRightPageX && px <= kRightPageRight) circle = page_ + 1;
  if (circle < 1 || circle > SpellbookPages::kIndexPages) return -1;
  // With a row height of 14, py 80 gives (80 - 48) / 14 = 2, the circle's third held spell.
  const size_t row = size_t((py - kFirstRowY) / RowHeight());
  const std::vector<int> spells = pages_.SpellsOfCircle(circle);
  return row < spells.size() ? spells[row] : -1;
}

int CSpellbookGump::SpellPageAt(int px, int py) const {
  if (minimized || page_ <= SpellbookPages::kIndexPages) return -1;
  if (py < kSpellPageTop || py >= kIndexBottom) return -1;
  // The left page's hit area runs up to the right page's start, so the gutter counts as the left
  // page.
  if (px >= kLeftPageX && px < kRightPageX) return pages_.SpellOnPage(page_);
  if (px >= kRightPageX && px <= kRightPageRight) return pages_.SpellOnPage(page_ + 1);
  return -1;
}

bool CSpellbookGump::OnCorner(int art, int cornerX, int px, int py) const {
  const Bitmap* corner = context_.Art(art);
  if (!corner) return false;
  // The hit box is the corner art's own size; missing art means no corner can be hit.
  return px >= cornerX && py >= kCornerY && px < cornerX + corner->width &&
         py < kCornerY + corner->height;
}

void CSpellbookGump::TurnTo(int page) {
  // The page is rounded to a spread start and clamped to the first and last spreads. From page 1,
  // page_ - 2 = -1 clamps to 1, which is unchanged, so no sound plays.
  page = std::clamp(SpellbookPages::SpreadStart(page), 1,
                    SpellbookPages::SpreadStart(pages_.LastPage()));
  if (page == page_) return;
  page_ = uint16_t(page);
  hands_.PlaySound(kPageSound);
  Render();
}

void CSpellbookGump::Cast(int spell) {
  if (context_.requests) context_.requests->CastSpell(spell);
  // Casting closes the book to its small picture; Render repaints the open frame for the next
  // restore.
  Minimize();
  Render();
}

void CSpellbookGump::DoubleClick(int px, int py) {
  if (minimized) {
    Restore();
    return;
  }
  // A double click on a corner jumps to the first or last spread instead of turning one spread.
  if (page_ > 1 && OnCorner(kLeftCornerArt, kLeftCornerX, px, py)) return TurnTo(1);
  if (OnCorner(kRightCornerArt, kRightCornerX, px, py)) return TurnTo(pages_.LastPage());
  // On index spreads a row casts its spell; on spell spreads, a double click anywhere on either
  // page casts.
  const int spell = page_ <= SpellbookPages::kIndexPages ? SpellAt(px, py) : SpellPageAt(px, py);
  if (spell >= 0) Cast(spell);
}

void CSpellbookGump::SingleClick(int px, int py) {
  if (minimized) return;
  // These corner checks are not gated by page; TurnTo's clamp makes a turn past either end do
  // nothing.
  if (OnCorner(kLeftCornerArt, kLeftCornerX, px, py)) return TurnTo(page_ - 2);
  if (OnCorner(kRightCornerArt, kRightCornerX, px, py)) return TurnTo(page_ + 2);
  const int spell = SpellAt(px, py);
  // A single click on an index row turns to that spell's own page.
  if (spell >= 0) TurnTo(pages_.PageOfSpell(spell));
}

void CSpellbookGump::OnLeftDown(int px, int py) {
  buttonHeld_ = true;
  clicks_.Press(context_.clock ? context_.clock->TickCount() : 0);
  pressX_ = px;
  pressY_ = py;
  // The gump's position is kept so OnLeftUp can tell a drag from a click.
  downX_ = x;
  downY_ = y;
  BeginDrag(px, py);
}

void CSpellbookGump::OnCapturedMove(int px, int py) {
  if (dragging) DragTo(px, py);
}

void CSpellbookGump::OnLeftUp(int, int) {
  buttonHeld_ = false;
  if (dragging) EndDrag();
  ReleaseCapture();
  // A drag is no click.
  if (x != downX_ || y != downY_) {
    // Resetting the timing drops the pending click, so OnMouseIdle does not fire a single click
    // after a drag.
    clicks_.state = ClickTiming::kIdle;
    return;
  }
  // A double click is taken at release; a single one waits in clicks_ until it expires.
  if (clicks_.TakeDouble()) DoubleClick(pressX_, pressY_);
}

void CSpellbookGump::OnMouseIdle() {
  // While the button is held, a pending single click is not fired.
  if (buttonHeld_) return;
  if (clicks_.TakeExpired(context_.clock ? context_.clock->TickCount() : 0)) {
    SingleClick(pressX_, pressY_);
  }
}

void CSpellbookGump::OnRightUp(int, int) {
  ReleaseCapture();
  Close();
}

void CSpellbookGump::OnKey(uint32_t code) {
  if (minimized) return;
  switch (code) {
    case kKeyPageUp:
    case kKeyLeft:
      return TurnTo(page_ - 2);
    case kKeyPageDown:
    case kKeyRight:
      return TurnTo(page_ + 2);
    case kKeyHome:
      return TurnTo(1);
    case kKeyEnd:
      return TurnTo(pages_.LastPage());
    default:
      return;
  }
}

void CSpellbookGump::OnMinimizedChanged() {
  currentFrame = minimized ? 1 : 0;
  PictureChanged();
  Invalidate();
}

bool CSpellbookGump::DropHere() {
  // The book is raised even when the drop is refused.
  BringToFront(true);
  const HeldItem* held = hands_.Held();
  if (!held || !book_ || !data::IsSpellScroll(held->graphic)) return false;
  // Only spell scrolls go in, addressed to the book by its serial.
  hands_.DropHeld(0xFFFF, 0xFFFF, 0, book_->serial);
  return true;
}

}  // namespace kv::gumps
