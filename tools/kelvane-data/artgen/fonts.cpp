// "fonts.mul" (ASCII fonts rendered from DejaVu, coloured, codes 32..255 as Latin-1)
// and "unifont.mul", "unifont1.mul", "unifont2.mul" (one-bit glyphs by code unit).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "byte_sink.h"
#include "tables.h"

namespace kv::artgen {
namespace {

enum class Ink { Grey, Gold };

struct AsciiFontStyle {
  Typeface face;
  int size;
  Ink ink;
  bool outline;
};

// Fonts 0..12; the rest of the 25 slots stay absent. Text meant to be hued is drawn
// in light grey, so a hue's ramp shows its own colour; font 1 is the window font.
constexpr AsciiFontStyle kAsciiFonts[] = {
    {Typeface::SerifBold, 20, Ink::Gold, true},      // 0 titles
    {Typeface::Serif, 12, Ink::Grey, false},         // 1 window text
    {Typeface::SerifBold, 15, Ink::Gold, true},      // 2 headings
    {Typeface::Sans, 12, Ink::Grey, true},           // 3 speech
    {Typeface::SansBold, 10, Ink::Grey, true},       // 4 small labels
    {Typeface::SerifItalic, 15, Ink::Grey, false},   // 5 signatures
    {Typeface::SerifBold, 12, Ink::Grey, false},     // 6 book headings
    {Typeface::Sans, 9, Ink::Grey, true},            // 7 tiny
    {Typeface::CondensedBold, 12, Ink::Gold, true},  // 8 buttons
    {Typeface::Serif, 11, Ink::Grey, false},         // 9 book rows
    {Typeface::Sans, 11, Ink::Grey, false},          // 10 list rows
    {Typeface::Mono, 11, Ink::Grey, false},          // 11 fixed width
    {Typeface::SansBold, 16, Ink::Grey, true},       // 12 shouts
};
constexpr int kFontSlots = 25;

// Gold blends from pale at the top of the letters to deep gold at the baseline; grey runs from 216
// down to 180.
Rgb InkAt(Ink ink, float height) {  // height 0 at the top of the letters, 1 at the baseline
  if (ink == Ink::Gold) return Mix(MakeRgb(255, 236, 150), MakeRgb(214, 150, 40), height);
  return Grey(int(216.0f - 36.0f * height));
}

// One glyph in the font file's layout: width = advance, every glyph as tall as the
// font's line so baselines agree.
void AsciiGlyph(TextRenderer& text, const AsciiFontStyle& style, int code, FaceMetrics m,
                ByteSink& out) {
  GlyphBitmap g;
  // Codes 127..159 and glyphs the renderer lacks are written as width 0, height 0, descent 0 with
  // no pixels.
  bool printable = code == 32 || (code > 32 && code < 127) || code >= 160;
  if (!printable || !text.Glyph(style.face, style.size, char32_t(code), &g)) {
    out.U8(0);
    out.U8(0);
    out.U8(0);
    return;
  }
  int pad = style.outline ? 1 : 0;
  // The advance plus the outline pad, clamped to 1..255 so it fits the width byte.
  int width = std::clamp(g.advance + pad + (code == 32 ? 0 : 0), 1, 255);
  // An outline font grows by one pixel above, below and on the left, leaving room for the dark
  // rim.
  int ascent = m.ascent + pad, descent = m.descent + pad;
  int height = ascent + descent;
  std::vector<float> cover(size_t(width) * size_t(height), 0.0f);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      // The bitmap is placed by its left bearing, with its top measured up from the baseline row
      // at `ascent`.
      int px = pad + g.left + x, py = ascent - g.top + y;
      if (px >= 0 && py >= 0 && px < width && py < height)
        cover[size_t(py) * size_t(width) + size_t(px)] = float(g.At(x, y)) / 255.0f;
    }
  auto at = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height
               ? cover[size_t(y) * size_t(width) + size_t(x)]
               : 0.0f;
  };
  // Each glyph record is width, height and descent bytes followed by width * height 16-bit pixels,
  // where 0 means transparent.
  out.U8(uint8_t(width));
  out.U8(uint8_t(height));
  out.U8(uint8_t(descent));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float c = at(x, y);
      uint16_t pixel = 0;
      // 0 at the top of the letters and 1 at the baseline; rows below the baseline stay at 1.
      float lineHeight = std::clamp(float(y - pad) / float(std::max(1, m.ascent)), 0.0f, 1.0f);
      // Pixels at least half covered take the ink. Outline fonts give other pixels near-black when
      // any pixel in the 3x3 block around them is 0.45 covered. Plain fonts keep faint edges from
      // 0.22, scaled to between 0.57 and 0.85 of the ink.
      if (c >= 0.5f) {
        pixel = To555(InkAt(style.ink, lineHeight));
      } else if (style.outline) {
        float near = 0.0f;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) near = std::max(near, at(x + dx, y + dy));
        if (near >= 0.45f) pixel = To555(MakeRgb(10, 8, 6));
      } else if (c >= 0.22f) {
        pixel = To555(Scale(InkAt(style.ink, lineHeight), 0.35f + c));
      }
      out.U16(pixel);
    }
}

