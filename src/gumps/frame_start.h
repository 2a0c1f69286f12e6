#pragma once
// How a window's picture starts, before its own parts go on: as its art at the corner, or
// all in one colour. These copy rows (or runs of rows) rather than set pixels one by one,
// with memcpy: the pieces never overlap, and the sanitizer build's memmove copies a byte
// at a time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gumps/bitmap.h"

namespace kv::gumps {

// Onto a cleared frame the art's clear pixels change nothing, so its rows are copied
// whole.
inline void StartFromArt(Bitmap& frame, const Bitmap* art) {
  // An art of the frame's own width and at least its height covers it in one copy.
  if (art && art->width == frame.width && art->height >= frame.height && !frame.empty()) {
    std::memcpy(frame.pixels.data(), art->pixels.data(), frame.pixels.size() * sizeof(uint16_t));
    return;
  }
  frame.Clear();
  if (!art) return;
  const int rows = std::min(frame.height, art->height);
  const int columns = std::min(frame.width, art->width);
  for (int row = 0; row < rows; ++row) {
    const uint16_t* from = art->pixels.data() + int64_t(row) * art->width;
    std::memcpy(frame.pixels.data() + int64_t(row) * frame.width, from,
                size_t(columns) * sizeof(uint16_t));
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
    std::memcpy(start + laid, start, more * sizeof(uint16_t));
    laid += more;
  }
}

}  // namespace kv::gumps
