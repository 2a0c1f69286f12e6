/*
 * Writes text into a gump's Bitmap and copies one Bitmap into another. Each drawing call first
 * checks that the context has fonts, hues and message boxes. It then builds a fresh TextPainter
 * over the bitmap's own pixels in the 5-5-5 format, while the measuring calls need only the font.
 * FontLineMetrics measures every glyph code from kFirstGlyphCode to 255, and both DrawWrappedInto
 * and WrappedHeight space their lines by that height. BlitInto clips once and then copies only the
 * picture's non-zero pixels.
 */
#include "gumps/bitmap_text.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/pixel_loop.h"
#include "render/text_draw.h"

namespace kv::gumps {
namespace {

bool CanDraw(const GumpContext& context) { return context.fonts && context.hues && context.boxes; }

render::TextPainter PainterFor(const GumpContext& context) {
  return render::TextPainter(*context.fonts, *context.hues, render::PixelFormat::RGB555,
                             *context.boxes);
}

}  // namespace

bool CanWriteText(const GumpContext& context) { return CanDraw(context); }

// The line size comes from measuring one string that holds every glyph code, so no text in this
// font is taller than it. A font that Font does not return gives all-zero metrics.
data::TextMetrics FontLineMetrics(const GumpContext& context, int font) {
  const data::AsciiFont* glyphs = context.fonts ? context.fonts->Font(font) : nullptr;
  if (!glyphs) return {};
  std::string every;
  for (int code = data::kFirstGlyphCode; code < 256; ++code) every.push_back(char(code));
  return data::MeasureText(*glyphs, every);
}

int TextWidth(const GumpContext& context, int font, std::string_view text) {
  const data::AsciiFont* glyphs = context.fonts ? context.fonts->Font(font) : nullptr;
  return glyphs ? data::MeasureText(*glyphs, text).width : 0;
}

void DrawLineInto(const GumpContext& context, Bitmap& bitmap, const Rect& clip, int font, int x,
                  int baseline, uint16_t hue, std::string_view text) {
  if (!CanDraw(context) || bitmap.empty()) return;
  const render::SpanTarget target = bitmap.Target();
  PainterFor(context).DrawText(target, clip, font, x, baseline, hue, text);
}

int DrawWrappedInto(const GumpContext& context, Bitmap& bitmap, const Rect& area, int font,
                    uint16_t hue, std::string_view text) {
  if (!CanDraw(context) || bitmap.empty() || area.empty()) return 0;
  const data::TextMetrics line = FontLineMetrics(context, font);
  const render::SpanTarget target = bitmap.Target();
  // The first baseline is the area's top plus the font's baseline: a top of 10 and a baseline of
  // 12 put it on row 22. Further lines are one full font line lower each and wrap at the area's
  // width.
  return PainterFor(context).DrawWrapped(target, area, font, area.left, area.top + line.baseline,
                                         hue, area.width(), 0, line.height, text);
}

int WrappedHeight(const GumpContext& context, int width, int font, std::string_view text) {
  if (!CanDraw(context) || width <= 0) return 0;
  const data::AsciiFont* glyphs = context.fonts->Font(font);
  if (!glyphs) return 0;
  // Counts the wrapped lines and multiplies by the full font line height, the spacing
  // DrawWrappedInto hands the painter. For example, 3 lines in a 16-high font give 48.
  const int lines = int(data::WrapText(*glyphs, text, width, 0).size());
  return lines * FontLineMetrics(context, font).height;
}

void BlitInto(Bitmap& destination, const Bitmap& picture, int x, int y) {
  // The whole destination is the clip, so only its own bounds limit the copy.
  BlitInto(destination, picture, x, y, {0, 0, destination.width, destination.height});
}

KV_PIXEL_LOOP void BlitInto(Bitmap& destination, const Bitmap& picture, int x, int y,
                            const Rect& clip) {
  // Clipped once, so the rows copy without a bounds check per pixel (windows are redrawn
  // whole whenever a row of them changes).
  const int64_t clipLeft = std::max(clip.left, 0), clipTop = std::max(clip.top, 0);
  const int64_t clipRight = std::min(clip.right, destination.width);
  const int64_t clipBottom = std::min(clip.bottom, destination.height);
  const int64_t left = std::max<int64_t>(0, clipLeft - x);
  const int64_t top = std::max<int64_t>(0, clipTop - y);
  const int64_t right = std::min<int64_t>(picture.width, clipRight - x);
  const int64_t bottom = std::min<int64_t>(picture.height, clipBottom - y);
  // When the picture lies wholly outside the clip, top >= bottom or left >= right, and nothing is
  // copied.
  for (int64_t row = top; row < bottom; ++row) {
    const uint16_t* from = picture.pixels.data() + row * picture.width;
    uint16_t* to = destination.pixels.data() + (y + row) * destination.width;
    for (int64_t column = left; column < right; ++column) {
      // Zero is transparent, so the destination shows through the picture's holes.
      if (from[column] != 0) to[x + column] = from[column];
    }
  }
}

std::string Latin1FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  // Code units below 0x100 keep their value as a Latin-1 byte. Anything else, including each half
  // of a surrogate pair, becomes one '?'.
  for (char16_t c : text) out.push_back(c < 0x100 ? char(c) : '?');
  return out;
}

}  // namespace kv::gumps
