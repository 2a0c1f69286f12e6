/*
 * Builds a check box's picture in one frame: the label is drawn once at construction, to the right
 * of the box. RebuildBox later clears only the box's corner and draws the art BoxArt picks from
 * the hover, disabled and ticked states, then invalidates. Every state change goes through
 * RebuildBox. A release flips the state and notifies the parent unless the box is disabled, while
 * SetTicked and SetDisabled never notify.
 */
#include "gumps/toggle_control_gump.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "gumps/bitmap_text.h"
#include "gumps/control_forwarding.h"

namespace kv::gumps {

CToggleControlGump::CToggleControlGump(const GumpContext& context, int x0, int y0,
                                       const ToggleArts& arts, ToggleLabel label, bool ticked)
    : CGump(x0, y0, 0, 0, 0),
      context_(context),
      arts_(arts),
      label_(std::move(label)),
      boxWidth_(context.ArtWidth(arts.unticked)),
      boxHeight_(context.ArtHeight(arts.unticked)),
      ticked_(ticked) {
  const int w = boxWidth_ + TextWidth(context, label_.font, label_.text) + kLabelGap;
  // Width is rounded up to even, so 19 becomes 20.
  width = w + (w & 1);
  height = boxHeight_;
  frames.emplace_back(width, height);
  // The label is centred on the box's height.
  const data::TextMetrics line = FontLineMetrics(context, label_.font);
  // For example, a box 20 high and a 14-high line put the line's top at 3.
  const int top = (boxHeight_ - line.height) / 2;
  DrawLineInto(context, frames[0], {0, 0, width, height}, label_.font, boxWidth_ + kLabelGap,
               top + line.baseline, label_.hue, label_.text);
  RebuildBox();
}

int CToggleControlGump::BoxArt() const {
  // Hover wins over disabled when hover arts exist, so a disabled box still changes picture under
  // the pointer.
  if (HasHoverArts() && hovered) return ticked_ ? arts_.hoverTicked : arts_.hoverUnticked;
  if (disabled_) return ticked_ ? arts_.disabledTicked : arts_.disabledUnticked;
  return ticked_ ? arts_.ticked : arts_.unticked;
}

void CToggleControlGump::RebuildBox() {
  Bitmap& frame = frames[0];
  // The box's corner of the frame, cleared a row at a time.
  const int rows = std::clamp(boxHeight_, 0, frame.height);
  // Both sizes are clamped to the frame, so the clearing stays inside it.
  const size_t columns = size_t(std::clamp(boxWidth_, 0, frame.width));
  for (int row = 0; columns > 0 && row < rows; ++row) {
    // Only the box's columns of each row are zeroed, leaving the label untouched.
    std::memset(frame.pixels.data() + size_t(row) * size_t(frame.width), 0,
                columns * sizeof(uint16_t));
  }
  if (const Bitmap* art = context_.Art(BoxArt())) BlitInto(frame, *art, 0, 0);
  Invalidate();
}

bool CToggleControlGump::HitTest(int px, int py) const {
  // The whole frame takes clicks, label included.
  return visible && px >= 0 && py >= 0 && px < width && py < height;
}

void CToggleControlGump::SetTicked(bool ticked) {
  if (ticked == ticked_) return;
  ticked_ = ticked;
  RebuildBox();
}

void CToggleControlGump::SetDisabled(bool disabled) {
  if (disabled == disabled_) return;
  disabled_ = disabled;
  RebuildBox();
}

void CToggleControlGump::OnLeftDown(int px, int py) {
  // Raises the parent window rather than the box.
  if (parent()) parent()->BringToFront(false);
  pressed = true;
  grabX = px;
  grabY = py;
}

void CToggleControlGump::OnLeftUp(int, int) {
  pressed = false;
  ReleaseCapture();
  // A disabled box releases capture but neither flips nor notifies.
  if (disabled_) return;
  ticked_ = !ticked_;
  RebuildBox();
  // The parent sees the state already flipped.
  if (parent()) parent()->OnChildCommand(*this);
}

void CToggleControlGump::OnRightDown(int px, int py) { ForwardRightDown(*this, px, py); }

void CToggleControlGump::OnRightUp(int px, int py) { ForwardRightUp(*this, px, py); }

void CToggleControlGump::OnMouseOver(int, int) {
  if (hovered) return;
  hovered = true;
  if (HasHoverArts()) RebuildBox();
}

void CToggleControlGump::OnMouseLeave() {
  hovered = false;
  if (HasHoverArts()) RebuildBox();
}

}  // namespace kv::gumps
