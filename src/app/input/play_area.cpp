/*
 * Works out the play area's size and view offsets when the client size changes, clamps a dragged
 * size between the view and the screen, and builds the window title. All three are pure functions
 * of their arguments, so the window input stores their results itself.
 */
#include "app/input/play_area.h"

#include <algorithm>

namespace kv::app::input {

namespace {

// Pulls the offset back so the view ends inside size, then floors it at zero. For example, offset
// 300 with size 800 and view 640 gives 160, and a size of 600 gives 0.
int ReduceOffset(int offset, int size, int viewSize) {
  if (offset + viewSize > size) offset = size - viewSize;
  return std::max(0, offset);
}

}  // namespace

PlayArea ResizePlayArea(const PlayArea& area, int width, int height, bool allowResize) {
  PlayArea resized = area;
  if (width <= 0 || height <= 0) return resized;
  if (!allowResize) {
    resized.width = kViewWidth;
    resized.height = kViewHeight;
    resized.viewOffsetX = 0;
    resized.viewOffsetY = 0;
    return resized;
  }
  resized.viewOffsetX = ReduceOffset(area.viewOffsetX, width, kViewWidth);
  resized.viewOffsetY = ReduceOffset(area.viewOffsetY, height, kViewHeight);
  resized.width = RoundUpTo4(width);
  resized.height = RoundUpTo4(height);
  return resized;
}

ClientSize ConstrainClientSize(int width, int height, bool allowResize, int screenWidth,
                               int screenHeight) {
  if (!allowResize) return {kViewWidth, kViewHeight};
  int w = RoundUpTo4(std::max(width, kViewWidth));
  int h = RoundUpTo4(std::max(height, kViewHeight));
  // A screen smaller than the view still leaves the view its whole size.
  return {std::min(w, std::max(screenWidth, kViewWidth)),
          std::min(h, std::max(screenHeight, kViewHeight))};
}

std::string MainWindowTitle(std::string_view account, std::string_view lastName) {
  if (account.empty() || lastName.empty()) return "Kelvane Online";
  std::string title(account);
  title += ' ';
  title += lastName;
  return title;
}

}  // namespace kv::app::input
