#pragma once
// Gump art through a span routine: each visible row is expanded into a row buffer
// and its visible part handed to the span.
#include "common/rect.h"
#include "data/gump_art.h"
#include "render/span.h"
#include "render/span_target.h"

namespace kv::render {

void DrawGump(const Span& span, const data::GumpArt& gump, const SpanTarget& target, int x, int y);
void DrawGumpClipped(const Span& span, const data::GumpArt& gump, const SpanTarget& target,
                     const Rect& clip, int x, int y);

}  // namespace kv::render
