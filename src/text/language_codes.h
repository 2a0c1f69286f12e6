#pragma once
// "langcode.iff": the languages an install has texts for. FORM "DATA" > FORM "LANG" >
// FORM "WIN3" > CHUNK "CODE"..., each CODE holding a NUL-terminated language code
// ("ENU"), an i32 and two NUL-terminated names.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "text/text_errors.h"

namespace kv::text {

struct LanguageCode {
  std::string code;  // also the name of the language's directory under "language"
  int32_t number = 0;
  std::string name;
  std::string localName;
};

// CODE chunks larger than this are skipped with a warning.
inline constexpr size_t kMaxCodeChunkBytes = 512;

// Entries after this many are skipped with a warning.
inline constexpr size_t kMaxLanguageCodes = 256;

// The entries in file order; nothing after a fatal report. Codes that could not name a
// directory (empty, long, or with characters other than letters, digits, '-', '_')
// are skipped with a warning.
std::optional<std::vector<LanguageCode>> ParseLanguageCodes(Bytes bytes,
                                                            const std::string& fileName,
                                                            TextErrors& errors);

// Case-insensitive, as codes are typed by users into the configuration.
bool SameLanguageCode(std::string_view a, std::string_view b);

}  // namespace kv::text
