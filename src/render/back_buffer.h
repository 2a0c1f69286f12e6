#pragma once
// The 16-bit back buffer the game area is composed in. It is a ring: game-area pixel
// (x, y) lives at index (start + y * width + x) modulo (width * height), so a scroll
// moves the start instead of the pixels. Dirty rectangles are kept as pieces that are
// each unbroken in the buffer, so a piece can be drawn through a plain pitch.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "common/rect.h"
#include "platform/display.h"
#include "render/span_target.h"

namespace kv::render {

inline constexpr int kGameWidth = 640;
inline constexpr int kGameHeight = 480;

// Up to four rectangles; what a rectangle becomes when it is cut at the ring's wrap.
struct RectPieces {
  std::array<Rect, 4> rects{};
  int count = 0;

  const Rect* begin() const { return rects.data(); }
  const Rect* end() const { return rects.data() + count; }
};

// One plain copy out of the buffer (seen as rows of `width` pixels) to the screen.
struct RingCopy {
  int srcX = 0, srcY = 0;
  int dstX = 0, dstY = 0;
  int width = 0, height = 0;
  bool operator==(const RingCopy&) const = default;
};

struct RingCopies {
  std::array<RingCopy, 4> copies{};
  int count = 0;

  const RingCopy* begin() const { return copies.data(); }
  const RingCopy* end() const { return copies.data() + count; }
};

class BackBuffer {
 public:
  // Beyond this many pieces the whole area is redrawn instead.
  static constexpr size_t kMaxDirtyPieces = 64;

  explicit BackBuffer(int width = kGameWidth, int height = kGameHeight,
                      platform::PixelFormat format = platform::PixelFormat::RGB555);

  // A new size clears the buffer, resets the ring and asks for a full redraw.
  void Resize(int width, int height);
  // Pixels are kept in the screen's format; a change redraws everything.
  void SetFormat(platform::PixelFormat format);

  int width() const { return width_; }
  int height() const { return height_; }
  platform::PixelFormat format() const { return format_; }
  Rect area() const { return {0, 0, width_, height_}; }
  int start() const { return start_; }
  void SetStart(int start);
  size_t IndexOf(int x, int y) const;
  uint16_t& At(int x, int y) { return pixels_[IndexOf(x, y)]; }
  uint16_t At(int x, int y) const { return pixels_[IndexOf(x, y)]; }
  std::span<const uint16_t> pixels() const { return pixels_; }

  // Clipped to the area, cut at the wrap and queued; ignored while everything is to be
  // redrawn or the death fade runs.
  void AddDirtyRect(const Rect& rect);
  void RequestFullRedraw() { fullRedraw_ = true; }
  bool fullRedrawRequested() const { return fullRedraw_; }
  void SetFadeRunning(bool running) { fadeRunning_ = running; }
  const std::vector<Rect>& dirtyPieces() const { return dirty_; }
  // What to redraw now (the whole area, cut at the wrap, after a full-redraw request);
  // the list is emptied.
  std::vector<Rect> TakeDirtyPieces();

  // The content moves by (dx, dy) pixels: the ring start moves, queued pieces move
  // with the content, and only the strips that come into view are queued. A move of a
  // whole width or height redraws everything.
  void ScrollView(int dx, int dy);

  // The pieces of a rectangle (inside the area) that are each unbroken in the buffer.
  RectPieces SplitAtWrap(const Rect& rect) const;
  // A target whose (0, 0) is the piece's top-left pixel; the piece must be unbroken.
  SpanTarget PieceTarget(const Rect& piece);

  // The copies that reassemble the ring into game-area order: one when the start is 0.
  RingCopies PresentCopies() const;
  // Copies the game area into the screen at the view offset (clamped so that it fits);
  // the screen takes the buffer's pixel format. Answers where the game area went.
  Rect Present(platform::Surface16& screen, int viewOffsetX = 0, int viewOffsetY = 0) const;
  // As Present, but only `areas` (game-area rectangles) are copied; the rest of the
  // screen keeps what an earlier present left there.
  Rect PresentAreas(platform::Surface16& screen, int viewOffsetX, int viewOffsetY,
                    std::span<const Rect> areas) const;

  // The second buffer, of the same size: scratch for pictures drawn turned (moving
  // effects) before they go through a span routine.
  std::span<uint16_t> secondBuffer() { return second_; }

 private:
  void QueuePieces(const Rect& rect);
  // Makes room for the game area on the screen and answers where it goes.
  Rect PlaceOnScreen(platform::Surface16& screen, int viewOffsetX, int viewOffsetY) const;
  void CopyRows(platform::Surface16& screen, const Rect& gameArea, const RingCopy& copy,
                const Rect& part) const;

  int width_ = 0;
  int height_ = 0;
  platform::PixelFormat format_;
  int start_ = 0;
  std::vector<uint16_t> pixels_;
  std::vector<uint16_t> second_;
  std::vector<Rect> dirty_;
  bool fullRedraw_ = true;
  bool fadeRunning_ = false;
};

}  // namespace kv::render
