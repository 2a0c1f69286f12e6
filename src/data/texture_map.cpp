/*
 * Checks a texture-map record against its size code and reads its 16-bit little-endian pixels row
 * by row.
 */
#include "data/texture_map.h"

#include "data/art.h"

namespace kv::data {

std::optional<TextureMap> TextureMap::Parse(Bytes entry, int32_t extra) {
  if (extra != 0 && extra != 1) return std::nullopt;
  const int size = extra == 0 ? 64 : 128;
  // Two bytes per pixel give 8,192 bytes for 64 and 32,768 for 128; longer records are cut to that
  // length.
  const size_t bytes = size_t(size) * size_t(size) * 2;
  if (entry.size() < bytes) return std::nullopt;
  return TextureMap(entry.first(bytes), size);
}

void TextureMap::ReadRow(int y, uint16_t* out) const {
  CopyPixelsLE(bytes_.data() + 2 * size_t(y) * size_t(size_), out, size_t(size_));
}

}  // namespace kv::data
