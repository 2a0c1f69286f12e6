// ASCII font files with measuring and wrapping, and Unicode glyphs whose offsets and
// bits come from the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/font_ascii.h"
#include "data/font_unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kv::Bytes input(data, size);
  kv::data::AsciiFonts fonts;
  fonts.Load(input);
  for (int n = 0; n < kv::data::kAsciiFontCount; ++n) {
    if (const kv::data::AsciiFont* font = fonts.Font(n)) {
      kv::data::MeasureText(*font, "Kelvane \x7F\xFF text");
      kv::data::WrapText(*font, "a few words to wrap here", 1 + int(size % 40), int(size % 5));
    }
  }
  // Unicode: code unit i < 16 has its glyph at input byte data[i] (0 = none). The
  // table is made once; every input rewrites all 16 entries it uses and its own tail.
  constexpr uint32_t kTableBytes = 65536 * 4;
  static std::vector<uint8_t> file(kTableBytes, 0);
  file.resize(kTableBytes);
  for (size_t i = 0; i < 16; ++i)
    kv::StoreLE32(file.data() + 4 * i, i < size && data[i] ? kTableBytes + data[i] : 0);
  file.insert(file.end(), data, data + size);
  kv::data::UnicodeFont unicode(file);
  for (uint16_t code = 0; code < 16; ++code) {
    if (auto glyph = unicode.Glyph(code))
      for (int row = 0; row < glyph->height; ++row)
        for (int column = 0; column < glyph->width; ++column) glyph->Bit(column, row);
  }
  return 0;
}
