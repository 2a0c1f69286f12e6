#pragma once
// The system's language as a three-letter language code ("ENU", "DEU"), derived from a
// POSIX locale name such as LC_MESSAGES gives it ("en_US.UTF-8", "de_DE@euro").
#include <string>
#include <string_view>

namespace kv::text {

// "default" when the locale is empty, "C", "POSIX" or of a language the table lacks.
std::string LanguageCodeFromLocale(std::string_view locale);

}  // namespace kv::text
