#pragma once
// Where gumps draw, in game-area pixels: the screen copy of a frame (the game area at
// an origin on it) or a back buffer (a ring, so every copy is cut at its wrap). Pictures
// come in 5-5-5 and are converted to the target's format by the span routines.
#include <cstdint>
#include <span>
#include <utility>

#include "common/rect.h"
#include "data/hues.h"
#include "gumps/bitmap.h"
#include "platform/display.h"
#include "render/back_buffer.h"

namespace kv::gumps {

class GumpCanvas {
 public:
  // The game area lies at `gameArea` on the screen; drawing stays inside it.
  GumpCanvas(platform::Surface16& screen, const Rect& gameArea, const data::HueTable* hues)
      : screen_(&screen), origin_(gameArea), hues_(hues) {}
  GumpCanvas(render::BackBuffer& buffer, const data::HueTable* hues)
      : buffer_(&buffer), hues_(hues) {}

  // The game area, in game-area pixels.
  Rect area() const;
  // Opaque areas of windows above the one drawn now: nothing is drawn under them.
  void SetOccluders(std::span<const Rect> occluders) { occluders_ = occluders; }
  // Copies `picture` with its top-left corner at (x, y), inside `clip`: pixels of
  // value 0 are skipped when `transparent`; a hue other than 0 recolours it.
  void DrawBitmap(const Bitmap& picture, int x, int y, const Rect& clip, bool transparent,
                  uint16_t hue = 0);
  void Fill(const Rect& rect, uint16_t colour555, const Rect& clip);
  // The columns of a row of a mostly transparent picture that hold anything.
  struct InkSpan {
    int first = 0;
    int last = 0;  // exclusive; equal to `first` for an empty row
  };
  // As DrawBitmap with transparency, each row only between its ink span's ends (text,
  // whose empty rows and margins are left alone).
  void DrawInk(const Bitmap& picture, std::span<const InkSpan> rows, int x, int y,
               const Rect& clip);
  // The bounds of everything drawn since the last call (empty when nothing was).
  Rect TakeDrawnBounds() { return std::exchange(drawnBounds_, Rect{}); }

 private:
  platform::PixelFormat format() const;
  // Runs `row(target row pointer, game-area row, first column, count)` over `box`,
  // leaving out what the occluders cover.
  template <class RowFn>
  void ForEachRow(const Rect& box, RowFn row);
  template <class RowFn>
  void ForEachPiece(const Rect& box, RowFn row);

  platform::Surface16* screen_ = nullptr;
  Rect origin_;
  render::BackBuffer* buffer_ = nullptr;
  const data::HueTable* hues_;
  std::span<const Rect> occluders_;
  Rect drawnBounds_;
};

}  // namespace kv::gumps
