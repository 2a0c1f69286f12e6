#include "data/gump_art.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kv::data {

namespace {
constexpr size_t kBadRow = SIZE_MAX;
// Byte position of row y's first run, or kBadRow when the offset leaves the record.
size_t RowStart(Bytes entry, int y) {
  size_t pos = size_t(LoadLE32(entry.data() + 4 * size_t(y))) * 4;
  return pos < entry.size() ? pos : kBadRow;
}

// Whether the runs from byte `pos` on fill `width` before the record ends.
bool RowFills(Bytes entry, size_t pos, int width, size_t& steps) {
  int filled = 0;
  while (filled < width) {
    if (pos + 4 > entry.size()) return false;
    filled += LoadLE16(entry.data() + pos + 2);
    pos += 4;
    ++steps;
  }
  return true;
}

// The same question for every row at once, in time linear in the record: rows that
// share or overlap their runs (or walk long chains of empty runs) cannot make the
// check quadratic. fill[w] is how much of the width the runs from word w cover.
bool AllRowsFillBySuffix(Bytes entry, GumpSize size) {
  const size_t words = entry.size() / 4;
  std::vector<uint16_t> fill(words + 1, 0);
  for (size_t w = words; w-- > 0;) {
    int covered = LoadLE16(entry.data() + 4 * w + 2) + fill[w + 1];
    fill[w] = uint16_t(std::min(covered, size.width));
  }
  for (int y = 0; y < size.height; ++y) {
    size_t pos = RowStart(entry, y);
    if (pos == kBadRow || fill[pos / 4] < size.width) return false;
  }
  return true;
}

bool AllRowsFill(Bytes entry, GumpSize size) {
  // Rows of an ordinary record each walk their own runs: together no more steps than
  // the record has words.
  const size_t budget = entry.size() / 4 + size_t(size.height);
  size_t steps = 0;
  for (int y = 0; y < size.height; ++y) {
    size_t pos = RowStart(entry, y);
    if (pos == kBadRow || !RowFills(entry, pos, size.width, steps)) return false;
    if (steps > budget) return AllRowsFillBySuffix(entry, size);
  }
  return true;
}

}  // namespace

std::optional<GumpArt> GumpArt::Parse(Bytes entry, int32_t extra) {
  GumpSize size = GumpSizeFromExtra(extra);
  if (size.width <= 0 || size.height <= 0 || entry.size() < 4 * size_t(size.height))
    return std::nullopt;
  if (!AllRowsFill(entry, size)) return std::nullopt;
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
