/*
 * Draws pictures, ink rows and fills onto either the screen's game area or a ring back buffer,
 * clipped to the caller's rectangle and to the game area. Each draw works out its box, picks a
 * span routine and hands ForEachRow a per-row lambda. ForEachRow cuts away the stretches that
 * occluders cover, and ForEachPiece turns each remaining rectangle into target row pointers,
 * splitting at the buffer's wrap.
 */
#include "gumps/gump_canvas.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/pixel_loop.h"
#include "render/span.h"

namespace kv::gumps {
namespace {

// A hue ramp wins: with one the kind is Hue or HueTransparent, otherwise Copy or Transparent.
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
  // The whole box counts as drawn, even where occluders hide it.
  drawnBounds_ = drawnBounds_.Union(box);
  std::array<Rect, 16> hits;
  size_t count = 0;
  for (const Rect& o : occluders_) {
    const Rect hit = o.Intersect(box);
    if (!hit.empty() && count < hits.size()) hits[count++] = hit;
  }
  if (count == 0) return ForEachPiece(box, row);
  // In bands of rows where the same occluders apply, the stretches none covers.
  std::array<int, 34> edges;
  size_t edgeCount = 0;
  edges[edgeCount++] = box.top;
  edges[edgeCount++] = box.bottom;
  for (size_t i = 0; i < count; ++i) {
    edges[edgeCount++] = hits[i].top;
    edges[edgeCount++] = hits[i].bottom;
  }
  // Every occluder edge splits a band, so an occluder covering a band's top row covers the whole
  // band. With box {0,0,100,10} and hit {20,2,50,6}, edges 0,2,6,10 leave rows 0-2 and 6-10 whole
  // and rows 2-6 as columns 0-20 and 50-100.
  std::sort(edges.begin(), edges.begin() + ptrdiff_t(edgeCount));
  std::array<std::pair<int, int>, 16> covered;
  for (size_t e = 0; e + 1 < edgeCount; ++e) {
    const int top = edges[e];
    const int bottom = edges[e + 1];
    if (top >= bottom) continue;
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
      if (top >= hits[i].top && top < hits[i].bottom) covered[n++] = {hits[i].left, hits[i].right};
    }
    std::sort(covered.begin(), covered.begin() + ptrdiff_t(n));
    int x = box.left;
    for (size_t i = 0; i <= n; ++i) {
      const int stop = i < n ? covered[i].first : box.right;
      if (stop > x) ForEachPiece({x, top, stop, bottom}, row);
      // Taking the max keeps x from moving back when covered stretches overlap or nest.
      if (i < n) x = std::max(x, covered[i].second);
    }
  }
}

// A step per row of a picture: how many rows a window shows decides nothing.
template <class RowFn>
KV_PIXEL_LOOP void GumpCanvas::ForEachPiece(const Rect& box, RowFn row) {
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
    // The screen pointer is offset by the game area's origin, while the row and column are passed
    // on in game-area pixels.
    row(screen_->Row(origin_.top + y) + origin_.left + box.left, y, box.left, box.width());
  }
}

void GumpCanvas::DrawBitmap(const Bitmap& picture, int x, int y, const Rect& clip, bool transparent,
                            uint16_t hue) {
  if (picture.empty()) return;
  const Rect box =
      Rect{x, y, x + picture.width, y + picture.height}.Intersect(clip).Intersect(area());
  if (box.empty()) return;
  // Recolouring needs both a non-zero hue and a hue table.
  const uint16_t* ramp = hue && hues_ ? hues_->Ramp(hue) : nullptr;
  const render::Span span = SpanFor(transparent, ramp, format());
  ForEachRow(box, [&](uint16_t* dst, int row, int left, int count) {
    span(dst, picture.pixels.data() + size_t(row - y) * size_t(picture.width) + size_t(left - x),
         count);
  });
}

void GumpCanvas::DrawInk(const Bitmap& picture, std::span<const InkSpan> rows, int x, int y,
                         const Rect& clip) {
  // Nothing is drawn unless there is exactly one ink span per picture row.
  if (picture.empty() || rows.size() != size_t(picture.height)) return;
  const Rect box =
      Rect{x, y, x + picture.width, y + picture.height}.Intersect(clip).Intersect(area());
  if (box.empty()) return;
  const render::Span span = SpanFor(true, nullptr, format());
  ForEachRow(box, [&](uint16_t* dst, int row, int left, int count) {
    const InkSpan ink = rows[size_t(row - y)];
    // Narrows the piece to the row's ink, in picture columns. With the picture at x 10 and a piece
    // from column 15 for 20 pixels, the piece covers picture columns 5-25; ink 8-12 then draws 4
    // pixels, starting 3 into the destination.
    const int from = std::max(left - x, ink.first);
    const int to = std::min(left - x + count, ink.last);
    if (from >= to) return;
    span(dst + (from - (left - x)),
         picture.pixels.data() + size_t(row - y) * size_t(picture.width) + size_t(from), to - from);
  });
}

void GumpCanvas::Fill(const Rect& rect, uint16_t colour555, const Rect& clip) {
  const Rect box = rect.Intersect(clip).Intersect(area());
  if (box.empty()) return;
  // One row of the colour is enough, because no piece is wider than the box.
  const std::vector<uint16_t> colours(size_t(box.width()), colour555);
  const render::Span span = SpanFor(false, nullptr, format());
  ForEachRow(box, [&](uint16_t* dst, int, int, int count) { span(dst, colours.data(), count); });
}

}  // namespace kv::gumps
