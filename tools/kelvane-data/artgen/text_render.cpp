/*
 * Renders text with FreeType from eight DejaVu faces that the constructor opens once, one per
 * Typeface value in the same order as kFiles. Impl keeps the library handle, the faces, the pixel
 * size each face was last set to, and a cache of rendered glyphs keyed by typeface, size and code
 * point. Glyph serves from that cache and calls Render only on a miss. Measure and Draw read the
 * text byte by byte, so each byte is taken as a code point from 0 to 255, and DrawCentred measures
 * the text before drawing it.
 */
#include "text_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace kv::artgen {
namespace {

constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu/";
constexpr std::array<const char*, 8> kFiles = {"DejaVuSans.ttf",
                                               "DejaVuSans-Bold.ttf",
                                               "DejaVuSerif.ttf",
                                               "DejaVuSerif-Bold.ttf",
                                               "DejaVuSerif-Italic.ttf",
                                               "DejaVuSansCondensed.ttf",
                                               "DejaVuSansCondensed-Bold.ttf",
                                               "DejaVuSansMono.ttf"};

}  // namespace

struct TextRenderer::Impl {
  FT_Library library = nullptr;
  std::array<FT_Face, kFiles.size()> faces{};
  std::array<int, kFiles.size()> sizes{};
  // Labels repeat the same glyphs many times; each is rendered once.
  std::map<std::tuple<int, int, char32_t>, std::optional<GlyphBitmap>> glyphs;
  FT_Face Face(Typeface f, int size) {
    FT_Face face = faces[size_t(f)];
    // A face is shared by every size, so it is resized only when the requested size differs from
    // the last one. Sizes start at 0, so the first use always sets the size.
    if (sizes[size_t(f)] != size) {
      FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
      sizes[size_t(f)] = size;
    }
    return face;
  }
};

TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType cannot start");
  for (size_t i = 0; i < kFiles.size(); ++i) {
    std::string path = std::string(kFontDirectory) + kFiles[i];
    // When a constructor throws, the destructor does not run, so the faces opened so far and the
    // library are released here by hand.
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->faces[i]) != 0) {
      for (size_t j = 0; j < i; ++j) FT_Done_Face(impl_->faces[j]);
      FT_Done_FreeType(impl_->library);
      throw std::runtime_error("cannot load " + path + " (package fonts-dejavu-core)");
    }
  }
}

TextRenderer::~TextRenderer() {
  for (FT_Face f : impl_->faces) FT_Done_Face(f);
  FT_Done_FreeType(impl_->library);
}

bool TextRenderer::Glyph(Typeface face, int pixelSize, char32_t code, GlyphBitmap* out) {
  auto key = std::make_tuple(int(face), pixelSize, code);
  if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) {
    if (!it->second) return false;
    *out = *it->second;
    return true;
  }
  bool ok = Render(face, pixelSize, code, out);
  // Failures are cached as nullopt, so a code point with no glyph is not looked up and loaded
  // again.
  impl_->glyphs.emplace(key, ok ? std::optional<GlyphBitmap>(*out) : std::nullopt);
  return ok;
}

bool TextRenderer::Render(Typeface face, int pixelSize, char32_t code, GlyphBitmap* out) {
  FT_Face f = impl_->Face(face, pixelSize);
  FT_UInt index = FT_Get_Char_Index(f, FT_ULong(code));
  // Index 0 means the face has no glyph for the code point. Code point 0 itself may still render
  // the face's glyph 0.
  if (index == 0 && code != 0) return false;
  // The light auto-hinter keeps small text crisp without running font bytecode.
  if (FT_Load_Glyph(f, index, FT_LOAD_TARGET_LIGHT) != 0) return false;
  if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bm = f->glyph->bitmap;
  out->width = int(bm.width);
  out->height = int(bm.rows);
  out->left = f->glyph->bitmap_left;
  out->top = f->glyph->bitmap_top;
  // The advance is in 26.6 fixed point, and adding 32 rounds it to the nearest pixel. For example,
  // 600 gives (600 + 32) >> 6 = 9.
  out->advance = int((f->glyph->advance.x + 32) >> 6);
  // The copy goes row by row through bm.pitch because FreeType rows can be wider than the bitmap,
  // which leaves coverage tightly packed.
  out->coverage.assign(size_t(out->width) * size_t(out->height), 0);
  for (int y = 0; y < out->height; ++y)
    for (int x = 0; x < out->width; ++x)
      out->coverage[size_t(y) * size_t(out->width) + size_t(x)] = bm.buffer[y * bm.pitch + x];
  return true;
}

FaceMetrics TextRenderer::Metrics(Typeface face, int pixelSize) {
  FT_Face f = impl_->Face(face, pixelSize);
  // Metrics are in 26.6 fixed point and are rounded up. The descender is negative, so it is
  // negated: for example, -250 gives (250 + 63) >> 6 = 4.
  return {int((f->size->metrics.ascender + 63) >> 6), int((-f->size->metrics.descender + 63) >> 6)};
}

int TextRenderer::Measure(Typeface face, int pixelSize, std::string_view text) {
  int width = 0;
  GlyphBitmap g;
  // Characters with no glyph add no width, the same as Draw skips them.
  for (unsigned char ch : text)
    if (Glyph(face, pixelSize, char32_t(ch), &g)) width += g.advance;
  return width;
}

void TextRenderer::Draw(Canvas& c, Typeface face, int pixelSize, int x, int baseline,
                        std::string_view text, Rgb colour, const Rgb* outline) {
  GlyphBitmap g;
  int pen = x;
  for (unsigned char ch : text) {
    if (!Glyph(face, pixelSize, char32_t(ch), &g)) continue;
    int left = pen + g.left, top = baseline - g.top;
    if (outline) {
      // The ring covers one pixel beyond the bitmap on each side. A pixel gets the full outline
      // colour when any cell in its 3 x 3 neighbourhood has coverage above 96. The ring is painted
      // before the glyph so that the glyph blends on top of it.
      for (int y = -1; y <= g.height; ++y)
        for (int gx = -1; gx <= g.width; ++gx) {
          int best = 0;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              int sx = gx + dx, sy = y + dy;
              if (sx >= 0 && sy >= 0 && sx < g.width && sy < g.height)
                best = std::max(best, int(g.At(sx, sy)));
            }
          if (best > 96) c.Over(left + gx, top + y, *outline, 1.0f);
        }
    }
    for (int y = 0; y < g.height; ++y)
      for (int gx = 0; gx < g.width; ++gx)
        c.Over(left + gx, top + y, colour, float(g.At(gx, y)) / 255.0f);
    pen += g.advance;
  }
}

void TextRenderer::DrawCentred(Canvas& c, Typeface face, int pixelSize, int cx, int baseline,
                               std::string_view text, Rgb colour, const Rgb* outline) {
  // Halving uses integer division: text 51 pixels wide centred on 200 starts at x 175.
  Draw(c, face, pixelSize, cx - Measure(face, pixelSize, text) / 2, baseline, text, colour,
       outline);
}

}  // namespace kv::artgen
