/*
 * Draws animation frames and their shadows by handing each run to a span routine, clipped to both
 * the given clip and the target's bounds. DrawFrame first maps run pixels through the entry's
 * palette into a local buffer, reversed for mirrored frames. DrawFrameShadow sends the same runs'
 * outline to a shadow span with a zero source row.
 */
#include "render/frame_draw.h"

#include <algorithm>
#include <array>

namespace kv::render {

namespace {

constexpr int kMaxRunPixels = 0xFFF;
// The shadow span reads no source pixels; it is handed this row of zeros.
constexpr std::array<uint16_t, kMaxRunPixels> kNoSource{};

// Hands columns [left, left + count) of a screen row to the span, cut to the clip.
void ClippedSpan(const Span& span, const SpanTarget& target, const Rect& clip, int row, int left,
                 int count, const uint16_t* pixels) {
  // A run at left -3 of 10 pixels with the clip starting at 0 covers columns 0 up to 7, starting
  // from its fourth pixel.
  const int from = std::max(left, clip.left);
  const int to = std::min(left + count, clip.right);
  if (from < to) span(target.At(from, row), pixels + (from - left), to - from);
}

}  // namespace

Span FrameSpan(uint16_t hue, const data::HueTable& hues, PixelFormat format) {
  // The low 14 bits are the hue number; with no number, both flag bits are ignored and the frame
  // is copied.
  const uint16_t number = hue & 0x3FFF;
  if (number == 0) return MakeSpan(SpanKind::Copy, format);
  const bool partial = hue & data::kPartialHueBit;
  if (hue & kHueDarkenBit)
    return MakeSpan(partial ? SpanKind::PartialDarken : SpanKind::Darken, format);
  return MakeSpan(partial ? SpanKind::PartialHue : SpanKind::Hue, format,
                  {hues.Ramp(number), nullptr});
}

void DrawFrame(const data::AnimEntry& entry, const data::AnimFrame& frame, const SpanTarget& target,
               const Rect& clip, data::Point anchor, bool mirrored, const Span& span) {
  const Rect visible = clip.Intersect(target.bounds());
  std::array<uint16_t, kMaxRunPixels> colours;
  const auto& palette = entry.palette();
  data::AnimFrame::RunIterator runs = frame.Runs();
  data::AnimRun run;
  while (runs.Next(run)) {
    const int row = anchor.y + run.dy;
    if (row >= visible.bottom) break;
    if (row < visible.top) continue;
    for (int i = 0; i < run.count; ++i) {
      const uint16_t c = palette[run.pixels[i]];
      // Mirroring writes the run's first pixel last, so the span still reads left to right from
      // RunLeft's start.
      colours[size_t(mirrored ? run.count - 1 - i : i)] = c;
    }
    ClippedSpan(span, target, visible, row, data::RunLeft(run, anchor, mirrored), run.count,
                colours.data());
  }
}

void DrawFrameShadow(const data::AnimFrame& frame, const SpanTarget& target, const Rect& clip,
                     data::Point anchor, bool mirrored, PixelFormat format) {
  const Span shadow = MakeSpan(SpanKind::Shadow, format);
  const Rect visible = clip.Intersect(target.bounds());
  data::AnimFrame::RunIterator runs = frame.Runs();
  data::AnimRun run;
  while (runs.Next(run)) {
    // Only even row offsets are kept and halved, and each moves left by the same amount: offset 10
    // lands 5 rows down and 5 columns left.
    if (run.dy % 2 != 0) continue;
    const int row = anchor.y + run.dy / 2;
    if (row >= visible.bottom) break;
    if (row < visible.top) continue;
    const int left = data::RunLeft(run, anchor, mirrored) - run.dy / 2;
    ClippedSpan(shadow, target, visible, row, left, run.count, kNoSource.data());
  }
}

}  // namespace kv::render
