#pragma once
// Animation frames through span routines: run pixels go through the entry's palette,
// mirrored frames are drawn right to left, and the hue value picks the rule.
#include <cstdint>

#include "common/rect.h"
#include "data/animation.h"
#include "data/hues.h"
#include "render/span.h"
#include "render/span_target.h"

namespace kv::render {

constexpr uint16_t kHueDarkenBit = 0x4000;

// The rule of a hue value: no hue number copies; a plain number hues every pixel;
// 0x8000 hues grey pixels only; 0x4000 darkens the destination instead (grey pixels
// only when 0x8000 is set as well, the others being copied).
Span FrameSpan(uint16_t hue, const data::HueTable& hues, PixelFormat format);

// Rows below the clip rectangle end the frame (runs come in ascending rows).
void DrawFrame(const data::AnimEntry& entry, const data::AnimFrame& frame, const SpanTarget& target,
               const Rect& clip, data::Point anchor, bool mirrored, const Span& span);
// The flattened shadow: runs of even row offset, squeezed to half height and slanted,
// halve the brightness of what they cover.
void DrawFrameShadow(const data::AnimFrame& frame, const SpanTarget& target, const Rect& clip,
                     data::Point anchor, bool mirrored, PixelFormat format);

}  // namespace kv::render
