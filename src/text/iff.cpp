/*
 * Walks an IFF tree held in memory, using a stack of open elements that each record their end
 * offset. pos_ is the read cursor and limit() is the end of the innermost element, so every peek
 * and read is bounded by that element. peek decodes the next header without moving. The enter
 * calls check the header and push; exitForm jumps to the element's end, while exitChunk requires
 * the chunk to have been read fully. The first error goes through Fail, which sets failed_ and
 * reports fatally with the path and the tag at the cursor. After that, the enter, exit and read
 * calls return failure at once.
 */
#include "text/iff.h"

#include <cstdio>
#include <utility>

namespace kv::text {
namespace {

constexpr IffTag kForm = IffTagOf("FORM");
constexpr size_t kHeaderSize = 8;    // tag and size
constexpr size_t kFormTypeSize = 4;  // counted in a FORM's size
constexpr size_t kInitialDepth = 64;

constexpr const char* kEnterFormTitle = "bool Iff::enterForm (IffTag tag)";
constexpr const char* kExitFormTitle = "bool Iff::exitForm (IffTag tag)";
constexpr const char* kEnterChunkTitle = "bool Iff::enterChunk (IffTag tag)";
constexpr const char* kExitChunkTitle = "bool Iff::exitChunk (IffTag tag)";
constexpr const char* kReadInt32Title = "int32_t Iff::readInt32 (bool bigEndian)";

std::string Quoted(IffTag tag) { return "'" + IffTagText(tag) + "'"; }

}  // namespace

// Bytes are taken high byte first, so 0x464F524D gives "FORM" and a byte 0x01 gives "\x01". Quotes
// and backslashes are escaped too, so a quoted tag in a report cannot be misread.
std::string IffTagText(IffTag tag) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = uint8_t(tag >> shift);
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '\'') {
      text += char(c);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      text += escaped;
    }
  }
  return text;
}

Iff::Iff(Bytes bytes, std::string fileName, TextErrors& errors)
    : bytes_(bytes), fileName_(std::move(fileName)), errors_(errors) {
  stack_.reserve(kInitialDepth);
}

// pos_ never passes limit(): each advance is checked against it, and exitForm moves to an end that
// lies inside the parent. So this subtraction cannot wrap.
size_t Iff::charsLeft() const { return limit() - pos_; }

IffPeek Iff::peek() const {
  IffPeek next;
  // Failed, or fewer than the 8 header bytes left: kind None.
  if (failed_ || charsLeft() < kHeaderSize) return next;
  const uint8_t* p = bytes_.data() + pos_;
  const size_t size = LoadBE32(p + 4);
  // Compared against what is left rather than adding size to pos_, so a huge size cannot overflow.
  // Example: 20 bytes left and size 13 gives 13 > 12, so kind None.
  if (size > charsLeft() - kHeaderSize) return next;
  if (LoadBE32(p) == kForm) {
    // The size counts the 4-byte form type, so a smaller size cannot be a FORM.
    if (size < kFormTypeSize) return next;
    next.kind = IffKind::Form;
    next.tag = LoadBE32(p + kHeaderSize);
  } else {
    next.kind = IffKind::Chunk;
    next.tag = LoadBE32(p);
  }
  next.size = size;
  return next;
}

bool Iff::enterForm(IffTag type) {
  if (failed_) return false;
  const IffPeek next = peek();
  if (next.kind != IffKind::Form || (type != 0 && next.tag != type)) {
    std::string text = "Cannot enter FORM " + (type ? Quoted(type) : std::string("of any type"));
    // The size note is added only when a FORM header sits at the cursor but peek rejected it.
    if (charsLeft() >= kHeaderSize && LoadBE32(bytes_.data() + pos_) == kForm &&
        next.kind == IffKind::None) {
      text += ": its size passes the end of the enclosing element";
    }
    return Fail(text, kEnterFormTitle);
  }
  // end is pos_ + 8 + size, while the cursor skips the header and the type. Example: a FORM at 0
  // with size 20 gives end 28 and pos_ 12.
  stack_.push_back({pos_ + kHeaderSize + next.size, next.tag, true});
  pos_ += kHeaderSize + kFormTypeSize;
  return true;
}

