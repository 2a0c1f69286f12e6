#pragma once
// The window, its input events and the 16-bit screen surface. The SDL display shows
// the surface in a window; the headless one keeps it as a plain memory buffer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"

namespace kv::platform {

enum class PixelFormat : uint8_t { RGB555, RGB565 };

// A 16-bit image that the renderer writes and the display presents.
struct Surface16 {
  int width = 0;
  int height = 0;
  int pitch = 0;  // in pixels
  PixelFormat format = PixelFormat::RGB555;
  std::vector<uint16_t> pixels;
  // Counts the resizes, each of which clears the pixels: a writer that leaves unchanged
  // parts of the screen alone knows when it must write everything again.
  uint64_t generation = 0;

  void Resize(int w, int h) {
    ++generation;
    width = w;
    height = h;
    pitch = w;
    pixels.assign(size_t(w) * size_t(h), 0);
  }
  uint16_t* Row(int y) { return pixels.data() + size_t(y) * size_t(pitch); }
  const uint16_t* Row(int y) const { return pixels.data() + size_t(y) * size_t(pitch); }
};

struct DesktopInfo {
  int bitsPerPixel = 32;
  int width = 1920;
  int height = 1080;
};

struct DisplayOptions {
  std::string title = "Kelvane Online";
  int width = 640;  // game-area size the surface starts with
  int height = 480;
  int scale = 0;  // window scale factor; 0 picks the largest that fits the desktop
  bool resizable = true;
};

class Display {
 public:
  virtual ~Display() = default;

  // Takes one waiting event; false when the queue is empty. Never blocks.
  virtual bool PollEvent(Event& event) = 0;
  // Blocks up to `ms` milliseconds for an event; false when none came.
  virtual bool WaitEvent(Event& event, uint32_t ms) = 0;

  virtual Surface16& Screen() = 0;
  // Shows the screen surface (whole, scaled to the window). May be called from another
  // thread (the cursor timer): the frame is then copied and shown by the display's own
  // thread at its next PollEvent or WaitEvent.
  virtual void Present() = 0;
  // New game-area size; the window grows if it cannot show it at the current scale.
  virtual void ResizeScreen(int width, int height) = 0;

  virtual void SetTitle(std::string_view title) = 0;
  virtual DesktopInfo Desktop() const = 0;
  virtual void ShowSystemCursor(bool show) = 0;
  // `width` x `height` is the game area to use from now on; 0 keeps the current one.
  virtual void SetFullScreen(bool on, int width, int height) = 0;
  virtual void SetVsync(bool on) = 0;
  virtual void SetScale(int scale) = 0;  // 0 = automatic
  virtual bool Headless() const = 0;
  virtual void Raise() = 0;  // take the keyboard focus
  // The system clipboard's text in UTF-8; empty when it holds none.
  virtual std::string ClipboardText() const { return {}; }
};

// The SDL window; nullptr with a reason in `error` when no display can be opened.
std::unique_ptr<Display> MakeSdlDisplay(const DisplayOptions& options, std::string* error);
// The desktop as the SDL video driver reports it, with no window opened: what a client
// that cannot open its window still checks (an 8-bit desktop has no renderer). Nothing
// when no video driver starts at all.
std::optional<DesktopInfo> ProbeSdlDesktop();
// No window: events only come from Inject, Present does nothing.
std::unique_ptr<Display> MakeHeadlessDisplay(const DisplayOptions& options,
                                             DesktopInfo desktop = {});

// The headless display's extra door: tests and scripted runs push input through it.
class HeadlessDisplay : public Display {
 public:
  virtual void Inject(const Event& event) = 0;
  virtual int PresentCount() const = 0;
  // What ClipboardText gives from now on.
  virtual void SetClipboardText(std::string text) = 0;
};

// Writes a 16-bit surface as a PNG file; false on failure.
bool SaveSurfacePng(const Surface16& surface, const std::string& path);

}  // namespace kv::platform
