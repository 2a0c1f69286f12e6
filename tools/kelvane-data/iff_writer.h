#pragma once
// Writes IFF files: FORMs and CHUNKs whose big-endian sizes are filled in when each
// element is closed. Values inside chunks are little-endian, as the language files
// want them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::demo {

class IffWriter {
 public:
  void BeginForm(std::string_view type);
  void BeginChunk(std::string_view tag);
  // Closes the innermost open FORM or CHUNK.
  void End();

  void Int32(int32_t value);
  // NUL-terminated texts, 8-bit or little-endian UTF-16.
  void Text8(std::string_view text);
  void Text16(std::u16string_view text);

  // The file; every element must be closed.
  std::vector<uint8_t> Finish();

 private:
  void Tag(std::string_view tag);

  std::vector<uint8_t> bytes_;
  std::vector<size_t> sizeFields_;  // offsets of the open elements' size fields
};

}  // namespace kv::demo
