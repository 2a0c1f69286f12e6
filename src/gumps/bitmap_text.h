#pragma once
// Text written into a gump's own picture in the ASCII fonts. Nothing is drawn while the
// context lacks fonts, hues or message boxes (tools and tests without them).
#include <cstdint>
#include <string>
#include <string_view>

#include "common/rect.h"
#include "data/font_ascii.h"
#include "gumps/bitmap.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

// Whether texts are written at all: the context has fonts, hues and message boxes.
bool CanWriteText(const GumpContext& context);
// The tallest line the font can make (every glyph measured); all zero without the font.
data::TextMetrics FontLineMetrics(const GumpContext& context, int font);
// UTF-16 text in the ASCII fonts' Latin-1; code units beyond it become '?'.
std::string Latin1FromUtf16(std::u16string_view text);
// Width of a text in the font; 0 without the font.
int TextWidth(const GumpContext& context, int font, std::string_view text);

// One line with its baseline on row `baseline`, inside `clip`.
void DrawLineInto(const GumpContext& context, Bitmap& bitmap, const Rect& clip, int font, int x,
                  int baseline, uint16_t hue, std::string_view text);
// Wrapped to the area's width from its top on, every line one font line high; returns
// the height used.
int DrawWrappedInto(const GumpContext& context, Bitmap& bitmap, const Rect& area, int font,
                    uint16_t hue, std::string_view text);
// The height DrawWrappedInto would use for the text in an area that wide, without drawing
// it (0 where it would draw nothing).
int WrappedHeight(const GumpContext& context, int width, int font, std::string_view text);

// Copies a picture into another at (x, y), skipping its transparent pixels.
void BlitInto(Bitmap& destination, const Bitmap& picture, int x, int y);
// The same, drawing only inside `clip` (destination pixels).
void BlitInto(Bitmap& destination, const Bitmap& picture, int x, int y, const Rect& clip);

}  // namespace kv::gumps
