#pragma once
// UTF-16 texts of the language files as UTF-8 for the rest of the client.
#include <string>
#include <string_view>

namespace kv::text {

// A lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
// The 8-bit code page (Latin-1) of the ASCII fonts and messages; other units become '?'.
std::string Latin1FromUtf16(std::u16string_view text);
// UTF-8 as UTF-16; a broken sequence is skipped byte by byte.
std::u16string Utf16FromUtf8(std::string_view text);

}  // namespace kv::text
