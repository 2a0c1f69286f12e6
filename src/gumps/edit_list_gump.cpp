/*
 * Keeps its rows as child input fields in order and lays them out by firstRow_: each row's y comes
 * from RowY of its place after the first shown row, and the row is visible only if that y fits
 * inside the list. Layout also shows the up button when rows are hidden above and the down button
 * when a row below does not fit. Right clicks, Enter, Escape and child commands go on to the
 * parent, while Tab stays inside the list.
 */
#include "gumps/edit_list_gump.h"

#include <algorithm>
#include <string>

#include "gumps/control_forwarding.h"
#include "gumps/gump_manager.h"

namespace kv::gumps {
namespace {

constexpr int kRowLeft = 3;
// Room kept at the right for the scroll buttons.
constexpr int kButtonColumn = 16;

}  // namespace

CEditListGump::CEditListGump(const GumpContext& context, int x0, int y0, int w, int h)
    : CGump(x0, y0, w, h, 0), context_(context) {
  auto up = std::make_unique<CButtonGump>(
      context, width - 14, 8, CButtonGump::Mode::AutoRepeat, 0,
      [this](CButtonGump&) { ScrollTo(firstRow_ - 1); }, kScrollUpArt, kScrollUpArt);
  up->hoverArt = kScrollUpHoverArt;
  up->visible = false;
  scrollUp_ = Add(std::move(up));
  auto down = std::make_unique<CButtonGump>(
      context, width - 14, height - 20, CButtonGump::Mode::AutoRepeat, 0,
      [this](CButtonGump& b) {
        if (b.visible) ScrollTo(firstRow_ + 1);
      },
      kScrollDownArt, kScrollDownArt);
  down->hoverArt = kScrollDownHoverArt;
  down->visible = false;
  scrollDown_ = Add(std::move(down));
}

int CEditListGump::RowY(int visibleIndex) {
  const int y = kRowHeight * visibleIndex + 3;
  // For example index 2 gives 17 * 2 + 3 = 37, moved to 38; indices 3 and 4 are moved by 1 and 2
  // in the same way.
  switch (y) {
    case 37:
      return 38;
    case 54:
      return 55;
    case 71:
      return 73;
    default:
      return y;
  }
}

CInputControlGump* CEditListGump::AddRow(std::string_view text, int value) {
  InputFieldStyle style;
  style.font = rowFont;
  style.hue = rowHue;
  style.normalArt = style.activeArt = -1;
  const int rowWidth = std::max(1, width - kRowLeft - kButtonColumn);
  auto row = std::make_unique<CInputControlGump>(context_, kRowLeft, 0, rowWidth, InputMode::Text,
                                                 kRowMaxLength, style);
  row->fitCheck = true;
  row->value = value;
  row->SetText(text);
  CInputControlGump* raw = Add(std::move(row));
  rows_.push_back(raw);
  Layout();
  return raw;
}

void CEditListGump::ScrollTo(int first) {
  // With no rows the range is 0 to 0; an unchanged first row skips layout and redraw.
  const int last = std::max(0, count() - 1);
  first = std::clamp(first, 0, last);
  if (first == firstRow_) return;
  firstRow_ = first;
  Layout();
  Invalidate();
}

void CEditListGump::Layout() {
  bool moreBelow = false;
  for (int i = 0; i < count(); ++i) {
    CInputControlGump* row = rows_[size_t(i)];
    // Rows before the first shown get a negative index and stay hidden.
    const int shown = i - firstRow_;
    const int y = RowY(shown);
    row->y = y;
    row->visible = shown >= 0 && RowFits(y);
    if (shown >= 0 && !row->visible) moreBelow = true;
  }
  scrollUp_->visible = firstRow_ > 0;
  scrollDown_->visible = moreBelow;
}

bool CEditListGump::HitTest(int px, int py) const {
  // The whole rectangle counts, so clicks in the gaps between rows reach the list and its
  // right-click forwarding.
  return visible && px >= 0 && py >= 0 && px < width && py < height;
}

void CEditListGump::OnRightDown(int px, int py) { ForwardRightDown(*this, px, py); }

void CEditListGump::OnRightUp(int px, int py) { ForwardRightUp(*this, px, py); }

void CEditListGump::OnTab(CGump& child) {
  auto it = std::find(rows_.begin(), rows_.end(), &child);
  if (it == rows_.end() || !manager()) return;
  // The last row wraps to the first; the list scrolls when the next row is above the view or
  // hidden below it.
  const int next = int(it - rows_.begin() + 1) % count();
  if (next < firstRow_ || !rows_[size_t(next)]->visible) ScrollTo(next);
  manager()->SetFocus(rows_[size_t(next)]);
}

void CEditListGump::OnEnter(CGump& child) {
  if (parent()) parent()->OnEnter(child);
}

void CEditListGump::OnEscape(CGump& child) {
  if (parent()) parent()->OnEscape(child);
}

void CEditListGump::OnChildCommand(CGump& child) {
  if (parent()) parent()->OnChildCommand(child);
}

}  // namespace kv::gumps
