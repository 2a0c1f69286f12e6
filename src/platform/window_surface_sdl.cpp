/*
 * Shows frames by writing them straight into the SDL window's own 32-bit xRGB surface and then
 * updating only the horizontal bands that changed. Show fetches the surface again for every frame,
 * resets the scaler when SDL hands back a different surface object, and locks the surface when SDL
 * requires it. The scaler writes the pixels and reports the changed bands, which are pushed to the
 * window as full-width rectangles. ShowAgain makes the scaler forget what it wrote, so the whole
 * last frame goes out again.
 */
#include "platform/window_surface_sdl.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace kv::platform {

namespace {

// The scaler's PixelTarget32 writes this layout: 4 bytes per pixel, with red, green and blue in
// the xRGB8888 masks.
bool IsXrgb(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 &&
         format.Bmask == 0xFF;
}

}  // namespace

bool WindowSurfaceOutput::Preferred() {
  std::error_code error;
  // With an error_code, exists reports false when the check fails, so an unreadable path counts as
  // no DRI device.
  if (std::filesystem::exists("/dev/dri", error)) return false;
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return !driver || !*driver;
}

std::unique_ptr<WindowSurfaceOutput> WindowSurfaceOutput::Open(SDL_Window* window) {
  // Shared memory with the X server rather than a texture of a (software) renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || !IsXrgb(*surface->format)) return nullptr;
  return std::unique_ptr<WindowSurfaceOutput>(new WindowSurfaceOutput(window));
}

void WindowSurfaceOutput::Show(const Surface16& screen) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || !IsXrgb(*surface->format)) return;
  // The scaler's record of what it already wrote belongs to the old surface, so a new surface gets
  // the whole frame.
  if (surface != surface_) scaler_.Invalidate();
  surface_ = surface;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  // SDL's pitch is in bytes; dividing by 4 gives the row pitch in 32-bit pixels.
  const PixelTarget32 target{static_cast<uint32_t*>(surface->pixels), surface->pitch / 4,
                             surface->w, surface->h};
  const std::vector<TargetBand> bands = scaler_.Show(screen, target);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (bands.empty()) return;
  std::vector<SDL_Rect> rects;
  rects.reserve(bands.size());
  for (const TargetBand& band : bands)
    rects.push_back({0, band.top, surface->w, band.bottom - band.top});
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

void WindowSurfaceOutput::ShowAgain() {
  scaler_.Invalidate();
  // A width of 0 means no frame has been shown yet.
  const Surface16 last = scaler_.shown();
  if (last.width > 0) Show(last);
}

}  // namespace kv::platform
