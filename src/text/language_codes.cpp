/*
 * Parses langcode.iff into LanguageCode entries. ParseLanguageCodes enters the DATA, LANG and WIN3
 * forms, walks their children, and hands each CODE chunk to ReadCode. Other elements, oversized
 * chunks, entries past kMaxLanguageCodes and codes unfit for directory names are skipped with
 * warnings. A fatal problem shows up as a cleared ok or a failed Iff call and ends the parse with
 * nothing.
 */
#include "text/language_codes.h"

#include "text/iff.h"

namespace kv::text {
namespace {

constexpr IffTag kData = IffTagOf("DATA");
constexpr IffTag kLang = IffTagOf("LANG");
constexpr IffTag kWin3 = IffTagOf("WIN3");
constexpr IffTag kCode = IffTagOf("CODE");
constexpr const char* kTitle = "LanguageManager::loadLanguageCodes";
constexpr size_t kMaxCodeLength = 16;

// Only letters, digits, '-' and '_' are allowed, so a code joined into a path can hold no
// separator or dot.
bool UsableAsDirectory(std::string_view code) {
  if (code.empty() || code.size() > kMaxCodeLength) return false;
  for (char c : code) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// ASCII-only lowercasing that does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Reads the CODE chunk at the read position; nothing with `ok` cleared after a fatal
// report, nothing with `ok` set when the entry is skipped.
std::optional<LanguageCode> ReadCode(Iff& iff, TextErrors& errors, bool& ok) {
  ok = iff.enterChunk(kCode);
  if (!ok) return std::nullopt;
  if (iff.charsLeft() > kMaxCodeChunkBytes) {
    errors.Warn("Ignoring Unusually large CHUNK CODE.", kTitle);
    iff.skipRest();
    ok = iff.exitChunk(kCode);
    return std::nullopt;
  }
  LanguageCode entry;
  const auto code = iff.readString();
  // Each field is read only if the one before succeeded, so the first shortfall leaves every later
  // field empty.
  const auto number = code ? iff.readInt32() : std::nullopt;
  const auto name = number ? iff.readString() : std::nullopt;
  const auto localName = name ? iff.readString() : std::nullopt;
  if (!localName) {
    // readString reports nothing, so a short chunk is reported here. A failed readInt32 has
    // already reported.
    if (!iff.failed()) errors.Fatal("At end of CHUNK. Not enough data ?", kTitle);
    ok = false;
    return std::nullopt;
  }
  ok = iff.exitChunk(kCode);
  if (!ok) return std::nullopt;
  // Checked after exitChunk so a dropped entry still leaves the cursor at the next element.
  if (!UsableAsDirectory(*code)) {
    errors.Warn("Ignoring CHUNK CODE whose code cannot name a directory.", kTitle);
    return std::nullopt;
  }
  return LanguageCode{*code, *number, *name, *localName};
}

}  // namespace

std::optional<std::vector<LanguageCode>> ParseLanguageCodes(Bytes bytes,
                                                            const std::string& fileName,
                                                            TextErrors& errors) {
  Iff iff(bytes, fileName, errors);
  if (!iff.enterForm(kData) || !iff.enterForm(kLang) || !iff.enterForm(kWin3)) return std::nullopt;
  std::vector<LanguageCode> codes;
  // The loop ends when the WIN3 form's contents are used up.
  while (iff.charsLeft() > 0) {
    const IffPeek next = iff.peek();
    if (next.kind != IffKind::Chunk || next.tag != kCode) {
      errors.Warn("Ignoring Unexpected FORM or CHUNK.", kTitle);
      if (!iff.skipElement()) return std::nullopt;
      continue;
    }
    if (codes.size() == kMaxLanguageCodes) {
      errors.Warn("Ignoring CHUNK CODE beyond the first " + std::to_string(kMaxLanguageCodes) + ".",
                  kTitle);
      // Drops the rest of WIN3 so the following exitForm calls succeed.
      iff.skipRest();
      break;
    }
    bool ok = false;
    auto entry = ReadCode(iff, errors, ok);
    if (!ok) return std::nullopt;
    if (entry) codes.push_back(std::move(*entry));
  }
  if (!iff.exitForm(kWin3) || !iff.exitForm(kLang) || !iff.exitForm(kData)) return std::nullopt;
  return codes;
}

// Example: "enu" and "ENU" are the same code.
bool SameLanguageCode(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace kv::text
