#include "gumps/nine_part_background.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/rect.h"

namespace kv::gumps {
namespace {

enum Piece { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// Repeats the picture from the area's corner on, cut at the area's edges.
void Tile(Bitmap& target, const Bitmap* picture, const Rect& area) {
  if (!picture || picture->empty() || area.empty()) return;
  for (int top = area.top; top < area.bottom; top += picture->height) {
    for (int left = area.left; left < area.right; left += picture->width) {
      const int rows = std::min(picture->height, area.bottom - top);
      const int columns = std::min(picture->width, area.right - left);
      for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
          const uint16_t pixel = picture->At(column, row);
          if (pixel != 0) target.Set(left + column, top + row, pixel);
        }
      }
    }
  }
}

}  // namespace

Bitmap BuildNinePartBackground(const GumpContext& context, int baseArt, int width, int height) {
  Bitmap target(width, height);
  // The art source may drop earlier pictures when it decodes, so each piece is copied.
  auto piece = [&](int part) -> std::optional<Bitmap> {
    const Bitmap* p = context.Art(baseArt + part);
    return p ? std::optional<Bitmap>(*p) : std::nullopt;
  };
  auto size = [](const std::optional<Bitmap>& p) {
    return p ? std::pair{p->width, p->height} : std::pair{0, 0};
  };
  std::optional<Bitmap> pieces[9];
  for (int part = 0; part < 9; ++part) pieces[part] = piece(part);
  auto at = [&](Piece p) { return pieces[p] ? &*pieces[p] : nullptr; };

  const int left = size(pieces[Left]).first;
  const int right = width - size(pieces[Right]).first;
  const int top = size(pieces[Top]).second;
  const int bottom = height - size(pieces[Bottom]).second;
  const auto [tlw, tlh] = size(pieces[TopLeft]);
  const auto [trw, trh] = size(pieces[TopRight]);
  const auto [blw, blh] = size(pieces[BottomLeft]);
  const auto [brw, brh] = size(pieces[BottomRight]);

  Tile(target, at(Centre), {left, top, right, bottom});
  Tile(target, at(Top), {tlw, 0, width - trw, top});
  Tile(target, at(Bottom), {blw, bottom, width - brw, height});
  Tile(target, at(Left), {0, tlh, left, height - blh});
  Tile(target, at(Right), {right, trh, width, height - brh});
  Tile(target, at(TopLeft), {0, 0, tlw, tlh});
  Tile(target, at(TopRight), {width - trw, 0, width, trh});
  Tile(target, at(BottomLeft), {0, height - blh, blw, height});
  Tile(target, at(BottomRight), {width - brw, height - brh, width, height});
  return target;
}

}  // namespace kv::gumps
