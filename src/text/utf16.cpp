/*
 * Converts between UTF-16, UTF-8 and Latin-1 one code unit or byte at a time, appending to an
 * output string reserved to the input's length. Utf8FromUtf16 joins surrogate pairs into code
 * points and passes each one to AppendUtf8. Utf16FromUtf8 decodes a lead byte and its continuation
 * bytes, then splits code points above U+FFFF back into pairs.
 */
#include "text/utf16.h"

#include <cstdint>

namespace kv::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Joins the pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::string Latin1FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t unit : text) out += unit <= 0xFF ? char(unit) : '?';
  return out;
}

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = uint8_t(text[i]);
    // Continuation bytes and leads 0xF8..0xFF give -1.
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    // A sequence running past the end, such as a lone C3 as the last byte, skips only its lead.
    // With extra 0 this test never fails.
    if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
      ++i;
      continue;
    }
    // Keeps the lead's payload bits (0x1F, 0x0F or 0x07). For example, C3 A9 gives (0x03 << 6) |
    // 0x29 = U+00E9.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    bool broken = false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = uint8_t(text[i + size_t(k)]);
      broken |= (next & 0xC0) != 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    if (broken) {
      // Only the lead is dropped, so the offending byte is read again as a possible lead.
      ++i;
      continue;
    }
    i += size_t(extra) + 1;
    if (code >= 0x10000 && code <= 0x10FFFF) {
      code -= 0x10000;
      out += char16_t(0xD800 + (code >> 10));
      out += char16_t(0xDC00 + (code & 0x3FF));
    } else if (code < 0xD800 || (code > 0xDFFF && code < 0x10000)) {
      out += char16_t(code);
    }
  }
  return out;
}

}  // namespace kv::text
