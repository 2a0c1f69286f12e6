/*
 * Draws the journal window into its single frame and keeps it current. Redraw paints the border,
 * the paper and the handle squares, then walks the journal from the newest line back, skipping
 * scrollBack_ lines, wrapping each one and stacking the pieces upward until the text area is full.
 * Update redraws only when the journal's revision has moved since the last paint, adding the
 * revision difference to scrollBack_ when the reader is scrolled back. Clicks in the right column
 * scroll or start a resize; elsewhere they drag the window.
 */
#include "gumps/text_gump.h"

#include <algorithm>
#include <string>

#include "gumps/bitmap_text.h"
#include "gumps/desktop_file.h"
#include "gumps/gump_manager.h"
#include "gumps/scroll_keys.h"

namespace kv::gumps {
namespace {

constexpr uint16_t kPaper = 0x0842;
constexpr uint16_t kBorder = 0x5294;
constexpr uint16_t kHandleColour = 0x318C;

// Paints only the part of r inside the bitmap, so a rect may overhang its edges.
void Fill(Bitmap& b, const Rect& r, uint16_t colour) {
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, b.height); ++y) {
    for (int x = std::max(r.left, 0); x < std::min(r.right, b.width); ++x) b.Set(x, y, colour);
  }
}

// UTF-8 to what the ASCII fonts draw.
std::string Latin1FromUtf8(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto lead = uint8_t(text[i]);
    if (lead < 0x80) {
      out += char(lead);
    } else if ((lead >> 5) == 0x6 && i + 1 < text.size()) {
      // Two-byte sequence: five bits from the lead and six from the next byte. For example, 0xC3
      // 0xA9 gives (0x03<<6)|0x29 = 0xE9, kept as one byte, while a code of 0x100 or more becomes
      // '?'.
      const uint32_t code = ((lead & 0x1Fu) << 6) | (uint8_t(text[++i]) & 0x3Fu);
      out += code < 0x100 ? char(code) : '?';
    } else if (lead >= 0xC0) {
      // Longer sequences, and a two-byte lead at the end of the text, become one '?' with their
      // continuation bytes skipped; a stray continuation byte matches no branch and is dropped.
      out += '?';
      while (i + 1 < text.size() && (uint8_t(text[i + 1]) & 0xC0) == 0x80) ++i;
    }
  }
  return out;
}

}  // namespace

// Sizes are clamped before CGump sees them, so a width of 50 becomes 120 and one of 9000 becomes
// kMaxSide; context and journal are held by reference and must outlive the window.
CTextGump::CTextGump(const GumpContext& context, const JournalSource& journal, int x0, int y0,
                     int width0, int height0)
    : CGump(x0, y0, std::clamp(width0, kMinWidth, kMaxSide),
            std::clamp(height0, kMinHeight, kMaxSide), 1),
      context_(context),
      journal_(journal) {
  Redraw();
}

// At least 1, since VisibleLines divides by it.
int CTextGump::LineHeight() const { return std::max(FontLineMetrics(context_, kFont).height, 1); }

// For example, a height of 200 and a 14-pixel line give (200-12)/14 = 13 lines.
int CTextGump::VisibleLines() const { return std::max(1, (height - 2 * kMargin) / LineHeight()); }

void CTextGump::ScrollBy(int lines) {
  // scrollBack_ stays in 0..size-1, so at least the oldest line remains shown; an empty journal
  // allows only 0.
  const int most = std::max(0, int(journal_.JournalSize()) - 1);
  const int next = std::clamp(scrollBack_ + lines, 0, most);
  // An unchanged position, such as one already at an end, skips the redraw.
  if (next == scrollBack_) return;
  scrollBack_ = next;
  Redraw();
}

