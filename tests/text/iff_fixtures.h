/*
 * Builds IFF byte images for tests by joining small vectors: tags are four bytes padded with
 * spaces, and element sizes are big-endian. INFO and CODE payloads hold little-endian integers and
 * zero-terminated texts. `Chunk` and `Form` can declare a size different from their contents,
 * which lets tests build broken files. `RecordingErrors` stores each warning and fatal report so
 * that tests can count and inspect them.
 */
#pragma once
// Builders of IFF bytes and a reporter that records, for the language text tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_errors.h"

namespace kv::text::testing {

using ByteVector = std::vector<uint8_t>;

inline void AppendBE32(ByteVector& out, uint32_t v) {
  // Writes the most significant byte first, as IFF sizes are stored.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

inline void AppendTag(ByteVector& out, std::string_view tag) {
  // Tags shorter than four characters are padded with spaces, and longer ones are cut to four.
  for (size_t i = 0; i < 4; ++i) out.push_back(i < tag.size() ? uint8_t(tag[i]) : ' ');
}

inline ByteVector Cat(std::initializer_list<ByteVector> parts) {
  ByteVector out;
  for (const ByteVector& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline ByteVector Le32(int32_t v) {
  const auto u = uint32_t(v);
  // Least significant byte first, so -2 becomes FE FF FF FF.
  return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}

inline ByteVector Str8(std::string_view text) {
  ByteVector out(text.begin(), text.end());
  out.push_back(0);
  return out;
}

// Writes each unit low byte first and ends with two zero bytes.
inline ByteVector Str16(std::u16string_view text) {
  ByteVector out;
  for (char16_t unit : text) {
    out.push_back(uint8_t(unit));
    out.push_back(uint8_t(unit >> 8));
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

// A CHUNK whose declared size is the data's, unless `declaredSize` says otherwise.
inline ByteVector Chunk(std::string_view tag, const ByteVector& data, int64_t declaredSize = -1) {
  ByteVector out;
  AppendTag(out, tag);
  // A non-negative `declaredSize` replaces the real size, which lets tests make chunks that claim
  // more or fewer bytes than they hold.
  AppendBE32(out, uint32_t(declaredSize >= 0 ? declaredSize : int64_t(data.size())));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

inline ByteVector Form(std::string_view type, const ByteVector& contents,
                       int64_t declaredSize = -1) {
  ByteVector out;
  AppendTag(out, "FORM");
  // A form's size includes its four-byte type tag as well as its contents.
  AppendBE32(out, uint32_t(declaredSize >= 0 ? declaredSize : int64_t(contents.size() + 4)));
  AppendTag(out, type);
  out.insert(out.end(), contents.begin(), contents.end());
  return out;
}

inline ByteVector Info(int32_t charSize, int32_t count, std::string_view name = "test") {
  // INFO holds the character size, a zero integer, the name, another zero integer and the string
  // count, in that order.
  return Chunk("INFO", Cat({Le32(charSize), Le32(0), Str8(name), Le32(0), Le32(count)}));
}

// DATA > LANG > the given chunks.
inline ByteVector SectionFile(const ByteVector& chunks) {
  return Form("DATA", Form("LANG", chunks));
}

inline ByteVector Text8(std::initializer_list<std::string_view> strings) {
  ByteVector data;
  // Each string keeps its own terminator, so the strings are numbered in order.
  for (std::string_view s : strings) data = Cat({data, Str8(s)});
  return Chunk("TEXT", data);
}

inline ByteVector CodeEntry(std::string_view code, std::string_view name = "English") {
  // The name is written twice after the code and a zero integer.
  return Chunk("CODE", Cat({Str8(code), Le32(0), Str8(name), Str8(name)}));
}

inline ByteVector CodeFile(const ByteVector& chunks) {
  // Code files add a WIN3 form inside LANG, one level deeper than section files.
  return Form("DATA", Form("LANG", Form("WIN3", chunks)));
}

struct Report {
  std::string text;
  std::string title;
};

// Only records the reports and never stops the run, so a test can keep calling the reader after a
// fatal report.
class RecordingErrors final : public TextErrors {
 public:
  void Warn(std::string_view text, std::string_view title) override {
    warnings.push_back({std::string(text), std::string(title)});
  }
  void Fatal(std::string_view text, std::string_view title) override {
    fatals.push_back({std::string(text), std::string(title)});
  }
  std::vector<Report> warnings;
  std::vector<Report> fatals;
};

}  // namespace kv::text::testing
