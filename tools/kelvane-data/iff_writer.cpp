/*
 * Builds an IFF byte stream in memory. Each Begin writes a tag plus a four-byte size placeholder
 * and pushes the offset of that placeholder. End pops the innermost offset and stores the number
 * of bytes written after it, so elements close in reverse order of opening. Finish hands over the
 * buffer and refuses while any element is still open.
 */
#include "iff_writer.h"

#include <stdexcept>

#include "common/bytes.h"

namespace kv::demo {

void IffWriter::Tag(std::string_view tag) {
  if (tag.size() != 4) throw std::logic_error("IFF tags have four characters");
  bytes_.insert(bytes_.end(), tag.begin(), tag.end());
}

void IffWriter::BeginForm(std::string_view type) {
  Tag("FORM");
  sizeFields_.push_back(bytes_.size());
  bytes_.resize(bytes_.size() + 4);
  // The FORM type is written after the size field, so its four bytes count toward the FORM's size.
  Tag(type);
}

void IffWriter::BeginChunk(std::string_view tag) {
  Tag(tag);
  sizeFields_.push_back(bytes_.size());
  bytes_.resize(bytes_.size() + 4);
}

void IffWriter::End() {
  if (sizeFields_.empty()) throw std::logic_error("no IFF element is open");
  const size_t field = sizeFields_.back();
  sizeFields_.pop_back();
  // Example: a chunk whose size field is at offset f and that holds one Int32 ends at f + 8, so
  // its stored size is f + 8 - f - 4 = 4.
  StoreBE32(bytes_.data() + field, uint32_t(bytes_.size() - field - 4));
}

void IffWriter::Int32(int32_t value) {
  const size_t at = bytes_.size();
  bytes_.resize(at + 4);
  StoreLE32(bytes_.data() + at, uint32_t(value));
}

void IffWriter::Text8(std::string_view text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  bytes_.push_back(0);
}

void IffWriter::Text16(std::u16string_view text) {
  for (char16_t unit : text) {
    // Low byte first, then high byte.
    bytes_.push_back(uint8_t(unit));
    bytes_.push_back(uint8_t(unit >> 8));
  }
  bytes_.push_back(0);
  bytes_.push_back(0);
}

std::vector<uint8_t> IffWriter::Finish() {
  if (!sizeFields_.empty()) throw std::logic_error("an IFF element is still open");
  return std::move(bytes_);
}

}  // namespace kv::demo