bool Iff::exitForm(IffTag type) {
  if (failed_) return false;
  if (stack_.empty()) return Fail("depth <= 0. Cannot exit FORM " + Quoted(type), kExitFormTitle);
  const Element& top = stack_.back();
  if (!top.form || (type != 0 && top.tag != type)) {
    return Fail("Cannot exit FORM " + Quoted(type), kExitFormTitle);
  }
  // Unread contents are skipped by jumping to the end, unlike exitChunk.
  pos_ = top.end;
  stack_.pop_back();
  return true;
}

bool Iff::enterChunk(IffTag tag) {
  if (failed_) return false;
  const IffPeek next = peek();
  if (next.kind != IffKind::Chunk || next.tag != tag) {
    std::string text = "Cannot enter CHUNK " + Quoted(tag);
    if (charsLeft() >= kHeaderSize && next.kind == IffKind::None) {
      text += ": its size passes the end of the enclosing element";
    }
    return Fail(text, kEnterChunkTitle);
  }
  stack_.push_back({pos_ + kHeaderSize + next.size, tag, false});
  pos_ += kHeaderSize;
  return true;
}

bool Iff::exitChunk(IffTag tag) {
  if (failed_) return false;
  if (stack_.empty()) {
    return Fail("depth <= 0. Cannot exit CHUNK " + Quoted(tag), kExitChunkTitle);
  }
  const Element& top = stack_.back();
  if (top.form || top.tag != tag) return Fail("Cannot exit CHUNK " + Quoted(tag), kExitChunkTitle);
  // A chunk must be consumed exactly, by reads or skipRest, before it can be left.
  if (pos_ != top.end) return Fail("extra data in CHUNK", kExitChunkTitle);
  stack_.pop_back();
  return true;
}

std::optional<int32_t> Iff::readInt32(bool bigEndian) {
  if (failed_) return std::nullopt;
  if (charsLeft() < 4) {
    Fail("At end of CHUNK. Not enough data ?", kReadInt32Title);
    return std::nullopt;
  }
  const uint8_t* p = bytes_.data() + pos_;
  pos_ += 4;
  return int32_t(bigEndian ? LoadBE32(p) : LoadLE32(p));
}

std::optional<std::string> Iff::readString() {
  if (failed_) return std::nullopt;
  // The scan stops at limit(). Without a terminator the cursor stays put and nothing is reported.
  for (size_t i = pos_; i < limit(); ++i) {
    if (bytes_[i] == 0) {
      std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), i - pos_);
      pos_ = i + 1;
      return text;
    }
  }
  return std::nullopt;
}

std::optional<std::u16string> Iff::readString16() {
  if (failed_) return std::nullopt;
  std::u16string text;
  // Written as limit() - i >= 2 so a trailing odd byte ends the loop. Because i starts at pos_ <=
  // limit(), this cannot wrap.
  for (size_t i = pos_; limit() - i >= 2; i += 2) {
    const char16_t unit = LoadLE16(bytes_.data() + i);
    if (unit == 0) {
      pos_ = i + 2;
      return text;
    }
    text += unit;
  }
  return std::nullopt;
}

bool Iff::skipString(int charSize) {
  // Any charSize other than 2 is treated as one byte a character.
  if (charSize == 2) return readString16().has_value();
  return readString().has_value();
}

// When failed or malformed, peek gives kind None, so the call falls through to enterChunk, which
// fails.
bool Iff::skipElement() {
  const IffPeek next = peek();
  if (next.kind == IffKind::Form) return enterForm(next.tag) && exitForm(next.tag);
  if (!enterChunk(next.tag)) return false;
  skipRest();
  return exitChunk(next.tag);
}

void Iff::skipRest() { pos_ = limit(); }

// Always false, so callers can write return Fail(...).
bool Iff::Fail(std::string_view text, std::string_view title) {
  failed_ = true;
  std::string report(text);
  report += "\nFile:" + fileName_ + ", Path:" + Path() +
            " Tag at current position = " + TagAtPosition() + ".";
  errors_.Fatal(report, title);
  return false;
}

std::string Iff::Path() const {
  // With DATA, LANG and WIN3 open, the path is "/DATA/LANG/WIN3".
  if (stack_.empty()) return "/";
  std::string path;
  for (const Element& element : stack_) path += "/" + IffTagText(element.tag);
  return path;
}

std::string Iff::TagAtPosition() const {
  // Reads whatever 4 bytes are at the cursor, even in the middle of chunk data.
  if (charsLeft() < 4) return "(none)";
  return Quoted(LoadBE32(bytes_.data() + pos_));
}

}  // namespace kv::text
