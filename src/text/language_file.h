#pragma once
// Reading a language file whole, as the IFF reader wants it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_errors.h"

namespace kv::text {

// Language files larger than this are refused unread.
inline constexpr size_t kMaxLanguageFileBytes = size_t(16) << 20;

// The contents of the regular file `path`; nothing after a fatal report titled `title`
// when it cannot be opened or read, or is larger than kMaxLanguageFileBytes.
std::optional<std::vector<uint8_t>> ReadLanguageFile(const std::string& path, TextErrors& errors,
                                                     std::string_view title);

}  // namespace kv::text
