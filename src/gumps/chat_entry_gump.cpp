/*
 * Holds the typed text, at most 200 UTF-16 units, and repaints its single frame after every
 * change. Redraw records whether the field was focused when painted, and Draw compares that with
 * the current focus and repaints when they differ, so the trailing underscore caret follows focus
 * changes however they happen. Editing keys change the text; Enter, Escape, Tab and the scroll
 * keys are passed to the parent.
 */
#include "gumps/chat_entry_gump.h"

#include <algorithm>

#include "gumps/gump_manager.h"

namespace kv::gumps {

CChatEntryGump::CChatEntryGump(const GumpContext& context, int x0, int y0, int w, int h)
    : CGump(x0, y0, w, h, 1), context_(context), painter_(context.unicodeFonts, context.settings) {
  Redraw();
}

bool CChatEntryGump::focused() const { return manager() && manager()->focus() == this; }

void CChatEntryGump::SetText(std::u16string_view text) {
  // Longer text is cut to its first kMaxLength units.
  text_ = std::u16string(text.substr(0, std::min(text.size(), kMaxLength)));
  Redraw();
}

void CChatEntryGump::Resize(int w, int h) {
  // Never below 1x1, so the bitmap always has pixels.
  width = std::max(w, 1);
  height = std::max(h, 1);
  Redraw();
}

void CChatEntryGump::Redraw() {
  shownFocused_ = focused();
  const config::Settings& s = ChatSettings(context_.settings);
  Bitmap& frame = frames.at(0);
  frame = Bitmap(width, height);
  std::fill(frame.pixels.begin(), frame.pixels.end(), s.chatColorInputBackground);
  const uint16_t ink = s.chatColorInput;
  std::u16string shown = text_;
  if (shownFocused_) shown += u'_';
  // The end of the line stays in view: the start gives way.
  const int room = width - 2 * kTextLeft;
  // Drops leading characters until the rest fits. If not even the last character fits, first
  // reaches the end and nothing is drawn.
  size_t first = 0;
  while (first < shown.size() && painter_.Width(std::u16string_view(shown).substr(first)) > room) {
    ++first;
  }
  // Centres the line vertically, clamped to the top for fields shorter than a line.
  const int top = std::max(0, (height - painter_.LineHeight()) / 2);
  painter_.Draw(frame, {0, 0, width, height}, kTextLeft, top, {{shown.substr(first), ink}});
  PictureChanged();
  Invalidate();
}

void CChatEntryGump::Draw(GumpCanvas& canvas, const Rect& clip) {
  if (focused() != shownFocused_) Redraw();
  CGump::Draw(canvas, clip);
}

void CChatEntryGump::OnLeftDown(int, int) {
  // The parent window comes to the front before the field takes focus.
  if (parent()) parent()->BringToFront(false);
  if (manager()) manager()->SetFocus(this);
  Redraw();
}

void CChatEntryGump::OnKey(uint32_t code) {
  CGump* owner = parent();
  switch (code) {
    case kKeyEnter:
      if (owner) owner->OnEnter(*this);
      return;
    case kKeyEscape:
      if (owner) owner->OnEscape(*this);
      return;
    case kKeyTab:
      if (owner) owner->OnTab(*this);
      return;
    case kKeyBackspace:
      if (!text_.empty()) text_.pop_back();
      Redraw();
      return;
    // These keys go to the parent's OnKey, so the window can scroll while the field holds the
    // keyboard.
    case kKeyPageUp:
    case kKeyPageDown:
    case kKeyUp:
    case kKeyDown:
    case kKeyEnd:
      if (owner) owner->OnKey(code);
      return;
    default:
      break;
  }
  // Refuses control codes below space, codes from kKeyBase up, codes beyond 16 bits, and any
  // character once the text is full.
  if (code < 0x20 || code >= kKeyBase || code > 0xFFFF || text_.size() >= kMaxLength) return;
  text_.push_back(char16_t(code));
  Redraw();
}

}  // namespace kv::gumps
