#pragma once
// A window background of any size made from nine gump arts, base + 0 to base + 8: the
// top-left, top, top-right, left, centre, right, bottom-left, bottom and bottom-right
// pieces. The corners stay whole; the edges and the centre are repeated to fill.
#include "common/rect.h"
#include "gumps/bitmap.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

// A missing piece leaves its part clear.
Bitmap BuildNinePartBackground(const GumpContext& context, int baseArt, int width, int height);

// The same background laid over `area` of `target` (it may reach past the target's
// edges: only what falls inside is drawn); clear pixels of the pieces leave the target's
// own.
void DrawNinePartBackground(const GumpContext& context, int baseArt, Bitmap& target,
                            const Rect& area);

}  // namespace kv::gumps
