#pragma once
// The play area: the client size of the main window, with the 640 x 480 world view at
// an offset inside it; and the main window's title.
#include <string>
#include <string_view>

#include "common/rect.h"

namespace kv::app::input {

inline constexpr int kViewWidth = 640;
inline constexpr int kViewHeight = 480;

struct PlayArea {
  int width = kViewWidth;
  int height = kViewHeight;
  int viewOffsetX = 0;
  int viewOffsetY = 0;
  bool fullScreen = false;

  Rect view() const {
    return {viewOffsetX, viewOffsetY, viewOffsetX + kViewWidth, viewOffsetY + kViewHeight};
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  int centreX() const { return viewOffsetX + kViewWidth / 2; }
  int centreY() const { return viewOffsetY + kViewHeight / 2; }
  bool operator==(const PlayArea&) const = default;
};

struct ClientSize {
  int width = 0;
  int height = 0;
  bool operator==(const ClientSize&) const = default;
};

constexpr int RoundUpTo4(int n) { return (n + 3) & ~3; }

// The window took a new client size. With resizing allowed the play area follows it,
// rounded up to a multiple of 4, and the view offsets shrink so the view still fits;
// otherwise it stays 640 x 480 with the view at the corner.
PlayArea ResizePlayArea(const PlayArea& area, int width, int height, bool allowResize);

// The client size a drag may give: 640 x 480 when resizing is forbidden; otherwise at
// least that, a multiple of 4 each way, and at most the screen.
ClientSize ConstrainClientSize(int width, int height, bool allowResize, int screenWidth,
                               int screenHeight);

// "Kelvane Online" until both the account name and the last name are known.
std::string MainWindowTitle(std::string_view account, std::string_view lastName);

}  // namespace kv::app::input
