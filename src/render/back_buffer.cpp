/*
 * Keeps the game area in a ring of width × height pixels whose start index moves on a scroll, and
 * tracks dirty areas as pieces that are each unbroken in the ring. SplitAtWrap cuts a rectangle
 * into up to four such pieces. QueuePieces clips, splits and merges them into the dirty list, and
 * switches to a full redraw beyond kMaxDirtyPieces. ScrollView moves the start, shifts queued
 * pieces with the content and queues the strips that come into view. PresentCopies gives up to
 * four plain copies that unroll the ring, which Present and PresentAreas apply to the screen
 * surface.
 */
#include "render/back_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kv::render {

namespace {

int Wrap(long value, long size) {
  // C++ % keeps the sign of the dividend, so a negative remainder is moved up. For example,
  // Wrap(-3, 10) gives 7.
  long m = value % size;
  return int(m < 0 ? m + size : m);
}

// Inner lies inside outer exactly when clipping inner to outer leaves it unchanged.
bool Contains(const Rect& outer, const Rect& inner) { return outer.Intersect(inner) == inner; }

}  // namespace

BackBuffer::BackBuffer(int width, int height, platform::PixelFormat format) : format_(format) {
  Resize(width, height);
}

void BackBuffer::Resize(int width, int height) {
  // Both sides are at least 1, so the ring size is never zero; Wrap divides by it.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  start_ = 0;
  pixels_.assign(size_t(width_) * size_t(height_), 0);
  second_.assign(pixels_.size(), 0);
  dirty_.clear();
  fullRedraw_ = true;
}

void BackBuffer::SetFormat(platform::PixelFormat format) {
  if (format == format_) return;
  format_ = format;
  fullRedraw_ = true;
}

void BackBuffer::SetStart(int start) { start_ = Wrap(start, long(pixels_.size())); }

size_t BackBuffer::IndexOf(int x, int y) const {
  // With width 640 and height 480 (307200 pixels) and start 307000, (10, 0) maps to 307010, and
  // (300, 0) maps to 307300, which wraps to 100.
  return size_t(Wrap(long(start_) + long(y) * width_ + x, long(pixels_.size())));
}

RectPieces BackBuffer::SplitAtWrap(const Rect& rect) const {
  RectPieces pieces;
  if (rect.empty()) return pieces;
  // Game-area pixels at linear offset `toWrap` and beyond sit past the buffer's end.
  const long toWrap = long(pixels_.size()) - start_;
  if (start_ == 0) {
    pieces.rects[pieces.count++] = rect;
    return pieces;
  }
  // For width 640 and start 307000, toWrap is 200, giving wrapY 0 and wrapX 200. So {0,0,200,1}
  // sits at indices 307000..307199, while {0,1,200,480} and {200,0,640,480} start at index 440 and
  // index 0. The third region is empty.
  const int wrapY = int(toWrap / width_);
  const int wrapX = int(toWrap % width_);
  // Left of the wrap column the rows up to wrapY come before the wrap; from that
  // column on only the rows above it do.
  const Rect regions[4] = {{0, 0, wrapX, wrapY + 1},
                           {0, wrapY + 1, wrapX, height_},
                           {wrapX, 0, width_, wrapY},
                           {wrapX, wrapY, width_, height_}};
  for (const Rect& region : regions) {
    Rect piece = rect.Intersect(region);
    // Empty intersections are dropped, so count never exceeds four.
    if (!piece.empty()) pieces.rects[pieces.count++] = piece;
  }
  return pieces;
}

SpanTarget BackBuffer::PieceTarget(const Rect& piece) {
  // The pitch is width_ because a piece never crosses the buffer's end.
  return {pixels_.data() + IndexOf(piece.left, piece.top), width_, piece.width(), piece.height()};
}

void BackBuffer::AddDirtyRect(const Rect& rect) {
  if (fullRedraw_ || fadeRunning_) return;
  QueuePieces(rect);
}

void BackBuffer::QueuePieces(const Rect& rect) {
  const Rect clipped = rect.Intersect(area());
  if (clipped.empty()) return;
  // A piece already inside a queued one is skipped, and queued pieces inside the new piece are
  // removed. Pieces that only partly overlap are both kept.
  for (const Rect& piece : SplitAtWrap(clipped)) {
    bool covered = std::any_of(dirty_.begin(), dirty_.end(),
                               [&](const Rect& queued) { return Contains(queued, piece); });
    if (covered) continue;
    std::erase_if(dirty_, [&](const Rect& queued) { return Contains(piece, queued); });
    dirty_.push_back(piece);
  }
  if (dirty_.size() > kMaxDirtyPieces) {
    dirty_.clear();
    fullRedraw_ = true;
  }
}

std::vector<Rect> BackBuffer::TakeDirtyPieces() {
  std::vector<Rect> pieces;
  if (fullRedraw_) {
    // The whole area must still be cut at the current wrap, so a caller can draw each piece
    // through a plain pitch.
    for (const Rect& piece : SplitAtWrap(area())) pieces.push_back(piece);
    fullRedraw_ = false;
    dirty_.clear();
    return pieces;
  }
  pieces.swap(dirty_);
  return pieces;
}

