#include "gumps/gump_canvas.h"

#include <cstring>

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

void GumpCanvas::DrawBitmap(const Bitmap& picture, int x, int y, const Rect& clip, bool transparent,
                            uint16_t hue) {
  if (picture.empty()) return;
  const Rect box =
      Rect{x, y, x + picture.width, y + picture.height}.Intersect(clip).Intersect(buffer_.area());
  if (box.empty()) return;
  const uint16_t* ramp = hue && hues_ ? hues_->Ramp(hue) : nullptr;
  const render::Span span = SpanFor(transparent, ramp, buffer_.format());
  for (const Rect& piece : buffer_.SplitAtWrap(box)) {
    const render::SpanTarget target = buffer_.PieceTarget(piece);
    for (int row = 0; row < piece.height(); ++row) {
      const int sy = piece.top + row - y;
      const uint16_t* src =
          picture.pixels.data() + size_t(sy) * size_t(picture.width) + size_t(piece.left - x);
      span(target.At(0, row), src, piece.width());
    }
  }
}

void GumpCanvas::Fill(const Rect& rect, uint16_t colour555, const Rect& clip) {
  const Rect box = rect.Intersect(clip).Intersect(buffer_.area());
  if (box.empty()) return;
  const std::vector<uint16_t> row(size_t(box.width()), colour555);
  const render::Span span = SpanFor(false, nullptr, buffer_.format());
  for (const Rect& piece : buffer_.SplitAtWrap(box)) {
    const render::SpanTarget target = buffer_.PieceTarget(piece);
    for (int r = 0; r < piece.height(); ++r) span(target.At(0, r), row.data(), piece.width());
  }
}

void SaveUnder::Save(render::BackBuffer& buffer, const Rect& rect) {
  if (buffer.width() != width_ || buffer.height() != height_) {
    width_ = buffer.width();
    height_ = buffer.height();
    pixels_.assign(size_t(width_) * size_t(height_), 0);
    rects_.clear();
  }
  const Rect box = rect.Intersect(buffer.area());
  if (box.empty()) return;
  for (const Rect& piece : buffer.SplitAtWrap(box)) {
    for (int row = piece.top; row < piece.bottom; ++row) {
      std::memcpy(&pixels_[buffer.IndexOf(piece.left, row)], &buffer.At(piece.left, row),
                  size_t(piece.width()) * sizeof(uint16_t));
    }
  }
  rects_.push_back(box);
}

void SaveUnder::Restore(render::BackBuffer& buffer) {
  if (buffer.width() != width_ || buffer.height() != height_) {
    rects_.clear();
    return;
  }
  for (auto it = rects_.rbegin(); it != rects_.rend(); ++it) {
    for (const Rect& piece : buffer.SplitAtWrap(*it)) {
      for (int row = piece.top; row < piece.bottom; ++row) {
        std::memcpy(&buffer.At(piece.left, row), &pixels_[buffer.IndexOf(piece.left, row)],
                    size_t(piece.width()) * sizeof(uint16_t));
      }
    }
  }
  rects_.clear();
}

}  // namespace kv::gumps
