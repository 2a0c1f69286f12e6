#pragma once
// How the game area reaches the display: windowed at an integer scale, or full screen
// in the `FullScreenRes` mode with the game area at a clamped view offset; `PageFlip`
// becomes vertical sync and `use565` the pixel format of everything drawn.
#include <optional>
#include <string>
#include <string_view>

#include "platform/display.h"

namespace kv::render {

struct ScreenSettings {
  bool fullScreen = false;
  std::string fullScreenRes = "640x480";
  bool pageFlip = true;
  bool use565 = false;
  int windowScale = 0;  // 0: the largest that fits the desktop
  int viewOffsetX = 0;
  int viewOffsetY = 0;
};

struct ScreenLayout {
  int width = 640;  // the screen surface; the game area when windowed
  int height = 480;
  int viewOffsetX = 0;
  int viewOffsetY = 0;
  platform::PixelFormat format = platform::PixelFormat::RGB555;
  bool fullScreen = false;
  bool vsync = false;
};

struct Resolution {
  int width = 0;
  int height = 0;
};

// "%dx%d" with positive numbers; nothing otherwise.
std::optional<Resolution> ParseResolution(std::string_view text);
// Keeps the area inside the screen: 0 .. screen - area.
int ClampViewOffset(int offset, int screenSize, int areaSize);
// Full screen covers the desktop, so a mode larger than `desktop` is cut to it; a mode
// that cannot be read or cannot hold the game area falls back to the game area's size.
ScreenLayout PlanScreen(const ScreenSettings& settings, int areaWidth, int areaHeight,
                        Resolution desktop);
// The desktop's size as the display reports it.
Resolution DesktopSize(const platform::Display& display);
// Puts the display in the planned mode.
void ApplyScreen(platform::Display& display, const ScreenLayout& layout, int windowScale);

// Saves the screen as the first free "screenshotNNNN.png" in `directory`; the path
// written, or nothing when no name was free or the file could not be written.
std::optional<std::string> SaveScreenshot(const platform::Surface16& screen,
                                          const std::string& directory);

}  // namespace kv::render
