/*
 * Holds the install's language codes, the chosen user language and a cache of sections keyed by
 * name. loadLanguageCodes looks for langcode.iff first under the install's language directory,
 * then in currentDir, and replaces codes_ on success. setUserLanguageCodeString picks an entry
 * regardless of case. loadSection answers from the cache or reads language/<code>/<name>.iff
 * through ReadSection, caching nulls too. Both loading codes and choosing a language clear the
 * cache, which ends the life of earlier section pointers. HelpTextFor maps a gump art id to a
 * string in the first help-text section that covers it.
 */
#include "text/language_manager.h"

#include <utility>

#include "common/log.h"
#include "platform/files.h"
#include "text/language_file.h"
#include "text/language_sections.h"

namespace kv::text {
namespace {

constexpr const char* kCodesTitle = "LanguageManager::loadLanguageCodes";
constexpr const char* kCodeFileName = "langcode.iff";

// Section names come from the client, but a name that could leave the language's
// directory is refused all the same.
bool UsableSectionName(std::string_view name) {
  // A leading dot refuses "." and ".."; separators and NUL are refused so the name stays one path
  // component.
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

}  // namespace

LanguageManager::LanguageManager(std::string installDir, TextErrors& errors, std::string currentDir)
    : installDir_(std::move(installDir)), currentDir_(std::move(currentDir)), errors_(errors) {}

bool LanguageManager::loadLanguageCodes() {
  const std::string candidates[] = {
      platform::JoinPath(platform::JoinPath(installDir_, "language"), kCodeFileName),
      platform::JoinPath(currentDir_, kCodeFileName),
  };
  for (const std::string& path : candidates) {
    // Only the first candidate that is a regular file is read. If it is malformed, the second is
    // not tried.
    if (!platform::RegularFileSize(path)) continue;
    const auto bytes = ReadLanguageFile(path, errors_, kCodesTitle);
    return bytes && loadLanguageCodes(*bytes, path);
  }
  log::Write(log::Category::Data, "no %s in %s/language or %s\n", kCodeFileName,
             installDir_.c_str(), currentDir_.c_str());
  return false;
}

bool LanguageManager::loadLanguageCodes(Bytes bytes, const std::string& fileName) {
  auto codes = ParseLanguageCodes(bytes, fileName, errors_);
  if (!codes) return false;
  codes_ = std::move(*codes);
  // Cached sections may have come from the old first entry's directory.
  sections_.clear();
  return true;
}

bool LanguageManager::setUserLanguageCodeString(std::string_view configured,
                                                std::string_view systemCode) {
  const std::string_view wanted = configured.empty() ? systemCode : configured;
  // Cleared first, so a code not found leaves no choice, and sections fall back to the first
  // entry.
  userCode_.clear();
  sections_.clear();
  for (const LanguageCode& entry : codes_) {
    // The file's spelling is stored: a configured "enu" stores "ENU".
    if (SameLanguageCode(entry.code, wanted)) {
      userCode_ = entry.code;
      return true;
    }
  }
  log::Write(log::Category::Data, "! ul. not setting user language code (%.*s)\n",
             int(wanted.size()), wanted.data());
  return false;
}

std::string_view LanguageManager::sectionLanguageCode() const {
  if (!userCode_.empty()) return userCode_;
  if (!codes_.empty()) return codes_.front().code;
  return {};
}

const LanguageSection* LanguageManager::loadSection(std::string_view name) {
  if (const auto known = sections_.find(name); known != sections_.end()) {
    return known->second.get();
  }
  auto section = ReadSection(name);
  // Taken before the move; moving the unique_ptr does not move the section, so the pointer stays
  // valid.
  const LanguageSection* result = section.get();
  // Nulls are stored too, so a missing file is not looked for again until the cache is cleared.
  sections_.emplace(std::string(name), std::move(section));
  return result;
}

std::unique_ptr<LanguageSection> LanguageManager::ReadSection(std::string_view name) {
  const std::string_view code = sectionLanguageCode();
  if (code.empty() || !UsableSectionName(name)) {
    log::Write(log::Category::Data, "! getLanguageName() & no section <%.*s> found\n",
               int(name.size()), name.data());
    return nullptr;
  }
  const std::string dir = platform::JoinPath(platform::JoinPath(installDir_, "language"), code);
  const std::string path = platform::JoinPath(dir, std::string(name) + ".iff");
  if (!platform::RegularFileSize(path)) {
    log::Write(log::Category::Data, "no section <%.*s> found for language <%.*s> in file <%s>\n",
               int(name.size()), name.data(), int(code.size()), code.data(), path.c_str());
    return nullptr;
  }
  auto section = std::make_unique<LanguageSection>(errors_);
  // A section that fails to load gives null, which is cached like a missing file.
  if (!section->load(path)) return nullptr;
  return section;
}

std::optional<std::u16string> LanguageManager::HelpTextFor(int gumpArtId) {
  if (gumpArtId < 0) return std::nullopt;
  for (const HelpTextSection& candidate : kHelpTextSections) {
    // The id is made relative to the section's base: with a base of 1000, id 1005 asks for string
    // 5. An index past the section's count moves on to the next candidate.
    if (gumpArtId < candidate.base) continue;
    const LanguageSection* section = loadSection(candidate.name);
    if (!section || gumpArtId - candidate.base >= section->stringCount()) continue;
    // The first section covering the id answers, even with an empty or missing string.
    const auto text = section->getStr(gumpArtId - candidate.base);
    // An empty string answers with nothing rather than trying later sections.
    if (!text || text->empty()) return std::nullopt;
    return std::u16string(*text);
  }
  return std::nullopt;
}

}  // namespace kv::text
