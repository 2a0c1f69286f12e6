/*
 * Parses one section of language texts from IFF-style bytes into strings and per-string attribute
 * tables, and answers lookups by string number or by frame. Each load clears all state, then walks
 * FORM DATA > FORM LANG. ReadInfo must run first, because it sets the character size and string
 * count that ReadText and ReadInts size their reads by. ReadBody then handles the chunks by tag,
 * in any order. Any failure clears the section again, so callers see either a whole section or an
 * empty one, with Fail turning a fatal report into a false return.
 */
#include "text/language_section.h"

#include <algorithm>

#include "text/iff.h"
#include "text/language_file.h"

namespace kv::text {
namespace {

// The tags of the two nested forms and of the chunks ReadInfo and ReadBody recognise; any other
// chunk is warned about and skipped.
constexpr IffTag kData = IffTagOf("DATA");
constexpr IffTag kLang = IffTagOf("LANG");
constexpr IffTag kInfo = IffTagOf("INFO");
constexpr IffTag kText = IffTagOf("TEXT");
constexpr IffTag kFont = IffTagOf("FONT");
constexpr IffTag kColr = IffTagOf("COLR");
constexpr IffTag kPosn = IffTagOf("POSN");
constexpr IffTag kTime = IffTagOf("TIME");

constexpr const char* kLoadTitle = "LanguageSection::load";
constexpr const char* kGetStrTitle = "LanguageSection::getStr";
constexpr const char* kNotEnoughData = "NOT ENOUGH DATA! Check string count.";

// Maps each byte to the UTF-16 code unit of the same value; the uint8_t cast keeps bytes
// 0x80..0xFF from sign-extending, so 0xE9 becomes U+00E9 rather than 0xFFE9.
std::u16string WidenLatin1(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  for (char c : text) wide += char16_t(uint8_t(c));
  return wide;
}

}  // namespace

bool LanguageSection::load(const std::string& fileName) {
  // Cleared before reading, so a file that cannot be read leaves an empty section rather than the
  // previous one.
  Clear();
  const auto bytes = ReadLanguageFile(fileName, *errors_, kLoadTitle);
  return bytes && load(*bytes, fileName);
}

bool LanguageSection::load(Bytes bytes, const std::string& fileName) {
  Clear();
  Iff iff(bytes, fileName, *errors_);
  // The && chain fixes the order: both forms are entered, INFO is read before the body, then both
  // forms are exited; the first false skips the rest.
  const bool ok = iff.enterForm(kData) && iff.enterForm(kLang) && ReadInfo(iff) && ReadBody(iff) &&
                  iff.exitForm(kLang) && iff.exitForm(kData);
  if (!ok) Clear();
  return ok;
}

void LanguageSection::Clear() {
  charSize_ = 0;
  stringCount_ = 0;
  name_.clear();
  strings_.clear();
  fonts_.clear();
  colours_.clear();
  positions_.clear();
  times_.clear();
  hasTimes_ = false;
}

bool LanguageSection::Fail(std::string_view text) {
  errors_->Fatal(text, kLoadTitle);
  return false;
}

bool LanguageSection::ReadInfo(Iff& iff) {
  if (!iff.enterChunk(kInfo)) return false;
  const auto charSize = iff.readInt32();
  const auto unknown = iff.readInt32();
  // These two unnamed values only have to be present; their contents are not kept.
  if (!unknown) return false;
  const auto name = iff.readString();
  if (!name) return Fail("At end of CHUNK. Not enough data ?");
  const auto unknown2 = iff.readInt32();
  const auto count = iff.readInt32();
  if (!unknown2 || !count) return false;
  // INFO must end exactly after the count; trailing bytes are fatal rather than skipped.
  if (iff.charsLeft() > 0) return Fail("Extra data in CHUNK INFO.");
  if (!iff.exitChunk(kInfo)) return false;
  if (*charSize != 1 && *charSize != 2) return Fail("Illegal character size.");
  if (*count <= 0) return Fail("stringCount <= 0.");
  // Each string takes at least its terminator: a count the file cannot hold is refused
  // before anything is sized by it.
  if (size_t(*count) > iff.charsLeft() / size_t(*charSize)) return Fail(kNotEnoughData);
  // Members change only after every check has passed.
  charSize_ = *charSize;
  stringCount_ = *count;
  name_ = *name;
  return true;
}

bool LanguageSection::ReadBody(Iff& iff) {
  std::vector<int32_t> values;
  // Reading goes on until the form is used up; a repeated chunk replaces the earlier one, because
  // each branch clears its table before filling it.
  while (iff.charsLeft() > 0) {
    const IffPeek next = iff.peek();
    if (next.kind != IffKind::Chunk) {
      errors_->Warn("Ignoring Unexpected FORM or CHUNK.", kLoadTitle);
      if (!iff.skipElement()) return false;
    } else if (next.tag == kText) {
      if (!ReadText(iff)) return false;
    } else if (next.tag == kFont) {
      if (!ReadInts(iff, 1, fonts_)) return false;
    } else if (next.tag == kColr) {
      // Colours and positions pass through the shared scratch vector before being packed.
      if (!ReadInts(iff, 3, values)) return false;
      colours_.clear();
      for (size_t i = 0; i + 2 < values.size(); i += 3) {
        // Each triple is packed as red, green, blue: 255, 128, 0 give 0x00FF8000.
        colours_.push_back((uint32_t(values[i]) << 16) | (uint32_t(values[i + 1]) << 8) |
                           uint32_t(values[i + 2]));
      }
    } else if (next.tag == kPosn) {
      if (!ReadInts(iff, 2, values)) return false;
      positions_.clear();
      for (size_t i = 0; i + 1 < values.size(); i += 2) {
        positions_.push_back({values[i], values[i + 1]});
      }
    } else if (next.tag == kTime) {
      if (!ReadInts(iff, 2, values)) return false;
      times_.clear();
      for (size_t i = 0; i + 1 < values.size(); i += 2)
        times_.push_back({values[i], values[i + 1]});
      // stringNumberForFrame searches only after a TIME chunk has been read.
      hasTimes_ = true;
    } else {
      errors_->Warn("Ignoring Unexpected FORM or CHUNK.", kLoadTitle);
      if (!iff.skipElement()) return false;
    }
  }
  return true;
}

bool LanguageSection::ReadText(Iff& iff) {
  if (!iff.enterChunk(kText)) return false;
  strings_.clear();
  // Exactly stringCount_ strings are read, which relies on INFO having been read first; a short
  // chunk fails and leaves no partial list.
  for (int i = 0; i < stringCount_; ++i) {
    std::optional<std::u16string> text;
    if (charSize_ == 2) {
      text = iff.readString16();
    } else if (auto narrow = iff.readString()) {
      text = WidenLatin1(*narrow);
    }
    if (!text) {
      strings_.clear();
      return Fail(kNotEnoughData);
    }
    strings_.push_back(std::move(*text));
  }
  // Leftover bytes mean the INFO count is smaller than the number of strings present.
  if (iff.charsLeft() > 0) {
    strings_.clear();
    return Fail("TOO MUCH DATA! Check string count.");
  }
  return iff.exitChunk(kText);
}

bool LanguageSection::ReadInts(Iff& iff, size_t perString, std::vector<int32_t>& out) {
  // The tag comes from the peek, so one routine serves FONT, COLR, POSN and TIME.
  const IffTag tag = iff.peek().tag;
  if (!iff.enterChunk(tag)) return false;
  const size_t wanted = size_t(stringCount_) * perString;
  out.clear();
  // The reservation is capped at the 4-byte values the chunk can still hold, so a large count
  // reserves no more than the data supports; 10 strings of COLR want 30 values.
  out.reserve(std::min(wanted, iff.charsLeft() / 4));
  for (size_t i = 0; i < wanted; ++i) {
    const auto value = iff.readInt32();
    if (!value) return false;
    out.push_back(*value);
  }
  return iff.exitChunk(tag);
}

std::optional<std::u16string_view> LanguageSection::getStr(int n) const {
  if (n < 0 || n >= stringCount_) {
    errors_->Warn("given string number (" + std::to_string(n) + ") out of range (0-" +
                      std::to_string(stringCount_ - 1) + ")\n",
                  kGetStrTitle);
    return std::nullopt;
  }
  // Within the count but past the stored strings: this happens when the file has no TEXT chunk,
  // e.g. a count of 5 with strings_ empty.
  if (size_t(n) >= strings_.size()) {
    errors_->Warn("string number (" + std::to_string(n) + ") is NULL !\n", kGetStrTitle);
    return std::nullopt;
  }
  return std::u16string_view(strings_[size_t(n)]);
}

std::optional<std::u16string_view> LanguageSection::findStr(int n) const {
  if (n < 0 || n >= stringCount_ || size_t(n) >= strings_.size()) return std::nullopt;
  return std::u16string_view(strings_[size_t(n)]);
}

std::optional<int> LanguageSection::stringNumberForFrame(int frame) const {
  if (!hasTimes_) {
    errors_->Warn("no frame timing information", "LanguageSection::getStrForFrame");
    return std::nullopt;
  }
  // Ranges are searched in string order, are inclusive and may overlap, and the lowest index wins:
  // with ranges 0..10 and 5..20, frame 7 gives string 0.
  for (size_t i = 0; i < times_.size(); ++i) {
    if (times_[i].first <= frame && frame <= times_[i].last) return int(i);
  }
  return std::nullopt;
}

std::optional<std::u16string_view> LanguageSection::getStrForFrame(int frame) const {
  const auto n = stringNumberForFrame(frame);
  if (!n) return std::nullopt;
  // getStr checks the found number again, against both the count and the stored strings.
  return getStr(*n);
}

}  // namespace kv::text
