#pragma once
// One section of the language texts ("intro", "gt_5000", "options", ...): a numbered
// list of strings with optional per-string font, colour, position and frame range.
//
// File layout: FORM "DATA" > FORM "LANG" > CHUNK "INFO" (i32 character size 1 or 2, i32,
// NUL-terminated name, i32, i32 string count), then in any order CHUNK "TEXT" (the
// strings, NUL-terminated), "FONT" (i32 a string), "COLR" (3 x i32 a string), "POSN"
// (2 x i32 a string) and "TIME" (2 x i32 a string). Integers are little-endian.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "text/text_errors.h"

namespace kv::text {

class Iff;

struct TextPosition {
  int32_t x = 0;
  int32_t y = 0;
};

// The frames during which a string shows, both included.
struct FrameRange {
  int32_t first = 0;
  int32_t last = 0;
};

class LanguageSection {
 public:
  // `errors` receives the reports of loading and lookups and must outlive the section.
  explicit LanguageSection(TextErrors& errors) : errors_(&errors) {}

  // Reads the section file `fileName`; false after a fatal report (a file that is
  // missing, unreadable, too large or malformed).
  bool load(const std::string& fileName);
  // Parses the contents of a section file; `fileName` names it in reports.
  bool load(Bytes bytes, const std::string& fileName);

  int stringCount() const { return stringCount_; }
  int charSize() const { return charSize_; }
  const std::string& name() const { return name_; }

  // String `n`, widened to UTF-16 when the file holds 8-bit text (read as Latin-1).
  // Nothing, with a warning, outside 0..stringCount()-1 or for a string the file lacks.
  std::optional<std::u16string_view> getStr(int n) const;
  // The same without a warning: for texts that may be missing as a matter of course.
  std::optional<std::u16string_view> findStr(int n) const;
  // The string shown during `frame` (the first whose frame range holds it).
  std::optional<std::u16string_view> getStrForFrame(int frame) const;
  std::optional<int> stringNumberForFrame(int frame) const;

  // Per-string attributes; nothing when the file has no such chunk or `n` is outside.
  std::optional<int32_t> font(int n) const { return Pick(fonts_, n); }
  // (red << 16) | (green << 8) | blue.
  std::optional<uint32_t> colour(int n) const { return Pick(colours_, n); }
  std::optional<TextPosition> position(int n) const { return Pick(positions_, n); }
  std::optional<FrameRange> time(int n) const { return Pick(times_, n); }

 private:
  template <typename T>
  std::optional<T> Pick(const std::vector<T>& values, int n) const {
    if (n < 0 || size_t(n) >= values.size()) return std::nullopt;
    return values[size_t(n)];
  }

  void Clear();
  bool Fail(std::string_view text);
  bool ReadInfo(Iff& iff);
  bool ReadBody(Iff& iff);
  bool ReadText(Iff& iff);
  // Reads `perString` i32 values for each string into `out`.
  bool ReadInts(Iff& iff, size_t perString, std::vector<int32_t>& out);

  TextErrors* errors_;
  int charSize_ = 0;
  int stringCount_ = 0;
  std::string name_;
  std::vector<std::u16string> strings_;
  std::vector<int32_t> fonts_;
  std::vector<uint32_t> colours_;
  std::vector<TextPosition> positions_;
  std::vector<FrameRange> times_;
  bool hasTimes_ = false;
};

}  // namespace kv::text
