/*
 * Reads ASCII fonts from a whole file or from a per-font patch, and measures and wraps text in one
 * font. Each Parse call reports the bytes its glyphs took, which lets Load find the next font's
 * header byte. ApplyPatch later replaces one font in place. Measuring and wrapping get widths
 * through GlyphFor, so codes below 32 count as zero width.
 */
#include "data/font_ascii.h"

#include <algorithm>

#include "platform/files.h"

namespace kv::data {

// Each glyph is three bytes (width, height, descent) followed by width x height little-endian
// 16-bit pixels: a 5 x 7 glyph takes 3 + 70 = 73 bytes.
std::optional<AsciiFont> AsciiFont::Parse(Bytes bytes, size_t* used) {
  Reader r(bytes, Endian::Little);
  AsciiFont font;
  font.glyphs_.resize(kGlyphsPerFont);
  for (Glyph& g : font.glyphs_) {
    g.width = r.U8();
    g.height = r.U8();
    g.descent = r.U8();
    Bytes pixels = r.Span(size_t(g.width) * size_t(g.height) * 2);
    // Testing after the span catches both a cut-short header and cut-short pixels; a single short
    // glyph leaves the whole font empty.
    if (!r.ok()) return std::nullopt;
    g.pixels.resize(size_t(g.width) * size_t(g.height));
    for (size_t i = 0; i < g.pixels.size(); ++i) g.pixels[i] = LoadLE16(pixels.data() + 2 * i);
  }
  if (used) *used = r.position();
  return font;
}

bool AsciiFonts::Load(Bytes file) {
  size_t pos = 0;
  for (size_t i = 0; i < fonts_.size() && pos < file.size(); ++i) {
    uint8_t header = file[pos++];
    // A zero header marks an absent font: it takes only its header byte, and its slot stays empty.
    if (header == 0) continue;
    size_t used = 0;
    fonts_[i] = AsciiFont::Parse(file.subspan(pos), &used);
    // A failed parse gives no byte count, so the next header cannot be found and loading stops
    // with this slot left empty.
    if (!fonts_[i]) break;
    pos += used;
  }
  return HasAnyFont();
}

bool AsciiFonts::LoadFonts(const std::string& path, platform::MessageBoxes& boxes) {
  auto bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    boxes.Show("Missing Font!", "Error", platform::MessageIcon::Error);
    return false;
  }
  return Load(*bytes);
}

void AsciiFonts::ApplyPatch(uint32_t block, Bytes glyphs) {
  if (block >= fonts_.size()) return;
  fonts_[block] = AsciiFont::Parse(glyphs);
}

bool AsciiFonts::HasAnyFont() const {
  return std::any_of(fonts_.begin(), fonts_.end(), [](const auto& f) { return f.has_value(); });
}

bool AsciiFonts::HasGlyph(int font, uint8_t code) const {
  const AsciiFont* f = Font(font);
  const Glyph* g = f ? f->GlyphFor(code) : nullptr;
  return g && g->width > 0;
}

int GlyphAdvance(const AsciiFont& font, uint8_t code) {
  const Glyph* g = font.GlyphFor(code);
  return g ? g->width : 0;
}

TextMetrics MeasureText(const AsciiFont& font, std::string_view text) {
  int width = 0, ascent = 0, descent = 0;
  for (char c : text) {
    const Glyph* g = font.GlyphFor(uint8_t(c));
    if (!g) continue;
    width += g->width;
    ascent = std::max(ascent, g->height - g->descent);
    descent = std::max(descent, g->descent);
  }
  // Example: glyphs of height 10 with descent 2 have ascent 8, which gives height 10 and baseline
  // 7.
  return {width, ascent + descent, ascent - 1};
}

std::vector<std::string> WrapText(const AsciiFont& font, std::string_view text, int maxWidth,
                                  int indent) {
  std::vector<std::string> lines;
  std::string rest(text);
  size_t prefix = 0;  // indent spaces in front of `rest`, not part of the text
  while (!rest.empty()) {
    int sum = 0;
    size_t breakAt = std::string::npos;  // last character of the line
    size_t end = rest.size();            // line length
    for (size_t i = 0; i < rest.size(); ++i) {
      sum += GlyphAdvance(font, uint8_t(rest[i]));
      // Only a space at index 2 or later can break the line, so a line ended at a space keeps at
      // least two characters.
      if (rest[i] == ' ' && i >= 2) breakAt = i - 1;
      if (sum > maxWidth) {
        end = breakAt != std::string::npos ? breakAt + 1 : i;
        break;
      }
    }
    if (end == rest.size()) {
      lines.push_back(rest);
      break;
    }
    // Keeps at least one text character after the indent: with indent 3, a space at index 2 would
    // give end 2, and this raises it to 4. Example without indent: all widths 1, maxWidth 3, "ab
    // cd" overflows at index 3, the space at 2 gives end 2, so "ab" is emitted, the space is
    // dropped and "cd" follows.
    end = std::max(end, prefix + 1);
    lines.push_back(rest.substr(0, end));
    size_t next = end < rest.size() && rest[end] == ' ' ? end + 1 : end;
    rest.erase(0, next);
    prefix = 0;
    if (indent > 0 && !rest.empty()) {
      rest.insert(0, size_t(indent), ' ');
      prefix = size_t(indent);
    }
  }
  return lines;
}

}  // namespace kv::data
