#include "render/static_art_draw.h"

#include <algorithm>
#include <cstring>

namespace kv::render {

namespace {

// The visible part of a sprite in its own coordinates, worked out once per sprite.
struct SpriteClip {
  int firstRow = 0;
  int endRow = 0;
  int left = 0;
  int right = 0;
  bool empty() const { return firstRow >= endRow || left >= right; }
};

SpriteClip ClipSprite(const data::StaticArt& art, const Rect& clip, int x, int y) {
  return {std::max(0, clip.top - y), std::min(art.height(), clip.bottom - y),
          std::max(0, clip.left - x), std::min(art.width(), clip.right - x)};
}

// A run copied in fixed-size moves the compiler inlines; most runs are short, where a
// call to memcpy would cost more than the copy.
inline void CopyRun(uint16_t* dst, const uint16_t* src, int count) {
  for (; count >= 8; count -= 8, dst += 8, src += 8) std::memcpy(dst, src, 16);
  if (count >= 4) {
    std::memcpy(dst, src, 8);
    count -= 4, dst += 4, src += 4;
  }
  if (count >= 2) {
    std::memcpy(dst, src, 4);
    count -= 2, dst += 2, src += 2;
  }
  if (count) *dst = *src;
}

// Every run of every row through `write(dst, pixels, count)`.
template <class Write>
void DrawRuns(const data::StaticArt& art, const SpanTarget& target, int x, int y, Write write) {
  for (int row = 0; row < art.height(); ++row) {
    uint16_t* dst = target.At(x, y + row);
    for (const data::StaticArtRun& run : art.Row(row))
      write(dst + run.x, art.RunPixels(run), run.count);
  }
}

}  // namespace

void DrawStaticArt(const Span& span, const data::StaticArt& art, const SpanTarget& target, int x,
                   int y) {
  const Rect rect{x, y, x + art.width(), y + art.height()};
  if (rect.Intersect(target.bounds()) != rect) {
    DrawStaticArtClipped(span, art, target, target.bounds(), x, y);
    return;
  }
  // The plain copy routine is a memory copy: inlined, it saves a call per run.
  if (span.plainCopy()) {
    DrawRuns(art, target, x, y, CopyRun);
  } else {
    DrawRuns(art, target, x, y, span);
  }
}

void DrawStaticArtClipped(const Span& span, const data::StaticArt& art, const SpanTarget& target,
                          const Rect& clip, int x, int y) {
  const SpriteClip c = ClipSprite(art, clip.Intersect(target.bounds()), x, y);
  if (c.empty()) return;
  for (int row = c.firstRow; row < c.endRow; ++row) {
    uint16_t* dst = target.At(x, y + row);
    for (const data::StaticArtRun& run : art.Row(row)) {
      if (run.x >= c.right) break;
      const int from = std::max<int>(run.x, c.left);
      const int to = std::min<int>(run.x + run.count, c.right);
      if (from < to) span(dst + from, art.RunPixels(run) + (from - run.x), to - from);
    }
  }
}

}  // namespace kv::render
