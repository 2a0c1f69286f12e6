#pragma once
// Texture maps ("texmaps.mul"): squares of raw pixels for sloped land, 64 or 128 wide
// as the index entry's `extra` says (0 or 1).
#include <cstdint>
#include <optional>

#include "common/bytes.h"

namespace kv::data {

class TextureMap {
 public:
  // Empty for an `extra` other than 0 or 1, or a record too short for its square.
  static std::optional<TextureMap> Parse(Bytes entry, int32_t extra);

  int size() const { return size_; }
  uint16_t Texel(int x, int y) const {
    return LoadLE16(bytes_.data() + 2 * (size_t(y) * size_t(size_) + size_t(x)));
  }
  void ReadRow(int y, uint16_t* out) const;

 private:
  TextureMap(Bytes bytes, int size) : bytes_(bytes), size_(size) {}
  Bytes bytes_;
  int size_;
};

}  // namespace kv::data