std::vector<uint8_t> AsciiFontFile(TextRenderer& text) {
  ByteSink out;
  // Each of the 25 slots is a flag byte: 1 followed by 224 glyph records for codes 32..255, or 0
  // alone for an empty slot.
  for (int f = 0; f < kFontSlots; ++f) {
    if (f >= int(std::size(kAsciiFonts))) {
      out.U8(0);  // absent
      continue;
    }
    const AsciiFontStyle& style = kAsciiFonts[f];
    FaceMetrics m = text.Metrics(style.face, style.size);
    out.U8(1);
    for (int code = 32; code < 256; ++code) AsciiGlyph(text, style, code, m, out);
  }
  return out.Take();
}

struct UnicodeFontStyle {
  Typeface face;
  int size;
};
constexpr UnicodeFontStyle kUnicodeFonts[3] = {
    {Typeface::Sans, 13}, {Typeface::SansBold, 13}, {Typeface::Serif, 15}};

bool UnicodeCovered(uint32_t c) {
  return (c >= 0x21 && c < 0x250) || (c >= 0x370 && c < 0x500) || (c >= 0x2000 && c < 0x2070) ||
         (c >= 0x20A0 && c < 0x20D0) || (c >= 0x2190 && c < 0x2200);
}

std::vector<uint8_t> UnicodeFontFile(TextRenderer& text, const UnicodeFontStyle& style) {
  // A table of 65536 32-bit offsets, left at zero for missing glyphs, comes first; glyph data is
  // appended after it.
  constexpr size_t kTable = 65536 * 4;
  ByteSink out;
  out.Bytes().resize(kTable, 0);
  FaceMetrics m = text.Metrics(style.face, style.size);
  GlyphBitmap g;
  for (uint32_t code = 0; code < 65536; ++code) {
    if (!UnicodeCovered(code) || !text.Glyph(style.face, style.size, char32_t(code), &g)) continue;
    // Both offsets are stored as signed bytes; yOffset is the distance from the line top down to
    // the glyph's top.
    int xOffset = std::clamp(g.left, -127, 127), yOffset = std::clamp(m.ascent - g.top, -127, 127);
    // The width is at least enough to reach the advance, so spacing follows the font; it is
    // clamped to 1..127.
    int width = std::clamp(std::max(g.width, g.advance - xOffset - 1), 1, 127);
    int height = std::clamp(g.height, 0, 127);
    // Entry code * 4 of the table now points at this glyph's four-byte header.
    out.PatchU32(code * 4, uint32_t(out.Size()));
    out.I8(int8_t(xOffset));
    out.I8(int8_t(yOffset));
    out.I8(int8_t(width));
    out.I8(int8_t(height));
    // Rows are padded to whole bytes with the leftmost pixel in the high bit; a pixel is set at
    // coverage 112 of 255 or more. Example: width 10 gives 2 bytes per row.
    int rowBytes = (width + 7) / 8;
    for (int y = 0; y < height; ++y)
      for (int b = 0; b < rowBytes; ++b) {
        uint8_t bits = 0;
        for (int i = 0; i < 8; ++i) {
          int x = b * 8 + i;
          if (x < g.width && g.At(x, y) >= 112) bits |= uint8_t(0x80 >> i);
        }
        out.U8(bits);
      }
  }
  return out.Take();
}

}  // namespace

void WriteFonts(ArtSet& set, const std::string& outDir) {
  WriteOutputFile(outDir, "fonts.mul", AsciiFontFile(set.text()));
  const char* names[3] = {"unifont.mul", "unifont1.mul", "unifont2.mul"};
  // The three Unicode files take the styles of kUnicodeFonts in order.
  for (int i = 0; i < 3; ++i)
    WriteOutputFile(outDir, names[i], UnicodeFontFile(set.text(), kUnicodeFonts[i]));
}

}  // namespace kv::artgen
