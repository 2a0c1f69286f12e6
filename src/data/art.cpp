/*
 * Decodes art records. A land tile is 1012 raw pixels laid out in the diamond rows of LandRow.
 * ReadRow finds a row by summing the lengths of earlier rows, and Expand places all rows into a 44
 * × 44 square. StaticArt::Decode reads the width, height and row offset table, then copies every
 * run into runs_ and pixels_, with rowFirstRun_ marking each row's runs. BuildCovers may then lay
 * the pixels out again so each row's runs sit inside one contiguous cover. StaticPixel reads a
 * single pixel from a raw record, checking each read, without decoding.
 */
#include "data/art.h"

#include <algorithm>
#include <cstring>

namespace kv::data {

namespace {
// The first 4 header bytes are skipped, then width and height are read.
constexpr size_t kStaticHeaderBytes = 8;
// Rows may share their runs, so a small record could claim a huge picture; no art
// comes near this size.
constexpr uint64_t kMaxStaticPixels = 2048 * 2048;
}  // namespace

void CopyPixelsLE(const uint8_t* bytes, uint16_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) out[i] = LoadLE16(bytes + 2 * i);
}

std::optional<LandArt> LandArt::Parse(Bytes entry) {
  // The top half holds rows of 2..44 pixels, 506 in all, and the bottom half mirrors it, giving
  // 1012.
  if (entry.size() < kLandArtPixels * 2) return std::nullopt;
  return LandArt(entry.first(kLandArtPixels * 2));
}

void LandArt::ReadRow(int r, uint16_t* out) const {
  size_t start = 0;
  // For example, row 2 starts after 2 + 4 = 6 pixels, at byte 12.
  for (int i = 0; i < r; ++i) start += size_t(LandRow(i).count);
  CopyPixelsLE(bytes_.data() + 2 * start, out, size_t(LandRow(r).count));
}

std::vector<uint16_t> LandArt::Expand() const {
  std::vector<uint16_t> square(kLandArtSize * kLandArtSize, 0);
  const uint8_t* p = bytes_.data();
  for (int r = 0; r < kLandArtSize; ++r) {
    LandArtRow row = LandRow(r);
    CopyPixelsLE(p, square.data() + r * kLandArtSize + row.column, size_t(row.count));
    p += 2 * row.count;
  }
  return square;
}

std::optional<StaticArt> StaticArt::Decode(Bytes entry) {
  Reader header(entry, Endian::Little);
  header.Skip(4);
  StaticArt art;
  art.width_ = header.U16();
  art.height_ = header.U16();
  // The row offset table holds one 16-bit offset per row. Offsets count 16-bit words from the end
  // of that table.
  const size_t rowsStart = kStaticHeaderBytes + 2 * size_t(art.height_);
  if (!header.ok() || rowsStart > entry.size()) return std::nullopt;
  if (uint64_t(art.width_) * uint64_t(art.height_) > kMaxStaticPixels) return std::nullopt;

  art.rowFirstRun_.reserve(size_t(art.height_) + 1);
  for (int y = 0; y < art.height_; ++y) {
    art.rowFirstRun_.push_back(uint32_t(art.runs_.size()));
    size_t pos = rowsStart + 2 * size_t(LoadLE16(entry.data() + kStaticHeaderBytes + 2 * y));
    int x = 0;
    for (;;) {
      if (pos + 4 > entry.size()) return std::nullopt;
      int skip = LoadLE16(entry.data() + pos);
      int count = LoadLE16(entry.data() + pos + 2);
      pos += 4;
      // A count of 0 ends the row, and its skip is ignored.
      if (count == 0) break;
      x += skip;
      // Keeps each run inside the tile's width and its pixels inside the record.
      if (x + count > art.width_ || pos + 2 * size_t(count) > entry.size()) return std::nullopt;
      art.runs_.push_back({uint16_t(x), uint16_t(count), uint32_t(art.pixels_.size())});
      art.pixels_.resize(art.pixels_.size() + size_t(count));
      CopyPixelsLE(entry.data() + pos, art.pixels_.data() + art.pixels_.size() - count,
                   size_t(count));
      pos += 2 * size_t(count);
      x += count;
    }
  }
  // A closing sentinel lets Row(height - 1) take its length like any other row.
  art.rowFirstRun_.push_back(uint32_t(art.runs_.size()));
  art.BuildCovers();
  return art;
}

