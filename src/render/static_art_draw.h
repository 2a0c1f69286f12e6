#pragma once
// Static art through a span routine: each run of each row is one span call, except the
// plain copy of art with covers, which moves each row's cover under a mask in one go.
#include "common/rect.h"
#include "data/art.h"
#include "render/span.h"
#include "render/span_target.h"

namespace kv::render {

// For art whose rectangle lies wholly inside the target; anything else takes the
// clipped path against the target's bounds.
void DrawStaticArt(const Span& span, const data::StaticArt& art, const SpanTarget& target, int x,
                   int y);
// Rows outside the clip rectangle are skipped and runs cut at its edges.
void DrawStaticArtClipped(const Span& span, const data::StaticArt& art, const SpanTarget& target,
                          const Rect& clip, int x, int y);

}  // namespace kv::render
