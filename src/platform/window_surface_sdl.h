#pragma once
// Frames shown by writing into the window's own picture (shared memory with the X
// server) instead of through a renderer: without a graphics card, a renderer means a
// software OpenGL that keeps about 80 MB resident and redraws the whole window for
// every frame, where this writes only the bands that changed.
#include <memory>

#include "platform/display.h"
#include "platform/frame_scaler.h"

struct SDL_Window;
struct SDL_Surface;

namespace kv::platform {

class WindowSurfaceOutput {
 public:
  // Null unless the window's picture takes 32-bit xRGB pixels.
  static std::unique_ptr<WindowSurfaceOutput> Open(SDL_Window* window);
  // True when no graphics card is there to render with (no DRI device) and no renderer
  // was asked for by name; to be asked before the window opens.
  static bool Preferred();

  void Show(const Surface16& screen);
  // The window lost its contents (exposed): the last frame, all of it, again.
  void ShowAgain();

 private:
  explicit WindowSurfaceOutput(SDL_Window* window) : window_(window) {}

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  FrameScaler scaler_;
};

}  // namespace kv::platform
