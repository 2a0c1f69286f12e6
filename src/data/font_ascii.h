#pragma once
// ASCII fonts ("fonts.mul"): up to 25 fonts of 224 coloured glyphs for codes 32..255.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "platform/message_box.h"

namespace kv::data {

constexpr int kAsciiFontCount = 25;
constexpr int kGlyphsPerFont = 224;
constexpr int kFirstGlyphCode = 32;

struct Glyph {
  int width = 0;
  int height = 0;
  int descent = 0;
  std::vector<uint16_t> pixels;  // width x height, row by row, 0 = transparent
};

class AsciiFont {
 public:
  // Reads 224 glyphs from the start of `bytes`; `used` gets the bytes they took.
  // Empty when the glyphs do not fit.
  static std::optional<AsciiFont> Parse(Bytes bytes, size_t* used = nullptr);

  // Null for codes below 32.
  const Glyph* GlyphFor(uint8_t code) const {
    return code >= kFirstGlyphCode ? &glyphs_[size_t(code - kFirstGlyphCode)] : nullptr;
  }

 private:
  std::vector<Glyph> glyphs_;
};

struct TextMetrics {
  int width = 0;
  int height = 0;
  int baseline = 0;
  bool operator==(const TextMetrics&) const = default;
};

class AsciiFonts {
 public:
  // Fonts one after another, each behind a header byte (0 = absent). A font cut
  // short ends the file. True when any font was read.
  bool Load(Bytes file);
  // Missing file: "Missing Font!" and false.
  bool LoadFonts(const std::string& path, platform::MessageBoxes& boxes);
  // Patch kind 33: font `block`, its 224 glyphs without the header byte.
  void ApplyPatch(uint32_t block, Bytes glyphs);

  bool HasFont(int font) const { return Font(font) != nullptr; }
  bool HasAnyFont() const;
  // Null for numbers outside 0..24 and absent fonts.
  const AsciiFont* Font(int font) const {
    return font >= 0 && font < kAsciiFontCount && fonts_[size_t(font)] ? &*fonts_[size_t(font)]
                                                                       : nullptr;
  }
  bool HasGlyph(int font, uint8_t code) const;

 private:
  std::array<std::optional<AsciiFont>, kAsciiFontCount> fonts_;
};

// Width is the sum of the glyph widths of codes 32 and above; height is the largest
// ascent (height - descent) plus the largest descent; baseline = ascent - 1.
TextMetrics MeasureText(const AsciiFont& font, std::string_view text);
// Width of one character: 0 below 32.
int GlyphAdvance(const AsciiFont& font, uint8_t code);

// Breaks text into lines no wider than `maxWidth`: at the last space (from index 2),
// else before the character that overflows. A space right after a break is dropped,
// and with `indent` the following lines start with that many spaces. Every line
// takes at least one character of the text, so the result always ends.
std::vector<std::string> WrapText(const AsciiFont& font, std::string_view text, int maxWidth,
                                  int indent);

}  // namespace kv::data
