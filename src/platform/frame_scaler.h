#pragma once
// The 16-bit screen drawn into a 32-bit (xRGB) window picture, scaled to the letterbox
// with the nearest pixel. Only the screen rows that changed since the last frame are
// converted again, and the window rows they cover are reported, so that a frame in
// which a few townsfolk moved costs a few bands instead of the whole window.
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/letterbox.h"

namespace kv::platform {

struct PixelTarget32 {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0;
  int height = 0;
};

// Window rows [top, bottom), across the whole width.
struct TargetBand {
  int top = 0;
  int bottom = 0;
  bool operator==(const TargetBand&) const = default;
};

// 5 (or 6) bits widened to 8 by repeating the top bits, as the display's own
// conversions do.
uint32_t ToXrgb(uint16_t pixel, PixelFormat format);

class FrameScaler {
 public:
  // Writes what changed of `screen` into `target`; the bands written, top to bottom.
  // After Invalidate, or when either size or the format changed, the whole target is
  // written, bars (black) included.
  std::vector<TargetBand> Show(const Surface16& screen, const PixelTarget32& target);
  void Invalidate() { full_ = true; }
  // The frame last shown.
  const Surface16& shown() const { return shown_; }

 private:
  bool NeedsFull(const Surface16& screen, const PixelTarget32& target) const;
  void Layout(const Surface16& screen, const PixelTarget32& target);
  void WriteRow(const Surface16& screen, int row, const PixelTarget32& target, TargetBand rows);
  TargetBand RowsOf(int row) const;

  Surface16 shown_;
  Letterbox box_;
  std::vector<int> columns_;  // the screen column of each letterbox column
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  bool full_ = true;
};

}  // namespace kv::platform
