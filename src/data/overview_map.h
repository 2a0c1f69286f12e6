#pragma once
// The overview map image "mzarizup.rle": u32 width, u32 height, then run bytes over
// width x height pixels row by row (a run may cross a row's end). A byte b < 128 is a
// run of b & 127 background pixels, b >= 128 a run of b & 127 land pixels. The image
// covers the surface region (5120 x 4096 cells) at its own scale.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/rect.h"

namespace kv::data {

inline constexpr std::string_view kOverviewFileName = "mzarizup.rle";
// Larger images are refused rather than allocated.
inline constexpr uint32_t kOverviewMaxSide = 16384;
inline constexpr uint64_t kOverviewMaxPixels = uint64_t(1) << 26;

class OverviewImage {
 public:
  // Nothing when the header is missing or the size is refused. Runs that stop short
  // leave the rest background; runs past the last pixel are ignored.
  static std::optional<OverviewImage> Decode(Bytes file);
  static std::optional<OverviewImage> Load(const std::string& path);

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  // False outside the image.
  bool IsLand(int x, int y) const;
  uint64_t LandPixelCount() const;

 private:
  void SetLand(uint64_t first, uint64_t count);

  uint32_t width_ = 0;
  uint32_t height_ = 0;
  std::vector<uint64_t> bits_;
};

// How many land pixels of the image fall into each pixel of a target of `width` x
// `height` that shows the world rectangle `world` (cells of the surface region).
class OverviewDensity {
 public:
  static OverviewDensity Compute(const OverviewImage& image, const Rect& world, int width,
                                 int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // The count (at most 255) at a target pixel; 0 outside the target.
  uint8_t Count(int x, int y) const;
  uint8_t maxCount() const { return maxCount_; }
  // Index into hue 349's colour ramp for a target pixel: 31 * (M - c) / (M + 1), so the
  // densest pixels take the first colour; -1 for a pixel with no land (background).
  int RampIndex(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> counts_;
  uint8_t maxCount_ = 0;
};

}  // namespace kv::data
