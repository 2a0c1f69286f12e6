#pragma once
// Gump art ("gumpart.mul"): per-row offsets to u32 runs (low half colour, high half
// length). The size comes from the index entry's `extra`.
#include <cstdint>
#include <optional>

#include "common/bytes.h"

namespace kv::data {

struct GumpSize {
  int width = 0;
  int height = 0;
  bool operator==(const GumpSize&) const = default;
};

// Width is the signed high half of `extra`, height the low half.
constexpr GumpSize GumpSizeFromExtra(int32_t extra) {
  return {int(int16_t(uint32_t(extra) >> 16)), int(uint32_t(extra) & 0xFFFF)};
}

class GumpArt {
 public:
  // Checks every row once: empty when the size is not positive, a row offset points
  // outside the record, or a row's runs end before they fill the width.
  static std::optional<GumpArt> Parse(Bytes entry, int32_t extra);

  int width() const { return size_.width; }
  int height() const { return size_.height; }
  // Writes the row's `width()` pixels; runs that overrun the width are cut.
  void ExpandRow(int y, uint16_t* out) const;

 private:
  GumpArt(Bytes bytes, GumpSize size) : bytes_(bytes), size_(size) {}
  Bytes bytes_;
  GumpSize size_;
};

}  // namespace kv::data
