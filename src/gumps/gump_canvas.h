#pragma once
// Where gumps draw: the back buffer (a ring, so every copy is cut at its wrap), in the
// buffer's pixel format. Pictures come in 5-5-5 and are converted by the span routines.
#include <cstdint>

#include "common/rect.h"
#include "data/hues.h"
#include "gumps/bitmap.h"
#include "render/back_buffer.h"

namespace kv::gumps {

class GumpCanvas {
 public:
  GumpCanvas(render::BackBuffer& buffer, const data::HueTable* hues)
      : buffer_(buffer), hues_(hues) {}

  Rect area() const { return buffer_.area(); }
  // Copies `picture` with its top-left corner at (x, y), inside `clip`: pixels of
  // value 0 are skipped when `transparent`; a hue other than 0 recolours it.
  void DrawBitmap(const Bitmap& picture, int x, int y, const Rect& clip, bool transparent,
                  uint16_t hue = 0);
  void Fill(const Rect& rect, uint16_t colour555, const Rect& clip);

 private:
  render::BackBuffer& buffer_;
  const data::HueTable* hues_;
};

// The screen area under the gumps, saved before they are drawn and put back after the
// frame is shown, so the back buffer again holds only the world (which scrolls in
// place). Sized to the back buffer; every saved area is restored.
class SaveUnder {
 public:
  void Save(render::BackBuffer& buffer, const Rect& rect);
  // Puts back every saved area, newest first, and forgets them.
  void Restore(render::BackBuffer& buffer);
  size_t saved() const { return rects_.size(); }

 private:
  std::vector<uint16_t> pixels_;
  std::vector<Rect> rects_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace kv::gumps
