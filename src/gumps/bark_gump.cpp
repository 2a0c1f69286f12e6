/*
 * Draws a bark as a one-frame picture of wrapped text and handles pointer input on it. RenderText
 * records, for each row, the span of non-zero pixels, so Draw paints only those. A second press
 * within kBarkDoubleClickMs marks a double click, which fires on release. OnMouseIdle fires the
 * single click once that time passes with no second press.
 */
#include "gumps/bark_gump.h"

#include <algorithm>

#include "gumps/bitmap_text.h"

namespace kv::gumps {
namespace {

constexpr uint32_t kBarkTimeUnitMs = 40;
constexpr int kPixelsPerLifeUnit = 15;

}  // namespace

uint32_t BarkLifetime(int textHeight, bool scaleBarkTimes, int barkTimeModifier) {
  // With scaling, text 45 pixels high and modifier 100 lives 3 * 100 * 40 = 12000 ms. A modifier
  // of zero or less counts as 1, and text under 30 pixels high gets one unit.
  const uint32_t modifier = uint32_t(std::max(barkTimeModifier, 1));
  const uint32_t units =
      scaleBarkTimes ? uint32_t(std::max(1, textHeight / kPixelsPerLifeUnit)) : 1;
  return units * modifier * kBarkTimeUnitMs;
}

CBarkGump::CBarkGump(const GumpContext& context, const BarkSpec& spec, uint32_t startTime,
                     uint32_t sequence)
    : context_(context), spec_(spec), startTime_(startTime), sequence_(sequence) {
  owner = spec.owner;
  attachedTo = spec.attachedTo;
  // Empty text becomes one space, so the wrapped picture still has a line.
  if (spec_.text.empty()) spec_.text.push_back(' ');
  RenderText(spec_.hue);
}

void CBarkGump::RenderText(uint16_t hue) {
  const int limit = system() ? kSystemWidth : kObjectWidth;
  const data::AsciiFont* font = context_.fonts ? context_.fonts->Font(spec_.font) : nullptr;
  const data::TextMetrics line = FontLineMetrics(context_, spec_.font);
  // Without a font, the picture falls back to 1 pixel wide and one line high.
  int textWidth = 1;
  int lines = 1;
  if (font) {
    const auto wrapped = data::WrapText(*font, spec_.text, limit, 0);
    lines = std::max<int>(1, int(wrapped.size()));
    for (const std::string& text : wrapped) {
      textWidth = std::max(textWidth, data::MeasureText(*font, text).width);
    }
  }
  width = std::max(textWidth, 1);
  height = std::max(lines * line.height, 1);
  frames.assign(1, Bitmap(width, height));
  DrawWrappedInto(context_, frames[0], Rect{0, 0, width, height}, spec_.font, hue, spec_.text);
  const Bitmap& picture = frames[0];
  ink_.assign(size_t(height), GumpCanvas::InkSpan{});
  for (int row = 0; row < height; ++row) {
    const uint16_t* pixels = picture.pixels.data() + size_t(row) * size_t(width);
    // A blank row ends with first equal to last, which is an empty span.
    int first = 0, last = width;
    while (first < last && pixels[first] == 0) ++first;
    while (last > first && pixels[last - 1] == 0) --last;
    ink_[size_t(row)] = {first, last};
  }
  PictureChanged();
  Invalidate();
}

void CBarkGump::Draw(GumpCanvas& canvas, const Rect& clip) {
  if (!visible || frames.empty()) return;
  const Rect box = ScreenRect();
  if (box.Intersects(clip)) canvas.DrawInk(frames[0], ink_, box.left, box.top, clip.Intersect(box));
}

void CBarkGump::OnMouseOver(int, int) {
  // The hovered_ flag keeps repeated moves from redrawing the text each time.
  if (hovered_) return;
  hovered_ = true;
  BringToFront(true);
  if (spec_.overMobile) RenderText(kBarkHoverHue);
}

void CBarkGump::OnMouseLeave() {
  if (!hovered_) return;
  hovered_ = false;
  if (spec_.overMobile) RenderText(spec_.hue);
}

void CBarkGump::OnLeftDown(int, int) {
  const uint32_t now = context_.clock ? context_.clock->TickCount() : 0;
  // The unsigned difference stays correct across a tick-count wrap. A press that completes a
  // double click clears firstPress_, so a third press starts a new pair.
  doublePressed_ = firstPress_ && now - *firstPress_ < kBarkDoubleClickMs;
  firstPress_ = doublePressed_ ? std::nullopt : std::optional<uint32_t>(now);
}

void CBarkGump::OnMouseIdle() {
  if (!firstPress_ || doublePressed_) return;
  const uint32_t now = context_.clock ? context_.clock->TickCount() : 0;
  if (now - *firstPress_ < kBarkDoubleClickMs) return;
  firstPress_.reset();
  if (onSingleClick_ && spec_.overMobile) onSingleClick_(owner);
}

void CBarkGump::OnLeftUp(int, int) {
  ReleaseCapture();
  if (!doublePressed_) return;
  doublePressed_ = false;
  if (onDoubleClick_ && spec_.overMobile) onDoubleClick_(owner);
}

void CBarkGump::OnRightUp(int, int) {
  ReleaseCapture();
  Close();
}

}  // namespace kv::gumps
