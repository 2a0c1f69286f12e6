/*
 * Draws gump art through a span, one expanded row at a time, limited to the overlap of the clip,
 * the target and the gump's own rectangle.
 */
#include "render/gump_draw.h"

#include <algorithm>
#include <vector>

namespace kv::render {

void DrawGump(const Span& span, const data::GumpArt& gump, const SpanTarget& target, int x, int y) {
  DrawGumpClipped(span, gump, target, target.bounds(), x, y);
}

void DrawGumpClipped(const Span& span, const data::GumpArt& gump, const SpanTarget& target,
                     const Rect& clip, int x, int y) {
  const Rect visible =
      clip.Intersect(target.bounds()).Intersect({x, y, x + gump.width(), y + gump.height()});
  if (visible.empty()) return;
  std::vector<uint16_t> row(size_t(gump.width()));
  for (int screenY = visible.top; screenY < visible.bottom; ++screenY) {
    gump.ExpandRow(screenY - y, row.data());
    // A gump at x -5 clipped at 0 starts the span at pixel 5 of the row buffer.
    span(target.At(visible.left, screenY), row.data() + (visible.left - x), visible.width());
  }
}

}  // namespace kv::render