void CTextGump::Redraw() {
  // Recorded first, so Update can compare later revisions with the one this picture shows.
  drawnRevision_ = journal_.JournalRevision();
  Bitmap& b = frames.at(0);
  // A fresh bitmap of the current size is how a Resize takes effect.
  b = Bitmap(width, height);
  Fill(b, {0, 0, width, height}, kBorder);
  Fill(b, {1, 1, width - 1, height - 1}, kPaper);
  // The right column matches the areas OnLeftDown tests: scroll back at the top, scroll forward in
  // the square above the bottom one, and the resize grip in the corner.
  const int right = width - kHandle;
  Fill(b, {right, 0, width, kHandle}, kHandleColour);
  Fill(b, {right, height - 2 * kHandle, width, height - kHandle}, kHandleColour);
  Fill(b, {right, height - kHandle, width, height}, kBorder);

  // Lines are wrapped to the text area and laid out from the bottom up.
  const Rect area{kMargin, kMargin, right - 2, height - kMargin};
  const int lineHeight = LineHeight();
  // Without a font, each line is drawn unwrapped as one piece.
  const data::AsciiFont* font = context_.fonts ? context_.fonts->Font(kFont) : nullptr;
  const int baseline = FontLineMetrics(context_, kFont).baseline;
  int bottom = area.bottom;
  const size_t size = journal_.JournalSize();
  // back counts from the newest line; the loop stops once another line would cross the area's top.
  for (size_t back = size_t(scrollBack_); back < size && bottom - lineHeight >= area.top; ++back) {
    const JournalLineView line = journal_.JournalAt(size - 1 - back);
    const std::string text = Latin1FromUtf8(line.text);
    std::vector<std::string> pieces{text};
    if (font) pieces = data::WrapText(*font, text, area.width(), 2);
    // Only whole lines are shown.
    for (size_t p = pieces.size(); p-- > 0 && bottom - lineHeight >= area.top;) {
      // Pieces are taken last first, so a wrapped line still reads top to bottom once stacked
      // upward.
      bottom -= lineHeight;
      DrawLineInto(context_, b, area, kFont, area.left, bottom + baseline, line.hue, pieces[p]);
    }
  }
  PictureChanged();
  Invalidate();
}

void CTextGump::Update() {
  if (drawnRevision_ == journal_.JournalRevision()) return;
  // A reader scrolled back keeps reading the same lines while new ones arrive.
  if (scrollBack_ > 0 && drawnRevision_) {
    // For example, scrolled back 3 with 2 revisions since the paint becomes 5, capped at the last
    // line; at 0 the view follows the newest line.
    scrollBack_ = std::min<int>(scrollBack_ + int(journal_.JournalRevision() - *drawnRevision_),
                                std::max(0, int(journal_.JournalSize()) - 1));
  }
  Redraw();
}

void CTextGump::OnLeftDown(int px, int py) {
  BringToFront(false);
  // The tests run in order: the top square, then the grip, then the square above the grip.
  const bool inColumn = px >= width - kHandle;
  if (inColumn && py < kHandle) {
    ScrollBy(1);
  } else if (inColumn && py >= height - kHandle) {
    resizing_ = true;
    // The offsets keep the grip's spot under the pointer, because OnCapturedMove adds them back to
    // get the new size.
    gripOffsetX_ = width - px;
    gripOffsetY_ = height - py;
  } else if (inColumn && py >= height - 2 * kHandle) {
    ScrollBy(-1);
  } else {
    BeginDrag(px, py);
  }
}

void CTextGump::OnCapturedMove(int px, int py) {
  if (resizing_) {
    Resize(px + gripOffsetX_, py + gripOffsetY_);
  } else {
    CGump::OnCapturedMove(px, py);
  }
}

void CTextGump::OnLeftUp(int, int) {
  // Ends whichever of a resize or a drag was running.
  resizing_ = false;
  EndDrag();
}

void CTextGump::OnRightUp(int, int) {
  ReleaseCapture();
  Close();
}

void CTextGump::OnKey(uint32_t code) {
  const int page = VisibleLines();
  if (const int step = ScrollKeyStep(code, page, scrollBack_)) ScrollBy(step);
}

void CTextGump::Resize(int newWidth, int newHeight) {
  // Without a manager, only kMaxSide limits the size; with one, the window may not pass the
  // screen's right or bottom edge, though never below the minimums (x 700 on an 800-wide screen
  // allows 100, lifted to 120).
  int maxWidth = kMaxSide, maxHeight = kMaxSide;
  if (manager()) {
    maxWidth = std::max(kMinWidth, manager()->screenWidth() - x);
    maxHeight = std::max(kMinHeight, manager()->screenHeight() - y);
  }
  newWidth = std::clamp(newWidth, kMinWidth, maxWidth);
  newHeight = std::clamp(newHeight, kMinHeight, maxHeight);
  if (newWidth == width && newHeight == height) return;
  // Marks the old area before the size changes, so what the larger picture covered is repainted.
  Invalidate();
  width = newWidth;
  height = newHeight;
  Redraw();
}

std::optional<DesktopRecord> CTextGump::DesktopRecordFor(uint32_t) const {
  // Stores the position, minimized as 0 or 1, and the size; the player serial is ignored.
  return DesktopRecord{uint8_t(DesktopRecordType::Text), {x, y, minimized ? 1 : 0, width, height}};
}

}  // namespace kv::gumps
