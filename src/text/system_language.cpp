/*
 * Maps a POSIX locale name to a three-letter language code. The name is cut at '.' or '@', then
 * looked up whole in the table, then by its language part alone. An unmatched, empty, C or POSIX
 * name yields "default".
 */
#include "text/system_language.h"

namespace kv::text {
namespace {

struct LocaleCode {
  std::string_view locale;  // "ll" or "ll_TT"
  std::string_view code;
};

// Country-specific entries come before the language's own, which is its fallback.
constexpr LocaleCode kLocaleCodes[] = {
    {"en_GB", "ENG"}, {"en_AU", "ENA"}, {"en_CA", "ENC"}, {"en_NZ", "ENZ"}, {"en_IE", "ENI"},
    {"en", "ENU"},    {"de_CH", "DES"}, {"de_AT", "DEA"}, {"de", "DEU"},    {"fr_BE", "FRB"},
    {"fr_CA", "FRC"}, {"fr_CH", "FRS"}, {"fr", "FRA"},    {"es_MX", "ESM"}, {"es", "ESP"},
    {"it_CH", "ITS"}, {"it", "ITA"},    {"pt_BR", "PTB"}, {"pt", "PTG"},    {"nl_BE", "NLB"},
    {"nl", "NLD"},    {"sv", "SVE"},    {"da", "DAN"},    {"nb", "NOR"},    {"no", "NOR"},
    {"nn", "NON"},    {"fi", "FIN"},    {"is", "ISL"},    {"ru", "RUS"},    {"pl", "PLK"},
    {"cs", "CSY"},    {"sk", "SKY"},    {"hu", "HUN"},    {"tr", "TRK"},    {"el", "ELL"},
    {"ja", "JPN"},    {"ko", "KOR"},    {"zh_TW", "CHT"}, {"zh_HK", "ZHH"}, {"zh", "CHS"},
    {"ar", "ARA"},    {"he", "HEB"},    {"th", "THA"},    {"uk", "UKR"},    {"ro", "ROM"},
    {"bg", "BGR"},    {"hr", "HRV"},    {"sl", "SLV"},    {"et", "ETI"},    {"lv", "LVI"},
    {"lt", "LTH"},    {"ca", "CAT"},    {"eu", "EUQ"},
};

// "de_DE.UTF-8@euro" -> "de_DE".
std::string_view LanguageAndTerritory(std::string_view locale) {
  const size_t end = locale.find_first_of(".@");
  // Without '.' or '@', the whole name is kept.
  return locale.substr(0, end == std::string_view::npos ? locale.size() : end);
}

std::string_view FindCode(std::string_view key) {
  // The first matching entry wins; an empty view signals that there is none.
  for (const LocaleCode& entry : kLocaleCodes) {
    if (entry.locale == key) return entry.code;
  }
  return {};
}

}  // namespace

std::string LanguageCodeFromLocale(std::string_view locale) {
  const std::string_view key = LanguageAndTerritory(locale);
  if (key.empty() || key == "C" || key == "POSIX") return "default";
  if (const auto code = FindCode(key); !code.empty()) return std::string(code);
  // Falls back to the part before '_': "pt_AO" finds no entry, then "pt" gives "PTG". Without a
  // '_', find returns npos and substr keeps the whole key.
  if (const auto code = FindCode(key.substr(0, key.find('_'))); !code.empty()) {
    return std::string(code);
  }
  return "default";
}

}  // namespace kv::text
