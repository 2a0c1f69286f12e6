/*
 * Turns screen settings into a display layout, applies that layout, and saves screenshots.
 * PlanScreen takes the pixel format and vsync straight from the settings. In full screen it reads
 * the "WxH" mode, caps it to the desktop, keeps it only if it still holds the game area, and
 * clamps the view offset into whatever screen size results. ApplyScreen then sets vsync, the
 * window scale and the mode on the display, and finally the format of the screen surface.
 */
#include "render/screen_output.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "common/log.h"
#include "platform/files.h"

namespace kv::render {

namespace {

// Four digits of "%04d" reach 9999, so numbered names stop there.
constexpr int kMaxScreenshots = 9999;

std::optional<int> ParsePositive(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars must consume the whole text and the value must be above zero, so "", "12a", "-3",
  // "0" and out-of-range numbers all give nothing.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Resolution> ParseResolution(std::string_view text) {
  // The first 'x' or 'X' splits the text: "800x600" gives 800 and 600, while "800x600x2" fails
  // because "600x2" is not a whole number.
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto width = ParsePositive(text.substr(0, x));
  auto height = ParsePositive(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return Resolution{*width, *height};
}

int ClampViewOffset(int offset, int screenSize, int areaSize) {
  // The upper bound is kept at 0 or more, as std::clamp needs lo <= hi; screen 800 and area 640
  // turn offset 200 into 160, and an area larger than the screen always gives 0.
  return std::clamp(offset, 0, std::max(0, screenSize - areaSize));
}

ScreenLayout PlanScreen(const ScreenSettings& settings, int areaWidth, int areaHeight,
                        Resolution desktop) {
  ScreenLayout layout;
  layout.format = settings.use565 ? platform::PixelFormat::RGB565 : platform::PixelFormat::RGB555;
  layout.vsync = settings.pageFlip;
  layout.width = areaWidth;
  layout.height = areaHeight;
  layout.fullScreen = settings.fullScreen;
  if (settings.fullScreen) {
    std::optional<Resolution> mode = ParseResolution(settings.fullScreenRes);
    // The mode is logged, then each side is cut separately: desktop 1024x768 and mode 1280x720
    // give 1024x720.
    if (mode && (mode->width > desktop.width || mode->height > desktop.height)) {
      log::Write(log::Category::Trace, "FullScreenRes %s is larger than the desktop (%dx%d)",
                 settings.fullScreenRes.c_str(), desktop.width, desktop.height);
      mode->width = std::min(mode->width, desktop.width);
      mode->height = std::min(mode->height, desktop.height);
    }
    // A mode too small for the game area leaves the layout at the area's size, so the offsets
    // below clamp to 0; windowed layouts keep offset 0.
    if (mode && mode->width >= areaWidth && mode->height >= areaHeight) {
      layout.width = mode->width;
      layout.height = mode->height;
    }
    layout.viewOffsetX = ClampViewOffset(settings.viewOffsetX, layout.width, areaWidth);
    layout.viewOffsetY = ClampViewOffset(settings.viewOffsetY, layout.height, areaHeight);
  }
  return layout;
}

Resolution DesktopSize(const platform::Display& display) {
  platform::DesktopInfo desktop = display.Desktop();
  return Resolution{desktop.width, desktop.height};
}

void ApplyScreen(platform::Display& display, const ScreenLayout& layout, int windowScale) {
  display.SetVsync(layout.vsync);
  display.SetScale(windowScale);
  display.SetFullScreen(layout.fullScreen, layout.width, layout.height);
  // The format is written onto the surface that Screen() returns once the mode has been set.
  display.Screen().format = layout.format;
}

std::optional<std::string> SaveScreenshot(const platform::Surface16& screen,
                                          const std::string& directory) {
  // Names are tried from 1 upward and the first missing file is used; a failed write returns
  // nothing at once instead of trying the next number.
  for (int n = 1; n <= kMaxScreenshots; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "screenshot%04d.png", n);
    std::string path = platform::JoinPath(directory, name);
    if (platform::FileExists(path)) continue;
    if (!platform::SaveSurfacePng(screen, path)) return std::nullopt;
    return path;
  }
  return std::nullopt;
}

}  // namespace kv::render
