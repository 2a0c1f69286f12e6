/*
 * Decodes the run-length overview image into a land mask of one bit per pixel. It then counts how
 * many land pixels fall into each pixel of a target grid that shows a world rectangle, and turns
 * each count into a colour ramp index. Decode or Load must come first. Compute reads the image
 * only through IsLand and its size, and RampIndex uses the largest count that Compute stores.
 */
#include "data/overview_map.h"

#include <algorithm>

#include "data/map_reader.h"
#include "platform/mapped_file.h"

namespace kv::data {

std::optional<OverviewImage> OverviewImage::Decode(Bytes file) {
  if (file.size() < 8) return std::nullopt;
  uint32_t width = LoadLE32(file.data());
  uint32_t height = LoadLE32(file.data() + 4);
  // Multiplied in 64 bits, so a 16384 x 16384 header cannot overflow before the size limits are
  // checked.
  uint64_t total = uint64_t(width) * height;
  if (width > kOverviewMaxSide || height > kOverviewMaxSide || total > kOverviewMaxPixels) {
    return std::nullopt;
  }
  OverviewImage image;
  image.width_ = width;
  image.height_ = height;
  // One bit per pixel, rounded up to whole words: 300 pixels need 5 words.
  image.bits_.assign(size_t((total + 63) / 64), 0);
  uint64_t position = 0;
  for (size_t i = 8; i < file.size() && position < total; ++i) {
    uint8_t run = file[i];
    // Byte 0x85 is 5 land pixels and 0x05 is five background pixels. A run is clamped to the
    // pixels left, and bytes 0x00 and 0x80 advance nothing.
    uint64_t count = std::min<uint64_t>(run & 0x7F, total - position);
    if (run >= 0x80) image.SetLand(position, count);
    position += count;
  }
  return image;
}

std::optional<OverviewImage> OverviewImage::Load(const std::string& path) {
  platform::MappedFile file;
  if (!file.OpenReadOnly(path)) return std::nullopt;
  return Decode(file.bytes());
}

void OverviewImage::SetLand(uint64_t first, uint64_t count) {
  for (uint64_t p = first; p < first + count; ++p) bits_[p / 64] |= uint64_t(1) << (p % 64);
}

bool OverviewImage::IsLand(int x, int y) const {
  if (x < 0 || y < 0 || uint32_t(x) >= width_ || uint32_t(y) >= height_) return false;
  // Pixels are numbered row by row, the same order in which the runs fill them.
  uint64_t p = uint64_t(y) * width_ + uint64_t(x);
  return (bits_[p / 64] >> (p % 64)) & 1;
}

uint64_t OverviewImage::LandPixelCount() const {
  uint64_t count = 0;
  for (uint64_t word : bits_) count += uint64_t(__builtin_popcountll(word));
  return count;
}

OverviewDensity OverviewDensity::Compute(const OverviewImage& image, const Rect& world, int width,
                                         int height) {
  OverviewDensity density;
  if (width <= 0 || height <= 0) return density;
  density.width_ = width;
  density.height_ = height;
  density.counts_.assign(size_t(width) * size_t(height), 0);

  // The rectangle in image pixels; the target spans it whole, the loop only its part
  // that lies on the image.
  int64_t left = int64_t(world.left) * image.width() / kSurfaceWidth;
  int64_t right = int64_t(world.right) * image.width() / kSurfaceWidth;
  int64_t top = int64_t(world.top) * image.height() / kMapHeight;
  int64_t bottom = int64_t(world.bottom) * image.height() / kMapHeight;
  // Truncation can make right equal left for a rectangle narrower than one image pixel; the counts
  // then stay all zero.
  if (right <= left || bottom <= top) return density;
  int64_t spanX = right - left;
  int64_t spanY = bottom - top;
  for (int64_t sy = std::max<int64_t>(top, 0); sy < std::min<int64_t>(bottom, image.height());
       ++sy) {
    int64_t ty = (sy - top) * height / spanY;
    for (int64_t sx = std::max<int64_t>(left, 0); sx < std::min<int64_t>(right, image.width());
         ++sx) {
      if (!image.IsLand(int(sx), int(sy))) continue;
      // sx - left is always below spanX, so tx stays below width. With left 10, right 30 and width
      // 5, pixels 10..13 go to column 0 and 26..29 to column 4.
      int64_t tx = (sx - left) * width / spanX;
      uint8_t& count = density.counts_[size_t(ty) * size_t(width) + size_t(tx)];
      if (count < 255) ++count;
    }
  }
  density.maxCount_ = density.counts_.empty()
                          ? 0
                          : *std::max_element(density.counts_.begin(), density.counts_.end());
  return density;
}

uint8_t OverviewDensity::Count(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return counts_[size_t(y) * size_t(width_) + size_t(x)];
}

int OverviewDensity::RampIndex(int x, int y) const {
  int count = Count(x, y);
  if (count == 0) return -1;
  int most = maxCount_;
  // With M 10, a count of 10 gives 0 and a count of 1 gives 279 / 11 = 25, so the index stays in
  // 0..30.
  return 31 * (most - count) / (most + 1);
}

}  // namespace kv::data
