#pragma once
// A reader of IFF files held whole in memory: a tree of FORMs ("FORM", u32 big-endian
// size, 4-byte type, contents; the size counts the type) and CHUNKs (4-byte tag, u32
// big-endian size, data). Every read stays inside the innermost open element, and an
// element is entered only when it lies wholly inside its parent.
//
// Errors are reported fatally through TextErrors with the element path and the tag at
// the read position; after one the reader stays failed and every call returns failure,
// so callers check each result and stop.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "text/text_errors.h"

namespace kv::text {

// Four characters packed first-byte-highest: IffTagOf("FORM") == 0x464F524D.
using IffTag = uint32_t;

constexpr IffTag IffTagOf(const char (&text)[5]) {
  return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
         (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

// The four characters of `tag`, with bytes that cannot be shown written as "\xNN".
std::string IffTagText(IffTag tag);

enum class IffKind { None, Form, Chunk };

// What the next element in the innermost open one is; kind None when no well-formed
// element header (one that fits in what is left) follows.
struct IffPeek {
  IffKind kind = IffKind::None;
  IffTag tag = 0;   // the form type for a FORM, the chunk's tag for a CHUNK
  size_t size = 0;  // the bytes after the element's 8-byte header
};

class Iff {
 public:
  // `bytes` must outlive the reader; `fileName` names the file in error reports.
  Iff(Bytes bytes, std::string fileName, TextErrors& errors);

  // Enters the FORM at the read position; `type` 0 accepts any form type.
  bool enterForm(IffTag type);
  // Leaves the innermost element, which must be a FORM of `type` (0: any); its unread
  // contents are skipped.
  bool exitForm(IffTag type);
  bool enterChunk(IffTag tag);
  // Leaves the innermost element, which must be the CHUNK `tag`, read to its end.
  bool exitChunk(IffTag tag);

  // Unread bytes of the innermost open element (of the file when none is open).
  size_t charsLeft() const;
  // Little-endian unless `bigEndian`; fewer than 4 bytes left is a fatal error.
  std::optional<int32_t> readInt32(bool bigEndian = false);
  // A NUL-terminated 8-bit text. Nothing, without a report, when no terminator comes
  // before the end of the element: the caller knows what that means for its data.
  std::optional<std::string> readString();
  // A NUL-terminated little-endian UTF-16 text; nothing, quietly, as readString.
  std::optional<std::u16string> readString16();
  // Steps over a NUL-terminated text of `charSize` (1 or 2) bytes a character.
  bool skipString(int charSize = 1);

  IffPeek peek() const;
  // Enters and leaves the next element without reading it.
  bool skipElement();
  // Gives up the unread bytes of the innermost element, so it can be left quietly.
  void skipRest();

  bool failed() const { return failed_; }
  size_t depth() const { return stack_.size(); }
  const std::string& fileName() const { return fileName_; }

 private:
  struct Element {
    size_t end;  // one past the element's last byte
    IffTag tag;  // form type or chunk tag
    bool form;
  };

  size_t limit() const { return stack_.empty() ? bytes_.size() : stack_.back().end; }
  bool Fail(std::string_view text, std::string_view title);
  std::string Path() const;
  std::string TagAtPosition() const;

  Bytes bytes_;
  std::string fileName_;
  TextErrors& errors_;
  std::vector<Element> stack_;
  size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace kv::text
