#pragma once
// Unicode fonts ("unifont.mul", "unifont1.mul", "unifont2.mul"): 65,536 glyph offsets,
// then one-bit glyphs, most significant bit first.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "platform/mapped_file.h"
#include "platform/message_box.h"

namespace kv::data {

constexpr int kUnicodeFontCount = 3;

struct UnicodeGlyph {
  int xOffset = 0, yOffset = 0, width = 0, height = 0;
  const uint8_t* rows = nullptr;  // height rows of (width + 7) / 8 bytes

  int rowBytes() const { return (width + 7) / 8; }
  bool Bit(int column, int row) const {
    return (rows[size_t(row) * size_t(rowBytes()) + size_t(column / 8)] >> (7 - column % 8)) & 1;
  }
};

// A view over a font file's bytes.
class UnicodeFont {
 public:
  UnicodeFont() = default;
  explicit UnicodeFont(Bytes file) : file_(file) {}

  // Empty without a glyph, or when the glyph's header or bits leave the file or its
  // width or height is negative.
  std::optional<UnicodeGlyph> Glyph(uint16_t code) const;

 private:
  Bytes file_;
};

// The three fonts, mapped from a directory on first use, with the selection, the
// space width and the smoothing switch that the text drawing reads.
class UnicodeFonts {
 public:
  explicit UnicodeFonts(std::string directory) : directory_(std::move(directory)) {}
  // Fonts over bytes that stay owned by the caller (tests, tools).
  explicit UnicodeFonts(std::array<Bytes, kUnicodeFontCount> files);

  // Maps the three files once; a missing file leaves its font without glyphs.
  void LoadUnicodeFonts();
  // Out-of-range numbers select font 0.
  void SelectUnicodeFont(int font) { selected_ = font >= 0 && font < kUnicodeFontCount ? font : 0; }
  int selected() const { return selected_; }
  const UnicodeFont& Current();
  std::optional<UnicodeGlyph> Glyph(uint16_t code) { return Current().Glyph(code); }

  // Outside 1..20: "Unreasonable width of space character."; stored either way.
  void UnicodeSetSpaceWidth(int width, platform::MessageBoxes& boxes);
  int spaceWidth() const { return spaceWidth_; }
  bool smoothing = false;

  static std::string FileName(int font);

 private:
  std::string directory_;
  bool loaded_ = false;
  std::array<platform::MappedFile, kUnicodeFontCount> files_;
  std::array<UnicodeFont, kUnicodeFontCount> fonts_;
  int selected_ = 0;
  int spaceWidth_ = 6;
};

}  // namespace kv::data
