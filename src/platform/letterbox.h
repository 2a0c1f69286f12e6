#pragma once
// Where the game area sits inside a window: integer scaling when it fits, centred with
// black bars around it, shrunk with its aspect kept only when the window is too small.
#include <algorithm>

namespace kv::platform {

struct Letterbox {
  int x = 0, y = 0;           // top-left of the game area in window pixels
  int width = 0, height = 0;  // its size in window pixels
};

inline Letterbox FitGameArea(int windowWidth, int windowHeight, int areaWidth, int areaHeight) {
  Letterbox box;
  if (windowWidth <= 0 || windowHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return box;
  int factor = std::min(windowWidth / areaWidth, windowHeight / areaHeight);
  if (factor >= 1) {
    box.width = areaWidth * factor;
    box.height = areaHeight * factor;
  } else if (long(windowWidth) * areaHeight <= long(windowHeight) * areaWidth) {
    box.width = windowWidth;
    box.height = std::max(1, int(long(areaHeight) * windowWidth / areaWidth));
  } else {
    box.height = windowHeight;
    box.width = std::max(1, int(long(areaWidth) * windowHeight / areaHeight));
  }
  box.x = (windowWidth - box.width) / 2;
  box.y = (windowHeight - box.height) / 2;
  return box;
}

// Rounds towards minus infinity so that points left of or above the area stay negative.
inline int FloorDiv(long numerator, long denominator) {
  long q = numerator / denominator;
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --q;
  return int(q);
}

// Maps a window pixel to a game-area pixel; may lie outside the area.
inline void WindowToGameArea(const Letterbox& box, int areaWidth, int areaHeight, int wx, int wy,
                             int* gx, int* gy) {
  if (box.width <= 0 || box.height <= 0) {
    *gx = wx;
    *gy = wy;
    return;
  }
  *gx = FloorDiv(long(wx - box.x) * areaWidth, box.width);
  *gy = FloorDiv(long(wy - box.y) * areaHeight, box.height);
}

// The largest whole factor at which the area fits in the (usable) desktop, at least 1.
inline int AutomaticScale(int desktopWidth, int desktopHeight, int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) return 1;
  int fit = std::min(desktopWidth / areaWidth, desktopHeight / areaHeight);
  return std::max(1, fit);
}

}  // namespace kv::platform
