#pragma once
// Text: ASCII glyphs through span routines (hued or transparent copies), lines, wrapped
// paragraphs, and one-bit Unicode glyphs plotted in one colour.
#include <cstdint>
#include <string_view>

#include "common/rect.h"
#include "data/font_ascii.h"
#include "data/font_unicode.h"
#include "data/hues.h"
#include "platform/message_box.h"
#include "render/span.h"
#include "render/span_target.h"

namespace kv::render {

class TextPainter {
 public:
  TextPainter(const data::AsciiFonts& fonts, const data::HueTable& hues, PixelFormat format,
              platform::MessageBoxes& boxes)
      : fonts_(fonts), hues_(hues), format_(format), boxes_(boxes) {}

  // Draws one glyph with its baseline on row y; returns its width, or 0 when nothing
  // was drawn (no font, a code below 32, an empty glyph, or one that does not fit
  // between the clip rectangle's left and right).
  int DrawGlyph(int font, uint8_t code, int x, int y, uint16_t hue, const SpanTarget& target,
                const Rect& clip) const;
  // Draws characters until one draws nothing. Without the font: "Missing Font!" and false.
  bool DrawText(const SpanTarget& target, const Rect& clip, int font, int x, int y, uint16_t hue,
                std::string_view text) const;
  // Draws the wrapped lines from row y on; returns the total advance in y. Each line
  // advances `lineHeight`, or its measured height when `lineHeight` is 0.
  int DrawWrapped(const SpanTarget& target, const Rect& clip, int font, int x, int y, uint16_t hue,
                  int maxWidth, int indent, int lineHeight, std::string_view text) const;

 private:
  const data::AsciiFont* FontOrComplain(int font) const;

  const data::AsciiFonts& fonts_;
  const data::HueTable& hues_;
  PixelFormat format_;
  platform::MessageBoxes& boxes_;
};

// Draws zero-terminated (or view-bounded) UTF-16 text in one 5-5-5 colour with the
// fonts' current selection, space width and smoothing switch.
void DrawUnicodeText(data::UnicodeFonts& fonts, const SpanTarget& target, int x, int y,
                     uint16_t colour, std::u16string_view text, const Rect& clip,
                     PixelFormat format);

}  // namespace kv::render
