#include "gumps/nine_part_background.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "gumps/bitmap_text.h"

namespace kv::gumps {
namespace {

enum Piece { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

bool Opaque(const Bitmap& picture) {
  return std::find(picture.pixels.begin(), picture.pixels.end(), uint16_t(0)) ==
         picture.pixels.end();
}

// Fills `span` pixels from `start` by copying the first `laid` (one whole period of the
// pattern) on after themselves, twice as many each time.
void RepeatOnward(uint16_t* start, int64_t laid, int64_t span) {
  while (laid < span) {
    const int64_t more = std::min(laid, span - laid);
    std::copy(start, start + more, start + laid);
    laid += more;
  }
}

// One row of an opaque piece's tiles from `column` of the piece on.
void TileRow(uint16_t* to, const uint16_t* from, int pictureWidth, int column, int span) {
  const int head = std::min(pictureWidth - column, span);
  std::copy(from + column, from + column + head, to);
  const int wrapped = std::min(column, span - head);
  std::copy(from, from + wrapped, to + head);
  RepeatOnward(to, head + wrapped, span);
}

// An opaque piece replaces whatever lies under it, so its first rows are laid across the
// area and every later row is a copy of the row a piece's height above: a few copies per
// row instead of a test per pixel (backgrounds run to thousands of pixels each way).
void TileOpaque(Bitmap& target, const Bitmap& picture, const Rect& area, const Rect& shown) {
  const int64_t stride = target.width;
  uint16_t* pixels = target.pixels.data();
  const int column = (shown.left - area.left) % picture.width;
  const int laidRows = std::min(picture.height, shown.height());
  for (int y = shown.top; y < shown.top + laidRows; ++y) {
    const int pictureRow = (y - area.top) % picture.height;
    const uint16_t* source = picture.pixels.data() + pictureRow * int64_t(picture.width);
    TileRow(pixels + y * stride + shown.left, source, picture.width, column, shown.width());
  }
  if (shown.width() == target.width) {
    // Whole rows lie end to end: the laid rows are copied on after themselves.
    RepeatOnward(pixels + shown.top * stride, laidRows * stride, shown.height() * stride);
    return;
  }
  for (int y = shown.top + laidRows; y < shown.bottom; ++y) {
    uint16_t* row = pixels + y * stride + shown.left;
    const uint16_t* above = row - picture.height * stride;
    std::copy(above, above + shown.width(), row);
  }
}

// Repeats the picture from the area's corner on, cut at the area's edges and at `clip`.
void Tile(Bitmap& target, const Bitmap* picture, const Rect& area, const Rect& clip) {
  if (!picture || picture->empty() || area.empty()) return;
  const Rect shown = area.Intersect(clip);
  if (shown.empty()) return;
  if (Opaque(*picture)) return TileOpaque(target, *picture, area, shown);
  // The first tile drawn is the one holding the shown corner.
  const int firstLeft = shown.left - (shown.left - area.left) % picture->width;
  const int firstTop = shown.top - (shown.top - area.top) % picture->height;
  for (int top = firstTop; top < shown.bottom; top += picture->height) {
    for (int left = firstLeft; left < shown.right; left += picture->width) {
      BlitInto(target, *picture, left, top, shown);
    }
  }
}

}  // namespace

void DrawNinePartBackground(const GumpContext& context, int baseArt, Bitmap& target,
                            const Rect& area) {
  // The art source may drop earlier pictures when it decodes, so each piece is copied.
  auto piece = [&](int part) -> std::optional<Bitmap> {
    // A server may name any base: pieces past the last art number are missing.
    if (baseArt > std::numeric_limits<int>::max() - part) return std::nullopt;
    const Bitmap* p = context.Art(baseArt + part);
    return p ? std::optional<Bitmap>(*p) : std::nullopt;
  };
  auto size = [](const std::optional<Bitmap>& p) {
    return p ? std::pair{p->width, p->height} : std::pair{0, 0};
  };
  std::optional<Bitmap> pieces[9];
  for (int part = 0; part < 9; ++part) pieces[part] = piece(part);
  auto at = [&](Piece p) { return pieces[p] ? &*pieces[p] : nullptr; };

  const int x0 = area.left, y0 = area.top, x1 = area.right, y1 = area.bottom;
  const int left = x0 + size(pieces[Left]).first;
  const int right = x1 - size(pieces[Right]).first;
  const int top = y0 + size(pieces[Top]).second;
  const int bottom = y1 - size(pieces[Bottom]).second;
  const auto [tlw, tlh] = size(pieces[TopLeft]);
  const auto [trw, trh] = size(pieces[TopRight]);
  const auto [blw, blh] = size(pieces[BottomLeft]);
  const auto [brw, brh] = size(pieces[BottomRight]);

  // A piece larger than the background stops at its edge.
  const Rect clip = area.Intersect({0, 0, target.width, target.height});
  auto tile = [&](Piece p, const Rect& part) { Tile(target, at(p), part, clip); };
  tile(Centre, {left, top, right, bottom});
  tile(Top, {x0 + tlw, y0, x1 - trw, top});
  tile(Bottom, {x0 + blw, bottom, x1 - brw, y1});
  tile(Left, {x0, y0 + tlh, left, y1 - blh});
  tile(Right, {right, y0 + trh, x1, y1 - brh});
  tile(TopLeft, {x0, y0, x0 + tlw, y0 + tlh});
  tile(TopRight, {x1 - trw, y0, x1, y0 + trh});
  tile(BottomLeft, {x0, y1 - blh, x0 + blw, y1});
  tile(BottomRight, {x1 - brw, y1 - brh, x1, y1});
}

Bitmap BuildNinePartBackground(const GumpContext& context, int baseArt, int width, int height) {
  Bitmap target(width, height);
  DrawNinePartBackground(context, baseArt, target, {0, 0, target.width, target.height});
  return target;
}

}  // namespace kv::gumps
