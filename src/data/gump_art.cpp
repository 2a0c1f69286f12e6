#include "data/gump_art.h"

#include <algorithm>
#include <cstdint>

namespace kv::data {

namespace {
constexpr size_t kBadRow = SIZE_MAX;
// Byte position of row y's first run, or kBadRow when the offset leaves the record.
size_t RowStart(Bytes entry, int y) {
  size_t pos = size_t(LoadLE32(entry.data() + 4 * size_t(y))) * 4;
  return pos < entry.size() ? pos : kBadRow;
}
}  // namespace

std::optional<GumpArt> GumpArt::Parse(Bytes entry, int32_t extra) {
  GumpSize size = GumpSizeFromExtra(extra);
  if (size.width <= 0 || size.height <= 0 || entry.size() < 4 * size_t(size.height)) return std::nullopt;
  for (int y = 0; y < size.height; ++y) {
    size_t pos = RowStart(entry, y);
    if (pos == kBadRow) return std::nullopt;
    int filled = 0;
    while (filled < size.width) {
      if (pos + 4 > entry.size()) return std::nullopt;
      filled += LoadLE16(entry.data() + pos + 2);
      pos += 4;
    }
  }
  return GumpArt(entry, size);
}

void GumpArt::ExpandRow(int y, uint16_t* out) const {
  size_t pos = RowStart(bytes_, y);
  int x = 0;
  while (x < size_.width) {
    uint16_t colour = LoadLE16(bytes_.data() + pos);
    int length = std::min<int>(LoadLE16(bytes_.data() + pos + 2), size_.width - x);
    std::fill_n(out + x, length, colour);
    x += length;
    pos += 4;
  }
}

}  // namespace kv::data
