/*
 * Holds an editable field's contents (a text or a non-negative number), its caret and the first
 * character in view, and redraws them into the gump's single frame. OnKey sends each key to the
 * caret, erase and insert helpers. Every edit ends in Changed, which rebuilds the frame and calls
 * the parent's OnChildCommand. Rebuild records whether the field was focused when it was drawn, so
 * Draw can redraw when focus moves elsewhere. FollowCaret runs after caret moves so that a
 * one-line view scrolls with the caret.
 */
#include "gumps/input_control_gump.h"

#include <algorithm>
#include <cstdint>

#include "gumps/bitmap_text.h"
#include "gumps/control_forwarding.h"
#include "gumps/gump_manager.h"

namespace kv::gumps {
namespace {

// Accepts refuses codes at or above this because the glyph lookup takes the code as a single byte.
constexpr uint32_t kCodeLimit = 256;

bool IsAlnum(uint32_t code) {
  return (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') ||
         (code >= 'A' && code <= 'Z');
}

}  // namespace

// A negative maxLength is taken as 0, so a text field then refuses every character and a number
// field keeps only 0.
CInputControlGump::CInputControlGump(const GumpContext& context, int x0, int y0, int w,
                                     InputMode mode0, int maxLength0, InputFieldStyle style)
    : CGump(x0, y0, 0, 0, 0),
      mode(mode0),
      maxLength(std::max(0, maxLength0)),
      context_(context),
      style_(style) {
  const Bitmap* art = context.Art(style.normalArt);
  width = w > 0 ? w : (art ? art->width : 0);
  height = (art ? art->height : FontLineMetrics(context, style.font).height) + 1;
  frames.emplace_back(width, height);
  Rebuild();
}

bool CInputControlGump::focused() const { return manager() && manager()->focus() == this; }

std::string CInputControlGump::Shown() const {
  if (!IsText()) return std::to_string(number_);
  return masked ? std::string(text_.size(), '*') : text_;
}

void CInputControlGump::SetText(std::string_view text) {
  // The text is cut to maxLength bytes. The view restarts at 0, and FollowCaret then scrolls it
  // forward until the caret at the end fits.
  text_ = std::string(text.substr(0, std::min(text.size(), size_t(maxLength))));
  caret_ = int(text_.size());
  firstVisible_ = 0;
  FollowCaret();
  Rebuild();
}

void CInputControlGump::SetNumber(int number) {
  number_ = std::max(0, number);
  caret_ = int(Shown().size());
  Rebuild();
}

void CInputControlGump::Rebuild() {
  shownFocused_ = focused();
  Bitmap& frame = frames[0];
  frame.Clear();
  if (const Bitmap* art = context_.Art(shownFocused_ ? style_.activeArt : style_.normalArt)) {
    BlitInto(frame, *art, 0, 0);
  }
  if (singleLine) {
    DrawOneLine(frame);
  } else {
    DrawWrapped(frame);
  }
  Invalidate();
}

void CInputControlGump::DrawOneLine(Bitmap& frame) const {
  const Rect inside{kTextLeft, 0, width - kTextLeft, height};
  const data::TextMetrics line = FontLineMetrics(context_, style_.font);
  // Centres the line vertically: a 20-pixel field with a 14-pixel line whose baseline is 11 puts
  // the baseline at (20-14)/2+11 = 14.
  const int baseline = (height - line.height) / 2 + line.baseline;
  const std::string shown = Shown();
  const size_t first = std::min(size_t(firstVisible_), shown.size());
  const std::string_view visible = std::string_view(shown).substr(first);
  DrawLineInto(context_, frame, inside, style_.font, kTextLeft, baseline, style_.hue, visible);
  if (!shownFocused_) return;
  // The caret '_' is drawn after the visible characters that come before it. A caret left of the
  // view counts as 0 and is drawn at the left edge.
  const size_t before = size_t(std::max(0, caret_ - int(first)));
  const int caretX = kTextLeft + TextWidth(context_, style_.font, visible.substr(0, before));
  DrawLineInto(context_, frame, inside, style_.font, caretX, baseline, style_.hue, "_");
}

void CInputControlGump::DrawWrapped(Bitmap& frame) const {
  std::string shown = Shown();
  if (shownFocused_) shown.insert(std::min(size_t(std::max(caret_, 0)), shown.size()), 1, '_');
  DrawWrappedInto(context_, frame, {kTextLeft, 1, width - kTextLeft, height}, style_.font,
                  style_.hue, shown);
}

void CInputControlGump::Draw(GumpCanvas& canvas, const Rect& clip) {
  // The focus may have been given or taken by someone else since the last picture.
  if (focused() != shownFocused_) Rebuild();
  CGump::Draw(canvas, clip);
}

bool CInputControlGump::HitTest(int px, int py) const {
  return visible && px >= 0 && py >= 0 && px < width && py < height;
}

void CInputControlGump::OnLeftDown(int, int) {
  if (parent()) parent()->BringToFront(false);
  if (manager()) manager()->SetFocus(this);
  Rebuild();
}

void CInputControlGump::OnFocusLost() { Rebuild(); }

void CInputControlGump::OnRightDown(int px, int py) { ForwardRightDown(*this, px, py); }

void CInputControlGump::OnRightUp(int px, int py) { ForwardRightUp(*this, px, py); }

void CInputControlGump::OnKey(uint32_t code) {
  // A read-only field ignores every key, including Tab, Enter and Escape.
  if (readOnly) return;
  CGump* owner = parent();
  switch (code) {
    case kKeyTab:
      if (owner) owner->OnTab(*this);
      return;
    case kKeyEnter:
      if (owner) owner->OnEnter(*this);
      return;
    case kKeyEscape:
      if (owner) owner->OnEscape(*this);
      return;
    case kKeyHome:
      if (IsText()) caret_ = firstVisible_ = 0;
      Rebuild();
      return;
    case kKeyEnd:
      caret_ = int(Shown().size());
      FollowCaret();
      Rebuild();
      return;
    case kKeyUp:
    case kKeyDown:
      return;
    case kKeyLeft:
    case kKeyRight:
      if (IsText()) MoveCaret(code == kKeyLeft ? -1 : 1);
      return;
    case kKeyBackspace:
    case kKeyDelete:
      if (IsText()) {
        Erase(code == kKeyDelete);
      } else {
        EraseDigit();
      }
      return;
    default:
      if (IsText()) {
        Insert(code);
      } else {
        InsertDigit(code);
      }
  }
}

void CInputControlGump::MoveCaret(int delta) {
  caret_ = std::clamp(caret_ + delta, 0, int(text_.size()));
  FollowCaret();
  Rebuild();
}

void CInputControlGump::FollowCaret() {
  // If the caret is left of the view, the view jumps back kScrollBack characters but never past
  // the caret: a start of 20 with caret 15 gives 12, and with caret 5 gives 5.
  if (caret_ < firstVisible_) firstVisible_ = std::max(0, firstVisible_ - kScrollBack);
  firstVisible_ = std::min(firstVisible_, caret_);
  if (!singleLine) return;
  const std::string shown = Shown();
  const int room = width - kFitMargin;
  // A one-line field then moves its start right, one character at a time, until the text from the
  // start to the caret plus '_' fits in width minus kFitMargin; at most the caret becomes the
  // first character shown.
  while (firstVisible_ < caret_ &&
         TextWidth(context_, style_.font,
                   shown.substr(size_t(firstVisible_), size_t(caret_ - firstVisible_)) + "_") >
             room) {
    ++firstVisible_;
  }
}

void CInputControlGump::Erase(bool forward) {
  if (text_.empty()) return;
  if (forward) {
    // Delete at the end does nothing. Otherwise the caret steps right, so the shared code below
    // removes the character that was under it and steps back.
    if (caret_ >= int(text_.size())) return;
    ++caret_;
  }
  if (caret_ <= 0) return;
  text_.erase(size_t(caret_ - 1), 1);
  --caret_;
  FollowCaret();
  Changed();
}

void CInputControlGump::EraseDigit() {
  // Drops the last digit, so 123 becomes 12. The caret never goes below 1, the length of "0".
  number_ /= 10;
  caret_ = std::max(1, caret_ - 1);
  Changed();
}

bool CInputControlGump::Accepts(uint32_t code) const {
  if (code >= kCodeLimit || !context_.fonts) return false;
  // The font set must exist and have a glyph for the byte. Length is counted in bytes, so
  // maxLength 8 takes at most 8 characters.
  if (!context_.fonts->HasGlyph(style_.font, uint8_t(code))) return false;
  if (alnumOnly && !IsAlnum(code)) return false;
  return int(text_.size()) < maxLength;
}

bool CInputControlGump::Overflows() const {
  const std::string measured = text_ + "_";
  if (singleLine) return TextWidth(context_, style_.font, measured) >= width - kFitMargin;
  const data::AsciiFont* font = context_.fonts ? context_.fonts->Font(style_.font) : nullptr;
  if (!font) return false;
  int wrappedHeight = 0;
  for (const std::string& line : data::WrapText(*font, measured, width - 2 * kTextLeft, 0))
    wrappedHeight += data::MeasureText(*font, line).height;
  return wrappedHeight >= height;
}

void CInputControlGump::Insert(uint32_t code) {
  if (!Accepts(code)) return;
  // The character is inserted first and measured afterwards. With fitCheck, one that overflows is
  // taken out again, the caret is restored and the parent is not told.
  text_.insert(size_t(caret_), 1, char(code));
  ++caret_;
  if (fitCheck && Overflows()) {
    --caret_;
    text_.erase(size_t(caret_), 1);
    return;
  }
  FollowCaret();
  Changed();
}

void CInputControlGump::InsertDigit(uint32_t code) {
  if (code < '0' || code > '9') return;
  // Wide enough that no maximum overflows it.
  const int64_t next = int64_t(number_) * 10 + int64_t(code - '0');
  // A digit that would pass maxLength is refused: with maxLength 50, typing 7 after 5 would give
  // 57, so the 7 is dropped.
  if (next > maxLength) return;
  number_ = int(next);
  caret_ = int(Shown().size());
  Changed();
}

void CInputControlGump::Changed() {
  Rebuild();
  if (parent()) parent()->OnChildCommand(*this);
}

}  // namespace kv::gumps
