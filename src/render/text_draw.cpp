/*
 * TextPainter draws ASCII text: DrawText checks the font once through FontOrComplain, then
 * DrawGlyph copies each glyph row through a span and the pen moves by the glyph's width, while
 * DrawWrapped stacks DrawText lines produced by data::WrapText. DrawUnicodeText instead plots each
 * set bit of a one-bit glyph, converting the colour first when the target is RGB565.
 */
#include "render/text_draw.h"

#include <algorithm>

namespace kv::render {

const data::AsciiFont* TextPainter::FontOrComplain(int font) const {
  const data::AsciiFont* f = fonts_.Font(font);
  // The box appears on every call that finds no font.
  if (!f) boxes_.Show("Missing Font!", "Error", platform::MessageIcon::Error);
  return f;
}

int TextPainter::DrawGlyph(int font, uint8_t code, int x, int y, uint16_t hue,
                           const SpanTarget& target, const Rect& clip) const {
  const data::AsciiFont* f = fonts_.Font(font);
  const data::Glyph* g = f ? f->GlyphFor(code) : nullptr;
  if (!g || g->width == 0) return 0;
  const Rect visible = clip.Intersect(target.bounds());
  // Glyphs are cut only vertically; one crossing the left or right edge is dropped whole. With
  // visible.right 100, x 95 and width 6, the last column is 100, which is outside, so 0 is
  // returned.
  if (x < visible.left || x + g->width - 1 >= visible.right) return 0;
  const uint16_t* ramp = hue ? hues_.Ramp(hue) : nullptr;
  const Span span =
      MakeSpan(ramp ? SpanKind::HueTransparent : SpanKind::Transparent, format_, {ramp, nullptr});
  // y is the baseline row: with height 12 and descent 3 at y 50, rows 42 to 53 are drawn, the last
  // three below the baseline.
  const int top = y - g->height + g->descent + 1;
  const int first = std::max(0, visible.top - top);
  const int end = std::min(g->height, visible.bottom - top);
  for (int row = first; row < end; ++row)
    span(target.At(x, top + row), g->pixels.data() + size_t(row) * size_t(g->width), g->width);
  return g->width;
}

bool TextPainter::DrawText(const SpanTarget& target, const Rect& clip, int font, int x, int y,
                           uint16_t hue, std::string_view text) const {
  if (!FontOrComplain(font)) return false;
  for (char c : text) {
    const int advance = DrawGlyph(font, uint8_t(c), x, y, hue, target, clip);
    // A character that draws nothing ends the rest of the line.
    if (advance == 0) break;
    x += advance;
  }
  return true;
}

int TextPainter::DrawWrapped(const SpanTarget& target, const Rect& clip, int font, int x, int y,
                             uint16_t hue, int maxWidth, int indent, int lineHeight,
                             std::string_view text) const {
  const data::AsciiFont* f = FontOrComplain(font);
  if (!f) return 0;
  int advance = 0;
  for (const std::string& line : data::WrapText(*f, text, maxWidth, indent)) {
    DrawText(target, clip, font, x, y + advance, hue, line);
    // Any lineHeight of 0 or less falls back to the line's measured height.
    advance += lineHeight > 0 ? lineHeight : data::MeasureText(*f, line).height;
  }
  return advance;
}

void DrawUnicodeText(data::UnicodeFonts& fonts, const SpanTarget& target, int x, int y,
                     uint16_t colour, std::u16string_view text, const Rect& clip,
                     PixelFormat format) {
  const Rect visible = clip.Intersect(target.bounds());
  const bool toScreen565 = format == PixelFormat::RGB565;
  const uint16_t solid = toScreen565 ? data::To565(colour) : colour;
  const uint16_t soft = toScreen565 ? data::To565(HalfBrightness(colour)) : HalfBrightness(colour);
  int pen = x;
  for (char16_t code : text) {
    // A zero code ends the text before the view does.
    if (code == 0) break;
    if (code == u' ') {
      pen += fonts.spaceWidth();
      continue;
    }
    auto glyph = fonts.Glyph(uint16_t(code));
    // Codes without a glyph are skipped without moving the pen.
    if (!glyph) continue;
    for (int row = 0; row < glyph->height; ++row) {
      bool first = true;
      for (int column = 0; column < glyph->width; ++column) {
        if (!glyph->Bit(column, row)) continue;
        const int px = pen + glyph->xOffset + column, py = y + glyph->yOffset + row;
        // With smoothing, the first set bit of each glyph row gets the half-brightness colour.
        if (visible.Contains(px, py)) *target.At(px, py) = fonts.smoothing && first ? soft : solid;
        first = false;
      }
    }
    pen += glyph->xOffset + glyph->width + (fonts.smoothing ? 0 : 1);
  }
}

}  // namespace kv::render
