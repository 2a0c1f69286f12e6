#include "render/static_art_draw.h"

#include <algorithm>
#include <cstring>

#ifndef __has_feature
#define __has_feature(x) 0
#endif

// On x86-64 Linux the row loops are built twice, for 32-byte vectors and without, and
// the loader picks the one the processor runs.
#if defined(__x86_64__) && defined(__linux__) && !defined(__SANITIZE_ADDRESS__) && \
    !__has_feature(address_sanitizer)
#define KV_WIDE_VECTOR_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define KV_WIDE_VECTOR_CLONES
#endif
// The 32-byte vectors below never cross a call: every helper is inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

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

// Eight pixels at a time, and sixteen: one move on processors with 32-byte vectors, two
// elsewhere.
using Lanes = uint16_t __attribute__((vector_size(16)));
using WideLanes = uint16_t __attribute__((vector_size(32)));

template <class Vector>
[[gnu::always_inline]] inline Vector Load(const uint16_t* from) {
  Vector lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}

template <class Vector>
[[gnu::always_inline]] inline void Store(uint16_t* to, Vector lanes) {
  std::memcpy(to, &lanes, sizeof lanes);
}

// Where the art has a gap (0) the target keeps its pixel.
template <class Vector>
[[gnu::always_inline]] inline Vector Masked(Vector art, Vector behind) {
  return art | (behind & Vector(art == Vector{}));
}

[[gnu::always_inline]] inline Lanes Load8(const uint16_t* from) { return Load<Lanes>(from); }
[[gnu::always_inline]] inline WideLanes Load16(const uint16_t* from) {
  return Load<WideLanes>(from);
}

// At least eight pixels in moves of sixteen (eight below that), the last one flush with
// the end: moving a pixel twice leaves the same result, so there is no tail to branch
// over.
[[gnu::always_inline]] inline void CopyRow(uint16_t* dst, const uint16_t* src, int count) {
  if (count < 16) {
    Store(dst, Load8(src));
    Store(dst + count - 8, Load8(src + count - 8));
    return;
  }
  const auto move = [&](int at) { Store(dst + at, Load16(src + at)); };
  if (count <= 32) {
    move(0);
    move(count - 16);
    return;
  }
  int i = 0;
  for (; i + 16 <= count; i += 16) move(i);
  if (i < count) move(count - 16);
}

// The same under the mask. The last moves are read before anything is written, so that
// the overlapping read does not wait for the store before it.
[[gnu::always_inline]] inline void MaskedRow(uint16_t* dst, const uint16_t* src, int count) {
  if (count < 16) {
    const Lanes head = Masked(Load8(src), Load8(dst));
    const Lanes last = Masked(Load8(src + count - 8), Load8(dst + count - 8));
    Store(dst, head);
    Store(dst + count - 8, last);
    return;
  }
  const WideLanes tail = Masked(Load16(src + count - 16), Load16(dst + count - 16));
  for (int i = 0; i + 16 <= count; i += 16)
    Store(dst + i, Masked(Load16(src + i), Load16(dst + i)));
  Store(dst + count - 16, tail);
}

// A row's cover; only covers with gaps need the mask.
[[gnu::always_inline]] inline void MoveCover(uint16_t* line, const data::StaticArt& art,
                                             const data::StaticArtCover& cover) {
  if (cover.solid) {
    CopyRow(line + cover.x, art.CoverPixels(cover), cover.count);
  } else {
    MaskedRow(line + cover.x, art.CoverPixels(cover), cover.count);
  }
}

// The plain copy of art with covers: one move a row instead of a copy per run.
KV_WIDE_VECTOR_CLONES
void DrawCovers(const data::StaticArt& art, const SpanTarget& target, int x, int y) {
  uint16_t* line = target.At(x, y);
  for (int row = 0; row < art.height(); ++row, line += target.pitch) {
    const data::StaticArtCover cover = art.Cover(row);
    if (cover.count) MoveCover(line, art, cover);
  }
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
  if (span.plainCopy() && art.hasCovers()) {
    DrawCovers(art, target, x, y);
  } else if (span.plainCopy()) {
    DrawRuns(art, target, x, y, CopyRun);
  } else {
    DrawRuns(art, target, x, y, span);
  }
}

namespace {

// The part of a row's cover inside the clip's columns, when it is wide enough for the
// moves of eight; false leaves the row to its runs.
[[gnu::always_inline]] inline bool MoveClippedCover(uint16_t* line, const data::StaticArt& art,
                                                    const SpriteClip& c, int row) {
  const data::StaticArtCover cover = art.Cover(row);
  if (cover.count == 0) return true;
  const int from = std::max<int>(cover.x, c.left);
  const int to = std::min<int>(cover.x + cover.count, c.right);
  if (to <= from) return true;
  if (to - from < data::StaticArt::kCoverMin) return false;
  const uint16_t* src = art.CoverPixels(cover) + (from - cover.x);
  if (cover.solid) {
    CopyRow(line + from, src, to - from);
  } else {
    MaskedRow(line + from, src, to - from);
  }
  return true;
}

}  // namespace

KV_WIDE_VECTOR_CLONES
void DrawStaticArtClipped(const Span& span, const data::StaticArt& art, const SpanTarget& target,
                          const Rect& clip, int x, int y) {
  const SpriteClip c = ClipSprite(art, clip.Intersect(target.bounds()), x, y);
  if (c.empty()) return;
  const bool covers = span.plainCopy() && art.hasCovers();
  uint16_t* line = target.At(x, y + c.firstRow);
  for (int row = c.firstRow; row < c.endRow; ++row, line += target.pitch) {
    if (covers && MoveClippedCover(line, art, c, row)) continue;
    for (const data::StaticArtRun& run : art.Row(row)) {
      if (run.x >= c.right) break;
      const int from = std::max<int>(run.x, c.left);
      const int to = std::min<int>(run.x + run.count, c.right);
      if (from < to) span(line + from, art.RunPixels(run) + (from - run.x), to - from);
    }
  }
}

}  // namespace kv::render
