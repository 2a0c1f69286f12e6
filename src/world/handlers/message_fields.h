#pragma once
// Reading the fields of a world message. A message is read only when its size agrees
// with the length table (fixed ids) or with its own length field (variable ids): a short
// or lying message is dropped before any field is looked at. Texts arrive 8-bit or as
// big-endian UTF-16 and are kept as UTF-8.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/bytes.h"

namespace kv::world::handlers {

// A big-endian reader at the message's first field (byte 1, or 3 for a variable id),
// or nothing when the message's size is not the size it claims.
std::optional<Reader> OpenFields(Bytes message);

// 8-bit texts are read as Latin-1 and kept as UTF-8.
// A text of a u8 length and that many bytes, up to its first NUL.
std::string ReadShortText(Reader& reader);
// A text of a u16 length and that many bytes, up to its first NUL.
std::string ReadLongText(Reader& reader);
// A text of `width` bytes, up to its first NUL.
std::string ReadFixedText(Reader& reader, size_t width);
// A NUL-terminated text; without its NUL the read fails.
std::string ReadText0(Reader& reader);
// Big-endian UTF-16 units up to a 0 unit (consumed) or `maxUnits`; the read fails when
// the message ends first.
std::u16string ReadUtf16Z(Reader& reader, size_t maxUnits);
// `count` big-endian UTF-16 units.
std::u16string ReadUtf16(Reader& reader, size_t count);
// The bytes left in the message up to the first NUL.
std::string ReadRestText(Reader& reader);

std::string Utf16ToUtf8(std::u16string_view text);
std::string Latin1ToUtf8(std::string_view text);

}  // namespace kv::world::handlers
