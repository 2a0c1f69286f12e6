/*
 * Finds one-bit Unicode glyphs in font files and holds the three fonts. Current maps the files
 * from the directory on its first call, unless the fonts were built over the caller's bytes.
 */
#include "data/font_unicode.h"

#include "platform/files.h"

namespace kv::data {

namespace {
constexpr size_t kOffsetTableBytes = 65536 * 4;
constexpr size_t kGlyphHeaderBytes = 4;
}  // namespace

std::optional<UnicodeGlyph> UnicodeFont::Glyph(uint16_t code) const {
  if (file_.size() < kOffsetTableBytes) return std::nullopt;
  size_t offset = LoadLE32(file_.data() + 4 * size_t(code));
  // Comparing offset with the size first keeps the subtractions here and below from wrapping.
  if (offset == 0 || offset > file_.size() || file_.size() - offset < kGlyphHeaderBytes)
    return std::nullopt;
  const uint8_t* p = file_.data() + offset;
  UnicodeGlyph g{int8_t(p[0]), int8_t(p[1]), int8_t(p[2]), int8_t(p[3]), p + kGlyphHeaderBytes};
  if (g.width < 0 || g.height < 0) return std::nullopt;
  // Example: width 9 needs (9 + 7) / 8 = 2 bytes a row, so height 10 needs 20 bytes after the
  // header.
  size_t bits = size_t(g.rowBytes()) * size_t(g.height);
  if (file_.size() - offset - kGlyphHeaderBytes < bits) return std::nullopt;
  return g;
}

// Marks the fonts loaded, so LoadUnicodeFonts never replaces these views with mapped files.
UnicodeFonts::UnicodeFonts(std::array<Bytes, kUnicodeFontCount> files) : loaded_(true) {
  for (size_t i = 0; i < files.size(); ++i) fonts_[i] = UnicodeFont(files[i]);
}

std::string UnicodeFonts::FileName(int font) {
  // Font 0 is "unifont.mul" and font 2 is "unifont2.mul".
  return font == 0 ? "unifont.mul" : "unifont" + std::to_string(font) + ".mul";
}

void UnicodeFonts::LoadUnicodeFonts() {
  if (loaded_) return;
  loaded_ = true;
  for (int i = 0; i < kUnicodeFontCount; ++i) {
    if (files_[size_t(i)].OpenReadOnly(platform::JoinPath(directory_, FileName(i))))
      fonts_[size_t(i)] = UnicodeFont(files_[size_t(i)].bytes());
  }
}

const UnicodeFont& UnicodeFonts::Current() {
  LoadUnicodeFonts();
  return fonts_[size_t(selected_)];
}

void UnicodeFonts::UnicodeSetSpaceWidth(int width, platform::MessageBoxes& boxes) {
  if (width < 1 || width > 20)
    boxes.Show("Unreasonable width of space character.", "UnicodeSetSpaceWidth()",
               platform::MessageIcon::Error);
  spaceWidth_ = width;
}

}  // namespace kv::data
