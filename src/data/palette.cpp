/*
 * Copies the first 768 bytes into 256 colours of three bytes each, in red, green, blue order; any
 * further bytes are ignored.
 */
#include "data/palette.h"

namespace kv::data {

std::optional<Palette> ParsePalette(Bytes file) {
  if (file.size() < 768) return std::nullopt;
  Palette palette;
  for (size_t i = 0; i < palette.size(); ++i)
    palette[i] = {file[3 * i], file[3 * i + 1], file[3 * i + 2]};
  return palette;
}

}  // namespace kv::data