void BackBuffer::ScrollView(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  // Content moved by (dx, dy) keeps its index. new start + (y+dy)·w + (x+dx) = old start + y·w + x
  // gives new start = old start − (dy·w + dx).
  SetStart(int(long(start_) - (long(dy) * width_ + dx)));
  if (std::abs(dx) >= width_ || std::abs(dy) >= height_) {
    dirty_.clear();
    fullRedraw_ = true;
    return;
  }
  // A pending full redraw already covers everything.
  if (fullRedraw_) return;
  std::vector<Rect> queued;
  queued.swap(dirty_);
  // QueuePieces clips each moved piece to the area and cuts it at the new wrap.
  for (const Rect& piece : queued) QueuePieces(piece.Offset(dx, dy));
  // Moving right exposes the left columns, moving down exposes the top rows, and so on. Pixels
  // that slid across a row's end show up in these strips.
  if (dx > 0) QueuePieces({0, 0, dx, height_});
  if (dx < 0) QueuePieces({width_ + dx, 0, width_, height_});
  if (dy > 0) QueuePieces({0, 0, width_, dy});
  if (dy < 0) QueuePieces({0, height_ + dy, width_, height_});
}

RingCopies BackBuffer::PresentCopies() const {
  RingCopies out;
  auto add = [&out](RingCopy copy) {
    if (copy.width > 0 && copy.height > 0) out.copies[out.count++] = copy;
  };
  const int ox = start_ % width_;
  // Game-area (0, 0) lies at buffer column ox, row oy.
  const int oy = start_ / width_;
  if (start_ == 0) {
    add({0, 0, 0, 0, width_, height_});
    return out;
  }
  add({ox, oy, 0, 0, width_ - ox, height_ - oy});
  // Game columns from width − ox onward continue on the next buffer row. Example: 640 × 480 with
  // start 641 gives (1,1)→(0,0) 639×479, (0,2)→(639,0) 1×478, (1,0)→(0,479) 639×1 and
  // (0,0)→(639,478) 1×2, 307200 pixels in all.
  if (ox != 0) add({0, oy + 1, width_ - ox, 0, ox, height_ - oy - 1});
  if (oy != 0) add({ox, 0, 0, height_ - oy, width_ - ox, oy});
  // The right-hand columns of the last row before the wrap come from the buffer's top
  // rows, even when the start lies in the first row.
  if (ox != 0) add({0, 0, width_ - ox, height_ - oy - 1, ox, oy + 1});
  return out;
}

Rect BackBuffer::PlaceOnScreen(platform::Surface16& screen, int viewOffsetX,
                               int viewOffsetY) const {
  if (screen.width < width_ || screen.height < height_)
    screen.Resize(std::max(screen.width, width_), std::max(screen.height, height_));
  screen.format = format_;
  // The clamp keeps the game area inside the screen; the offset is 0 when the area fits exactly.
  const int offsetX = std::clamp(viewOffsetX, 0, screen.width - width_);
  const int offsetY = std::clamp(viewOffsetY, 0, screen.height - height_);
  return {offsetX, offsetY, offsetX + width_, offsetY + height_};
}

// Copies the part of one ring copy that lands on `part` (game-area pixels).
void BackBuffer::CopyRows(platform::Surface16& screen, const Rect& gameArea, const RingCopy& copy,
                          const Rect& part) const {
  const Rect lands =
      part.Intersect({copy.dstX, copy.dstY, copy.dstX + copy.width, copy.dstY + copy.height});
  if (lands.empty()) return;
  // The source moves by as far as `lands` starts inside the copy's destination.
  const int srcX = copy.srcX + lands.left - copy.dstX;
  const int srcY = copy.srcY + lands.top - copy.dstY;
  for (int row = 0; row < lands.height(); ++row) {
    // Each RingCopy stays within the buffer, so its rows are read in plain order with pitch
    // width_.
    const uint16_t* src = pixels_.data() + size_t(srcY + row) * size_t(width_) + size_t(srcX);
    uint16_t* dst = screen.Row(gameArea.top + lands.top + row) + gameArea.left + lands.left;
    std::memcpy(dst, src, size_t(lands.width()) * sizeof(uint16_t));
  }
}

Rect BackBuffer::Present(platform::Surface16& screen, int viewOffsetX, int viewOffsetY) const {
  const Rect gameArea = PlaceOnScreen(screen, viewOffsetX, viewOffsetY);
  for (const RingCopy& copy : PresentCopies()) CopyRows(screen, gameArea, copy, area());
  return gameArea;
}

Rect BackBuffer::PresentAreas(platform::Surface16& screen, int viewOffsetX, int viewOffsetY,
                              std::span<const Rect> areas) const {
  const Rect gameArea = PlaceOnScreen(screen, viewOffsetX, viewOffsetY);
  const RingCopies copies = PresentCopies();
  for (const Rect& part : areas) {
    // Each copy then crops the clipped area to its own share.
    const Rect inside = part.Intersect(area());
    if (inside.empty()) continue;
    for (const RingCopy& copy : copies) CopyRows(screen, gameArea, copy, inside);
  }
  return gameArea;
}

}  // namespace kv::render
