/*
 * Turns a raw world message into a reader placed at its first field and decodes its texts to
 * UTF-8. OpenFields checks the message's size against its id before any field is read. The Read
 * helpers then pass 8-bit texts through UpToNul and Latin1ToUtf8, and UTF-16 texts are turned with
 * Utf16ToUtf8, all sharing AppendUtf8 to encode each code point.
 */
#include "world/handlers/message_fields.h"

#include "net/message_table.h"

namespace kv::world::handlers {
namespace {

std::string UpToNul(Bytes bytes) {
  size_t length = 0;
  while (length < bytes.size() && bytes[length] != 0) ++length;
  // Each byte is taken as the code point of the same value, so byte 0xE9 becomes the two bytes C3
  // A9.
  return Latin1ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), length));
}

void AppendUtf8(std::string& out, uint32_t code) {
  // Example: code 0x20AC takes the three-byte branch and becomes E2 82 AC.
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }
constexpr uint32_t kReplacementCharacter = 0xFFFD;

}  // namespace

std::optional<Reader> OpenFields(Bytes message) {
  if (message.empty()) return std::nullopt;
  const uint8_t id = message[0];
  Reader reader(message, Endian::Big);
  if (net::IsVariableMessage(id)) {
    if (message.size() < net::kVariableHeaderSize) return std::nullopt;
    // The big-endian length at bytes 1 and 2 counts the whole message, id and length included, and
    // must equal its real size.
    if (LoadBE16(message.data() + 1) != message.size()) return std::nullopt;
    reader.Seek(net::kVariableHeaderSize);
    return reader;
  }
  const auto fixed = net::FixedMessageLength(id);
  // An id with no known length, or any size other than that length, drops the message; fields
  // start at byte 1.
  if (!fixed || *fixed != message.size()) return std::nullopt;
  reader.Seek(1);
  return reader;
}

// The whole declared span is consumed even when a NUL ends the text early, so the next field
// starts after the declared length.
std::string ReadShortText(Reader& reader) { return UpToNul(reader.Span(reader.U8())); }

std::string ReadLongText(Reader& reader) { return UpToNul(reader.Span(reader.U16())); }

std::u16string ReadUtf16Z(Reader& reader, size_t maxUnits) {
  std::u16string text;
  // Reaching maxUnits ends the text without a terminator; a 0 unit is consumed but not kept.
  while (reader.ok() && text.size() < maxUnits) {
    const char16_t unit = reader.U16();
    if (!reader.ok() || unit == 0) break;
    text += unit;
  }
  return text;
}

std::u16string ReadUtf16(Reader& reader, size_t count) {
  std::u16string text;
  // The size is checked first so a short message reserves nothing for `count` units.
  if (count * 2 > reader.remaining()) {
    reader.Skip(count * 2);  // fails the reader
    return text;
  }
  text.reserve(count);
  for (size_t i = 0; i < count; ++i) text += char16_t(reader.U16());
  return text;
}

std::string ReadFixedText(Reader& reader, size_t width) { return UpToNul(reader.Span(width)); }

std::string ReadText0(Reader& reader) { return Latin1ToUtf8(reader.Text0()); }

std::string ReadRestText(Reader& reader) { return UpToNul(reader.Span(reader.remaining())); }

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) AppendUtf8(out, uint8_t(ch));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Example: units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and both units are
      // consumed.
      AppendUtf8(out, 0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      // A lone or misordered surrogate becomes U+FFFD rather than an invalid UTF-8 sequence.
      AppendUtf8(out, kReplacementCharacter);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace kv::world::handlers