// Lays the pixels out row by row over each row's cover; the runs point into it.
void StaticArt::BuildCovers() {
  // Any 0 inside the runs would be mistaken for a gap in a cover, so such art gets none.
  if (width_ < kCoverMin) return;
  for (uint16_t p : pixels_)
    if (p == 0) return;
  std::vector<uint16_t> laid;
  covers_.assign(size_t(height_), StaticArtCover{});
  for (int y = 0; y < height_; ++y) {
    const std::span<StaticArtRun> runs(runs_.data() + rowFirstRun_[size_t(y)],
                                       rowFirstRun_[size_t(y) + 1] - rowFirstRun_[size_t(y)]);
    if (runs.empty()) continue;
    int left = runs.front().x;
    // For example, a single run at x 3 with 2 pixels gives right = max(5, 11) = 11.
    int right = std::max<int>(runs.back().x + runs.back().count, left + kCoverMin);
    // A cover widened past the tile slides left. With width 10, left 3 and right 11, it becomes
    // 2..10.
    if (right > width_) left = (right = width_) - kCoverMin;
    const size_t first = laid.size();
    laid.resize(first + size_t(right - left), 0);
    for (StaticArtRun& run : runs) {
      const size_t at = first + size_t(run.x - left);
      std::copy_n(pixels_.data() + run.first, run.count, laid.data() + at);
      // Runs are repointed into the new array, which replaces pixels_ below.
      run.first = uint32_t(at);
    }
    StaticArtCover& cover = covers_[size_t(y)];
    cover.x = uint16_t(left);
    cover.count = uint16_t(right - left);
    cover.first = uint32_t(first);
    // A row is solid only when one run fills the whole cover.
    cover.solid = runs.size() == 1 && runs.front().x == left && runs.front().count == right - left;
  }
  pixels_ = std::move(laid);
}

uint16_t StaticArt::Pixel(int x, int y) const {
  if (y < 0 || y >= height_ || x < 0 || x >= width_) return 0;
  for (const StaticArtRun& run : Row(y)) {
    // Decode gives each row's runs increasing x, so passing x before reaching a run means a gap.
    if (x < run.x) return 0;
    if (x < run.x + run.count) return pixels_[run.first + uint32_t(x - run.x)];
  }
  return 0;
}

uint16_t StaticPixel(Bytes entry, int x, int y) {
  // Every read is checked against the record's end; one that passes it gives 0.
  const auto read = [entry](size_t pos, uint16_t& value) {
    // Written so pos near the size limit cannot overflow.
    if (pos > entry.size() || entry.size() - pos < 2) return false;
    value = LoadLE16(entry.data() + pos);
    return true;
  };
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t lineStart = 0;
  if (!read(4, width) || !read(6, height)) return 0;
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  if (!read(kStaticHeaderBytes + 2 * size_t(y), lineStart)) return 0;
  size_t pos = kStaticHeaderBytes + 2 * size_t(height) + 2 * size_t(lineStart);
  for (;;) {
    uint16_t skip = 0;
    uint16_t count = 0;
    if (!read(pos, skip) || !read(pos + 2, count) || count == 0) return 0;
    x -= skip;
    // A negative x after the skip means the point falls in a transparent gap.
    if (x < 0) return 0;
    if (x < count) {
      uint16_t pixel = 0;
      return read(pos + 4 + 2 * size_t(x), pixel) ? pixel : 0;
    }
    x -= count;
    pos += 4 + 2 * size_t(count);
  }
}

}  // namespace kv::data
