#pragma once
// Land and static art from "art.mul": land tiles are 44 x 44 diamonds of raw pixels,
// static tiles are rows of (skip, count, pixels) runs.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/bytes.h"

namespace kv::data {

constexpr int kLandArtSize = 44;
constexpr size_t kLandArtPixels = 1012;
// Static id s is art entry 16384 + s.
constexpr uint32_t kFirstStaticArtEntry = 16384;
constexpr uint32_t kArtEntryCount = 65536;

// Copies `count` little-endian pixels out of a record that may sit at any address.
void CopyPixelsLE(const uint8_t* bytes, uint16_t* out, size_t count);

struct LandArtRow {
  int column;  // first stored pixel
  int count;
};
// Row r of the diamond: 2 (r + 1) pixels from column 21 - r in the top half,
// 2 (44 - r) pixels from column r - 22 in the bottom half.
constexpr LandArtRow LandRow(int r) {
  return r < 22 ? LandArtRow{21 - r, 2 * (r + 1)} : LandArtRow{r - 22, 2 * (44 - r)};
}

class LandArt {
 public:
  // Empty when the entry holds fewer than 1012 pixels.
  static std::optional<LandArt> Parse(Bytes entry);

  // Writes the stored pixels of row r (LandRow(r).count of them).
  void ReadRow(int r, uint16_t* out) const;
  // The full square, 0 outside the diamond.
  std::vector<uint16_t> Expand() const;

 private:
  explicit LandArt(Bytes bytes) : bytes_(bytes) {}
  Bytes bytes_;
};

struct StaticArtRun {
  uint16_t x;      // first column
  uint16_t count;  // pixels
  uint32_t first;  // index of its first pixel in the art's pixel array
};

// A row's pixels from its first run's start to its last run's end, widened to at least
// StaticArt::kCoverMin columns, with 0 in the gaps; solid when it has no gap.
struct StaticArtCover {
  uint16_t x = 0;
  uint16_t count = 0;  // 0 for a row without runs
  uint32_t first : 31 = 0;
  uint32_t solid : 1 = 0;
};

// A static tile decoded once into aligned runs, ready for the span routines. Decoding
// refuses any record whose rows leave its bytes, lack their end marker or run past the
// tile's width, or that claims more than 2048 x 2048 pixels, so drawing never has to
// check again.
class StaticArt {
 public:
  static std::optional<StaticArt> Decode(Bytes entry);

  int width() const { return width_; }
  int height() const { return height_; }
  std::span<const StaticArtRun> Row(int y) const {
    return {runs_.data() + rowFirstRun_[size_t(y)],
            rowFirstRun_[size_t(y) + 1] - rowFirstRun_[size_t(y)]};
  }
  const uint16_t* RunPixels(const StaticArtRun& run) const { return pixels_.data() + run.first; }
  // Each row's cover, laid out in the pixel array with the runs inside it: a plain copy
  // draws a row in one move (masked where it has gaps). Only art at least kCoverMin
  // wide whose runs hold no 0 pixel has covers, as 0 marks a gap.
  static constexpr int kCoverMin = 8;
  bool hasCovers() const { return !covers_.empty(); }
  StaticArtCover Cover(int y) const { return covers_[size_t(y)]; }
  const uint16_t* CoverPixels(const StaticArtCover& cover) const {
    return pixels_.data() + cover.first;
  }
  // 0 (transparent) outside the runs and outside the tile.
  uint16_t Pixel(int x, int y) const;
  size_t runCount() const { return runs_.size(); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> rowFirstRun_;  // height + 1 entries
  std::vector<StaticArtRun> runs_;
  std::vector<uint16_t> pixels_;
  std::vector<StaticArtCover> covers_;  // one a row, or none

  void BuildCovers();
};

// The pixel at (x, y) of a raw static art record by walking its runs: 0 for a
// transparent pixel, a point outside the tile, or a record that ends too early.
uint16_t StaticPixel(Bytes entry, int x, int y);

}  // namespace kv::data
