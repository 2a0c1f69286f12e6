#pragma once
// Text through FreeType from the DejaVu fonts: labels baked into gump art, and the
// glyph bitmaps of the ASCII and Unicode font files.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace kv::artgen {

enum class Typeface {
  Sans,
  SansBold,
  Serif,
  SerifBold,
  SerifItalic,
  Condensed,
  CondensedBold,
  Mono
};

// One glyph as 8-bit coverage, placed relative to the pen on the baseline.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0;  // from the pen to the bitmap's first column
  int top = 0;   // from the baseline up to the bitmap's first row
  int advance = 0;
  std::vector<uint8_t> coverage;  // width x height, 0..255
  uint8_t At(int x, int y) const { return coverage[size_t(y) * size_t(width) + size_t(x)]; }
};

struct FaceMetrics {
  int ascent = 0, descent = 0;  // pixels above and below the baseline
};

class TextRenderer {
 public:
  // Throws std::runtime_error when FreeType or a DejaVu file cannot be loaded.
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False when the face has no glyph for the code point.
  bool Glyph(Typeface face, int pixelSize, char32_t code, GlyphBitmap* out);
  FaceMetrics Metrics(Typeface face, int pixelSize);
  int Measure(Typeface face, int pixelSize, std::string_view text);

  // Draws `text` with its baseline at y, starting at x; coverage blends over what is
  // there. With `outline`, a one-pixel dark ring is drawn first.
  void Draw(Canvas& c, Typeface face, int pixelSize, int x, int baseline, std::string_view text,
            Rgb colour, const Rgb* outline = nullptr);
  // Centred on cx.
  void DrawCentred(Canvas& c, Typeface face, int pixelSize, int cx, int baseline,
                   std::string_view text, Rgb colour, const Rgb* outline = nullptr);

 private:
  bool Render(Typeface face, int pixelSize, char32_t code, GlyphBitmap* out);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kv::artgen
