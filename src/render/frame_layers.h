#pragma once
// What the renderer hands the parts drawn with the world each frame: the windows drawn
// over it, and the software cursor that shows the frame with itself on top. The parts
// implement these and the application binds them; unbound, the frame is shown as drawn.
#include <functional>
#include <span>
#include <vector>

#include "common/rect.h"
#include "platform/display.h"

namespace kv::render {

class BackBuffer;

class FrameOverlay {
 public:
  virtual ~FrameOverlay() = default;
  // Draws over the frame just copied into the screen, whose game area lies at
  // `gameArea`; the back buffer keeps the world alone.
  virtual void DrawOver(platform::Surface16& screen, const Rect& gameArea) = 0;
  // The game-area rectangles the last DrawOver drew into: the next frame copies the
  // world there again before drawing over it.
  virtual std::span<const Rect> DrawnAreas() const = 0;
};

// Runs `copy` into the display's screen (under the screen lock) and presents it.
using FrameCopy = std::function<void(platform::Surface16& screen)>;

class FramePresenter {
 public:
  virtual ~FramePresenter() = default;
  virtual void Present(platform::Display& display, const FrameCopy& copy) = 0;
};

}  // namespace kv::render
