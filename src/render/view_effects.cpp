// Moving effects: static art hung above the effect's point, turned about its centre
// through the cosine and sine tables when the effect has an angle.
#include <algorithm>
#include <array>
#include <vector>

#include "render/static_art_draw.h"
#include "render/view_geometry.h"
#include "render/view_tables.h"
#include "render/world_view.h"
#include "world/missile_object.h"
#include "world/world_manager.h"

namespace kv::render {

namespace {

// The effect's point in world pixels; an effect not yet moved sits at its cell's centre.
data::Point EffectPoint(const world::MissileObject& effect) {
  if (effect.screenX != 0 || effect.screenY != 0) return {effect.screenX, effect.screenY};
  return {kHalfCell * effect.column, kHalfCell * effect.row - kPixelsPerZ * effect.z + kHalfCell};
}

struct Turn {
  int32_t cos;
  int32_t sin;
};

// Destination offsets from the centre map to source offsets by
// ((dx cos + dy sin) >> 16, (dy cos - dx sin) >> 16); the box holds every turned corner.
Rect TurnedBox(int width, int height, Turn t) {
  const int cx = width / 2;
  const int cy = height / 2;
  const int corners[4][2] = {
      {-cx, -cy}, {width - cx, -cy}, {width - cx, height - cy}, {-cx, height - cy}};
  int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  for (const auto& c : corners) {
    const int x = int((int64_t(c[0]) * t.cos - int64_t(c[1]) * t.sin) >> 16);
    const int y = int((int64_t(c[0]) * t.sin + int64_t(c[1]) * t.cos) >> 16);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  return {cx + minX - 1, cy + minY - 1, cx + maxX + 2, cy + maxY + 2};
}

}  // namespace

Rect WorldView::Bounds(const world::MissileObject& effect) {
  const data::StaticArt* art = art_.Static(effect.spec.graphic);
  if (!art) return FlatLandRect(effect.column, effect.row, effect.z);
  const data::Point point = EffectPoint(effect);
  const Rect rect = EffectRect(point.x, point.y, art->width(), art->height());
  if (effect.angle == 0) return rect;
  const Turn turn{cosTable_[effect.angle], sinTable_[effect.angle]};
  return TurnedBox(art->width(), art->height(), turn).Offset(rect.left, rect.top);
}

void WorldView::Draw(const world::MissileObject& effect) {
  const data::StaticArt* art = art_.Static(effect.spec.graphic);
  if (!art) return;
  const bool ghost = PlayerIsGhost();
  if (effect.angle == 0) {
    const Span span =
        ghost ? SpanOf(SpanKind::Hue, hues_.Ramp(kGhostEffectHue)) : SpanOf(SpanKind::Copy);
    DrawStaticArtClipped(span, *art, canvas_.target, canvas_.clip,
                         effect.bounds.left - canvas_.originX, effect.bounds.top - canvas_.originY);
    return;
  }
  const Span span = ghost ? SpanOf(SpanKind::HueTransparent, hues_.Ramp(kGhostEffectHue))
                          : SpanOf(SpanKind::Transparent);
  DrawTurned(*art, effect.bounds, effect.angle, span);
}

void WorldView::DrawTurned(const data::StaticArt& art, const Rect& box, uint8_t angle,
                           const Span& span) {
  const int w = art.width();
  const int h = art.height();
  // The picture is laid out square in the second buffer once, then sampled per pixel.
  std::span<uint16_t> square = buffer_.secondBuffer();
  const bool laidOut = size_t(w) * size_t(h) <= square.size();
  if (laidOut) {
    std::fill(square.begin(), square.begin() + ptrdiff_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
      for (const data::StaticArtRun& run : art.Row(y))
        std::copy_n(art.RunPixels(run), run.count, square.begin() + ptrdiff_t(y) * w + run.x);
  }
  const int32_t c = cosTable_[angle];
  const int32_t s = sinTable_[angle];
  // The box was grown around the turned picture; the centre stays where the
  // unturned picture's centre was.
  const data::Point point{box.left, box.top};
  const Rect unturned = TurnedBox(w, h, {c, s});
  const int centreX = point.x - unturned.left + w / 2 - canvas_.originX;
  const int centreY = point.y - unturned.top + h / 2 - canvas_.originY;
  const Rect visible = canvas_.clip.Intersect(ToCanvas(box));
  std::vector<uint16_t> row(size_t(std::max(0, visible.width())));
  for (int y = visible.top; y < visible.bottom; ++y) {
    const int dy = y - centreY;
    for (int x = visible.left; x < visible.right; ++x) {
      const int dx = x - centreX;
      const int sx = w / 2 + int((int64_t(dx) * c + int64_t(dy) * s) >> 16);
      const int sy = h / 2 + int((int64_t(dy) * c - int64_t(dx) * s) >> 16);
      uint16_t p = 0;
      if (sx >= 0 && sy >= 0 && sx < w && sy < h)
        p = laidOut ? square[size_t(sy) * size_t(w) + size_t(sx)] : art.Pixel(sx, sy);
      row[size_t(x - visible.left)] = p;
    }
    span(canvas_.target.At(visible.left, y), row.data(), visible.width());
  }
}

}  // namespace kv::render
