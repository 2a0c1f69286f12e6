#include "gumps/gump_canvas.h"

#include <vector>

#include "render/span.h"

namespace kv::gumps {
namespace {

render::Span SpanFor(bool transparent, const uint16_t* ramp, render::PixelFormat format) {
  using render::SpanKind;
  SpanKind kind = transparent ? SpanKind::Transparent : SpanKind::Copy;
  if (ramp) kind = transparent ? SpanKind::HueTransparent : SpanKind::Hue;
  return render::MakeSpan(kind, format, render::SpanParams{ramp, nullptr});
}

}  // namespace

Rect GumpCanvas::area() const {
  if (buffer_) return buffer_->area();
  // The part of the game area the screen really holds.
  const Rect onScreen = origin_.Intersect({0, 0, screen_->width, screen_->height})
                            .Offset(-origin_.left, -origin_.top);
  return onScreen.Intersect({0, 0, origin_.width(), origin_.height()});
}

platform::PixelFormat GumpCanvas::format() const {
  return buffer_ ? buffer_->format() : screen_->format;
}

template <class RowFn>
void GumpCanvas::ForEachRow(const Rect& box, RowFn row) {
  if (buffer_) {
    for (const Rect& piece : buffer_->SplitAtWrap(box)) {
      const render::SpanTarget target = buffer_->PieceTarget(piece);
      for (int r = 0; r < piece.height(); ++r) {
        row(target.At(0, r), piece.top + r, piece.left, piece.width());
      }
    }
    return;
  }
  for (int y = box.top; y < box.bottom; ++y) {
    row(screen_->Row(origin_.top + y) + origin_.left + box.left, y, box.left, box.width());
  }
}

void GumpCanvas::DrawBitmap(const Bitmap& picture, int x, int y, const Rect& clip, bool transparent,
                            uint16_t hue) {
  if (picture.empty()) return;
  const Rect box =
      Rect{x, y, x + picture.width, y + picture.height}.Intersect(clip).Intersect(area());
  if (box.empty()) return;
  const uint16_t* ramp = hue && hues_ ? hues_->Ramp(hue) : nullptr;
  const render::Span span = SpanFor(transparent, ramp, format());
  ForEachRow(box, [&](uint16_t* dst, int row, int left, int count) {
    span(dst, picture.pixels.data() + size_t(row - y) * size_t(picture.width) + size_t(left - x),
         count);
  });
}

void GumpCanvas::Fill(const Rect& rect, uint16_t colour555, const Rect& clip) {
  const Rect box = rect.Intersect(clip).Intersect(area());
  if (box.empty()) return;
  const std::vector<uint16_t> colours(size_t(box.width()), colour555);
  const render::Span span = SpanFor(false, nullptr, format());
  ForEachRow(box, [&](uint16_t* dst, int, int, int count) { span(dst, colours.data(), count); });
}

}  // namespace kv::gumps
