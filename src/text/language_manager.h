#pragma once
// The language texts of an install: the language codes of "language/langcode.iff", the
// user's language, and the sections "language/<code>/<section>.iff", loaded on first use
// and kept.
//
//   LanguageManager languages(installDir, errors);
//   languages.loadLanguageCodes();
//   languages.setUserLanguageCodeString(settings.userLanguageCodeString,
//                                       LanguageCodeFromLocale(localeName));
//   if (const LanguageSection* intro = languages.Section(kIntroSection)) ...
//   auto tip = languages.HelpTextFor(0x1388);
//
// A missing section file is no error: the lookup answers "no section". A section file
// that is present but unreadable or malformed is reported fatally.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/language_codes.h"
#include "text/language_section.h"
#include "text/text_errors.h"

namespace kv::text {

class LanguageManager {
 public:
  // `installDir` holds the "language" directory; "langcode.iff" is looked for second in
  // `currentDir`. `errors` must outlive the manager and its sections.
  LanguageManager(std::string installDir, TextErrors& errors, std::string currentDir = ".");

  // Reads "langcode.iff". False when there is none (no report: the install then has no
  // language texts) or after a fatal report for a malformed one.
  bool loadLanguageCodes();
  // The same from a file's contents.
  bool loadLanguageCodes(Bytes bytes, const std::string& fileName);

  // Chooses the user's language: `configured` (UserLanguageCodeString) when not empty,
  // else `systemCode` (see LanguageCodeFromLocale). A code that "langcode.iff" lacks
  // leaves the language unset. True when a language was chosen. Forgets loaded sections.
  bool setUserLanguageCodeString(std::string_view configured, std::string_view systemCode);

  // The chosen language's code; empty when none is chosen.
  const std::string& userLanguageCode() const { return userCode_; }
  // The code whose directory sections come from: the chosen one, else the first entry
  // of "langcode.iff"; empty when there is neither.
  std::string_view sectionLanguageCode() const;
  const std::vector<LanguageCode>& languageCodes() const { return codes_; }

  // The section `name`, read on first use; null when it has no file (or a malformed
  // one, reported fatally). Hits and misses are both remembered. The pointer stays
  // valid until the language changes.
  const LanguageSection* loadSection(std::string_view name);
  const LanguageSection* Section(std::string_view name) { return loadSection(name); }

  // The help text of gump art `gumpArtId` from the gt_* sections: the first section of
  // kHelpTextSections that covers the id answers. Nothing for a negative id, an id no
  // section covers, or an empty string.
  std::optional<std::u16string> HelpTextFor(int gumpArtId);

 private:
  std::unique_ptr<LanguageSection> ReadSection(std::string_view name);

  std::string installDir_;
  std::string currentDir_;
  TextErrors& errors_;
  std::vector<LanguageCode> codes_;
  std::string userCode_;
  std::map<std::string, std::unique_ptr<LanguageSection>, std::less<>> sections_;
};

}  // namespace kv::text
