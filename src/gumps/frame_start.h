#pragma once
// How a window's picture starts, before its own parts go on: as its art at the corner, or
// all in one colour. Windows repaint whole on every change of a row of theirs, so these
// copy rows (or runs of rows) rather than set pixels one by one.
#include <algorithm>
#include <cstdint>

#include "gumps/bitmap.h"

namespace kv::gumps {

// Onto a cleared frame the art's clear pixels change nothing, so its rows are copied
// whole.
inline void StartFromArt(Bitmap& frame, const Bitmap* art) {
  frame.Clear();
  if (!art) return;
  const int rows = std::min(frame.height, art->height);
  const int columns = std::min(frame.width, art->width);
  for (int row = 0; row < rows; ++row) {
    const uint16_t* from = art->pixels.data() + int64_t(row) * art->width;
    std::copy(from, from + columns, frame.pixels.data() + int64_t(row) * frame.width);
  }
}

// The first row is set, then what is set is copied on after itself.
inline void FillFrame(Bitmap& frame, uint16_t colour) {
  if (frame.empty()) return;
  uint16_t* start = frame.pixels.data();
  std::fill(start, start + frame.width, colour);
  const size_t total = frame.pixels.size();
  for (size_t laid = size_t(frame.width); laid < total;) {
    const size_t more = std::min(laid, total - laid);
    std::copy(start, start + more, start + laid);
    laid += more;
  }
}

}  // namespace kv::gumps
