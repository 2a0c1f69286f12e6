#pragma once
// UTF-16 texts of the language files as UTF-8 for the rest of the client.
#include <string>
#include <string_view>

namespace kv::text {

// A lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace kv::text
