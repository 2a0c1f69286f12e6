/*
 * Converts the 16-bit game screen into the 32-bit window picture with nearest-pixel scaling. It
 * keeps a copy of the last frame shown so that unchanged rows can be skipped. Show asks NeedsFull
 * whether a full redraw is due, and in that case Layout recomputes the letterbox and the column
 * map. Then each screen row that differs is copied into shown_, its window rows are found with
 * RowsOf, and WriteRow draws them. Adjacent drawn rows are merged into bands for the caller.
 */
#include "platform/frame_scaler.h"

#include <algorithm>
#include <cstring>

namespace kv::platform {

namespace {

// The low bits are filled with the top bits so the range maps end to end: 31 becomes 255 and 0
// stays 0, and Widen6 maps 63 to 255.
uint32_t Widen5(uint32_t v) { return (v << 3) | (v >> 2); }
uint32_t Widen6(uint32_t v) { return (v << 2) | (v >> 4); }

}  // namespace

uint32_t ToXrgb(uint16_t pixel, PixelFormat format) {
  if (format == PixelFormat::RGB565) {
    // RGB565 takes red from bits 11 to 15 and a 6-bit green; the other format reads 5-bit fields
    // at bits 10, 5 and 0 and ignores the top bit.
    return Widen5((pixel >> 11) & 31) << 16 | Widen6((pixel >> 5) & 63) << 8 | Widen5(pixel & 31);
  }
  return Widen5((pixel >> 10) & 31) << 16 | Widen5((pixel >> 5) & 31) << 8 | Widen5(pixel & 31);
}

bool FrameScaler::NeedsFull(const Surface16& screen, const PixelTarget32& target) const {
  return full_ || target.width != targetWidth_ || target.height != targetHeight_ ||
         screen.width != shown_.width || screen.height != shown_.height ||
         screen.format != shown_.format;
}

void FrameScaler::Layout(const Surface16& screen, const PixelTarget32& target) {
  targetWidth_ = target.width;
  targetHeight_ = target.height;
  box_ = FitGameArea(target.width, target.height, screen.width, screen.height);
  columns_.resize(size_t(std::max(0, box_.width)));
  for (int x = 0; x < box_.width; ++x)
    columns_[size_t(x)] = int(long(x) * screen.width / box_.width);
  // shown_ takes the new size and format, so NeedsFull stops asking for a full redraw; the full
  // pass that follows copies every row into it.
  shown_.Resize(screen.width, screen.height);
  shown_.format = screen.format;
}

// The window rows whose nearest screen row is `row`.
TargetBand FrameScaler::RowsOf(int row) const {
  const long rows = shown_.height;
  // Screen row r starts at window row box.y + ceil(r * box.height / rows); with 200 rows in a
  // 600-high box, row 3 covers box.y+9 up to box.y+12. When the box is shorter than the screen,
  // some rows get an empty band.
  const auto first = [&](long r) { return box_.y + int((r * box_.height + rows - 1) / rows); };
  return {first(row), first(row + 1)};
}

void FrameScaler::WriteRow(const Surface16& screen, int row, const PixelTarget32& target,
                           TargetBand rows) {
  const uint16_t* src = screen.Row(row);
  uint32_t* first = target.pixels + size_t(rows.top) * size_t(target.pitch) + size_t(box_.x);
  // Only the band's first window row is converted; the remaining rows are byte copies of it.
  for (size_t x = 0; x < columns_.size(); ++x) first[x] = ToXrgb(src[columns_[x]], screen.format);
  for (int y = rows.top + 1; y < rows.bottom; ++y) {
    std::memcpy(target.pixels + size_t(y) * size_t(target.pitch) + size_t(box_.x), first,
                columns_.size() * sizeof(uint32_t));
  }
}

std::vector<TargetBand> FrameScaler::Show(const Surface16& screen, const PixelTarget32& target) {
  std::vector<TargetBand> bands;
  if (!target.pixels || target.width <= 0 || target.height <= 0 || screen.width <= 0 ||
      screen.height <= 0) {
    return bands;
  }
  const bool full = NeedsFull(screen, target);
  if (full) {
    Layout(screen, target);
    // A full redraw blacks out the whole target, bars included, before rows are drawn over the
    // letterbox.
    for (int y = 0; y < target.height; ++y)
      std::fill_n(target.pixels + size_t(y) * size_t(target.pitch), target.width, 0u);
  }
  const size_t rowBytes = size_t(screen.width) * sizeof(uint16_t);
  for (int row = 0; row < screen.height; ++row) {
    // Outside a full redraw, a row identical to the one last shown is skipped; a changed row is
    // saved first, so the next frame compares against it.
    if (!full && std::memcmp(screen.Row(row), shown_.Row(row), rowBytes) == 0) continue;
    std::memcpy(shown_.Row(row), screen.Row(row), rowBytes);
    const TargetBand rows = RowsOf(row);
    // A row with an empty band is still recorded in shown_ but draws nothing.
    if (rows.top >= rows.bottom) continue;
    WriteRow(screen, row, target, rows);
    // Touching bands are merged: [b, c) followed by [c, d) becomes [b, d).
    if (!bands.empty() && bands.back().bottom == rows.top) {
      bands.back().bottom = rows.bottom;
    } else {
      bands.push_back(rows);
    }
  }
  full_ = false;
  // A full redraw cleared the whole target, so a single band covering it replaces the per-row
  // bands.
  if (full) bands = {{0, target.height}};
  return bands;
}

}  // namespace kv::platform
