// The game window: the 16-bit screen surface uploaded into a streaming texture and
// drawn with nearest-pixel scaling (or, without a graphics card, written into the
// window's own picture); SDL input translated into platform events.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/display.h"
#include "platform/letterbox.h"
#include "platform/quit_signal.h"
#include "platform/sdl_events.h"
#include "platform/window_surface_sdl.h"

namespace kv::platform {
namespace {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

constexpr uint32_t kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Holds the video and event subsystems for the life of the display. SIGINT and SIGTERM
// stay with the client's own handlers (platform/quit_signal.h).
class SdlVideoSession {
 public:
  SdlVideoSession() : ok_(Init()) {}
  ~SdlVideoSession() {
    if (ok_) SDL_QuitSubSystem(kSubsystems);
  }
  SdlVideoSession(const SdlVideoSession&) = delete;
  SdlVideoSession& operator=(const SdlVideoSession&) = delete;
  bool ok() const { return ok_; }

 private:
  static bool Init() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(kSubsystems) == 0;
  }

  bool ok_;
};

uint32_t TextureFormat(PixelFormat format) {
  return format == PixelFormat::RGB565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
}

// A frame handed over by another thread, shown by the display's own thread.
struct PendingFrame {
  std::mutex mutex;
  bool waiting = false;
  Surface16 copy;
};

// `unknownFormatBits` stands for a pixel format the driver cannot name.
DesktopInfo DesktopOf(int displayIndex, int unknownFormatBits) {
  DesktopInfo info;
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(displayIndex, &mode) != 0) return info;
  info.width = mode.w;
  info.height = mode.h;
  int bits = int(SDL_BITSPERPIXEL(mode.format));
  info.bitsPerPixel = bits > 0 ? bits : unknownFormatBits;
  return info;
}

class SdlDisplay final : public Display {
 public:
  SdlDisplay(const DisplayOptions& options, std::string* error);
  bool ready() const { return renderer_ || surfaceOutput_; }

  bool PollEvent(Event& event) override;
  bool WaitEvent(Event& event, uint32_t ms) override;
  Surface16& Screen() override { return screen_; }
  void Present() override;
  void ResizeScreen(int width, int height) override;
  void SetTitle(std::string_view title) override;
  DesktopInfo Desktop() const override;
  void ShowSystemCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }
  void SetFullScreen(bool on, int width, int height) override;
  void SetVsync(bool on) override;
  void SetScale(int scale) override;
  bool Headless() const override { return false; }
  void Raise() override { SDL_RaiseWindow(window_.get()); }
  std::string ClipboardText() const override;

 private:
  bool OpenWindow(const DisplayOptions& options, std::string* error);
  bool OpenRenderer(std::string* error);
  int DisplayIndex() const;
  int EffectiveScale() const;
  void FitWindowToScreen(bool shrink);
  bool Translate(const SDL_Event& in, Event& out);
  SdlInputState InputState(const SDL_Event& in) const;
  // The modifiers of the last key press (its text comes after it in the queue).
  uint16_t keyDownMods_ = 0;
  bool Upload(const Surface16& surface);
  void Show(const Surface16& surface);
  void Draw();
  void ShowPendingFrame();

  SdlVideoSession session_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  std::unique_ptr<WindowSurfaceOutput> surfaceOutput_;  // instead of the renderer
  int textureWidth_ = 0, textureHeight_ = 0;
  PixelFormat textureFormat_ = PixelFormat::RGB555;
  Surface16 screen_;
  int minWidth_, minHeight_;
  int scale_;
  bool fullScreen_ = false;
  uint32_t wakeEvent_ = uint32_t(-1);
  std::thread::id owner_ = std::this_thread::get_id();
  PendingFrame pending_;
};

SdlDisplay::SdlDisplay(const DisplayOptions& options, std::string* error)
    : minWidth_(std::max(1, options.width)),
      minHeight_(std::max(1, options.height)),
      scale_(std::max(0, options.scale)) {
  if (!session_.ok()) {
    if (error) *error = SDL_GetError();
    return;
  }
  screen_.Resize(minWidth_, minHeight_);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (!OpenWindow(options, error) || !OpenRenderer(error)) return;
  wakeEvent_ = SDL_RegisterEvents(1);
  SDL_StartTextInput();
}

bool SdlDisplay::OpenWindow(const DisplayOptions& options, std::string* error) {
  int scale = EffectiveScale();
  uint32_t flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, minWidth_ * scale, minHeight_ * scale,
                                 flags));
  if (!window_) {
    if (error) *error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), minWidth_, minHeight_);
  return true;
}

bool SdlDisplay::OpenRenderer(std::string* error) {
  if (WindowSurfaceOutput::Preferred()) {
    surfaceOutput_ = WindowSurfaceOutput::Open(window_.get());
    if (surfaceOutput_) return true;
  }
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    if (error) *error = SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  return true;
}

int SdlDisplay::DisplayIndex() const {
  int index = window_ ? SDL_GetWindowDisplayIndex(window_.get()) : 0;
  return index < 0 ? 0 : index;
}

// The largest scale whose window, frame included once it is known, fits the usable
// desktop (the screen less panels and docks).
int SdlDisplay::EffectiveScale() const {
  if (scale_ > 0) return scale_;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(DisplayIndex(), &usable) != 0) return 1;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!window_ || SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) {
    top = left = bottom = right = 0;
  }
  return AutomaticScale(usable.w - left - right, usable.h - top - bottom, minWidth_, minHeight_);
}

// Grows the window to show the screen at the current scale; `shrink` also makes it smaller.
void SdlDisplay::FitWindowToScreen(bool shrink) {
  if (fullScreen_ || !window_) return;
  int scale = EffectiveScale();
  int wantWidth = screen_.width * scale, wantHeight = screen_.height * scale;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  if (!shrink && width >= wantWidth && height >= wantHeight) return;
  SDL_SetWindowMinimumSize(window_.get(), minWidth_, minHeight_);
  SDL_SetWindowSize(window_.get(), shrink ? wantWidth : std::max(width, wantWidth),
                    shrink ? wantHeight : std::max(height, wantHeight));
  // A new scale (start-up, back from full screen) centres the window again.
  if (shrink) {
    int centred = int(SDL_WINDOWPOS_CENTERED_DISPLAY(DisplayIndex()));
    SDL_SetWindowPosition(window_.get(), centred, centred);
  }
}

SdlInputState SdlDisplay::InputState(const SDL_Event& in) const {
  SdlInputState state;
  SDL_GetWindowSize(window_.get(), &state.windowWidth, &state.windowHeight);
  state.areaWidth = screen_.width;
  state.areaHeight = screen_.height;
  // Only a resize needs the scale, which asks the desktop for its usable size.
  if (in.type == SDL_WINDOWEVENT) state.scale = EffectiveScale();
  state.modState = uint16_t(SDL_GetModState());
  state.keyDownMods = keyDownMods_;
  SDL_GetMouseState(&state.mouseX, &state.mouseY);
  return state;
}

bool SdlDisplay::Translate(const SDL_Event& in, Event& out) {
  if (in.type == SDL_WINDOWEVENT && in.window.event == SDL_WINDOWEVENT_EXPOSED) Draw();
  if (in.type == SDL_KEYDOWN) keyDownMods_ = in.key.keysym.mod;
  return TranslateSdlEvent(in, InputState(in), out);
}

bool SdlDisplay::PollEvent(Event& event) {
  if (TakeQuitRequest()) {
    event = Event{};
    event.type = EventType::Quit;
    return true;
  }
  ShowPendingFrame();
  SDL_Event in;
  while (SDL_PollEvent(&in)) {
    if (Translate(in, event)) return true;
  }
  ShowPendingFrame();
  return false;
}

bool SdlDisplay::WaitEvent(Event& event, uint32_t ms) {
  uint32_t start = SDL_GetTicks();
  for (;;) {
    if (PollEvent(event)) return true;
    uint32_t elapsed = SDL_GetTicks() - start;
    if (elapsed >= ms) return false;
    SDL_Event in;
    if (!SDL_WaitEventTimeout(&in, int(std::min<uint32_t>(ms - elapsed, 0x7FFFFFFF)))) {
      ShowPendingFrame();
      return false;
    }
    if (Translate(in, event)) return true;
  }
}

bool SdlDisplay::Upload(const Surface16& surface) {
  if (surface.width <= 0 || surface.height <= 0 || surface.pitch < surface.width ||
      surface.pixels.size() < size_t(surface.pitch) * size_t(surface.height)) {
    return false;
  }
  if (!texture_ || textureWidth_ != surface.width || textureHeight_ != surface.height ||
      textureFormat_ != surface.format) {
    texture_.reset(SDL_CreateTexture(renderer_.get(), TextureFormat(surface.format),
                                     SDL_TEXTUREACCESS_STREAMING, surface.width, surface.height));
    if (!texture_) return false;
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    textureWidth_ = surface.width;
    textureHeight_ = surface.height;
    textureFormat_ = surface.format;
  }
  return SDL_UpdateTexture(texture_.get(), nullptr, surface.pixels.data(),
                           surface.pitch * int(sizeof(uint16_t))) == 0;
}

void SdlDisplay::Draw() {
  if (surfaceOutput_) {
    surfaceOutput_->ShowAgain();
    return;
  }
  if (!renderer_) return;
  SDL_RenderClear(renderer_.get());
  if (texture_) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    Letterbox box = FitGameArea(width, height, textureWidth_, textureHeight_);
    SDL_Rect target{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
  }
  SDL_RenderPresent(renderer_.get());
}

void SdlDisplay::Present() {
  if (std::this_thread::get_id() == owner_) {
    Show(screen_);
    return;
  }
  // SDL rendering belongs to the display's thread: another thread (the cursor timer)
  // leaves a copy that the next PollEvent or WaitEvent shows.
  {
    std::lock_guard lock(pending_.mutex);
    pending_.copy = screen_;
    pending_.waiting = true;
  }
  if (wakeEvent_ != uint32_t(-1)) {
    SDL_Event wake{};
    wake.type = wakeEvent_;
    SDL_PushEvent(&wake);
  }
}

void SdlDisplay::ShowPendingFrame() {
  std::lock_guard lock(pending_.mutex);
  if (!pending_.waiting) return;
  pending_.waiting = false;
  Show(pending_.copy);
}

void SdlDisplay::Show(const Surface16& surface) {
  if (surfaceOutput_) {
    surfaceOutput_->Show(surface);
  } else if (Upload(surface)) {
    Draw();
  }
}

void SdlDisplay::ResizeScreen(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (width == screen_.width && height == screen_.height) return;
  screen_.Resize(width, height);
  FitWindowToScreen(false);
}

std::string SdlDisplay::ClipboardText() const {
  if (!SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string copy(text);
  SDL_free(text);
  return copy;
}

void SdlDisplay::SetTitle(std::string_view title) {
  SDL_SetWindowTitle(window_.get(), std::string(title).c_str());
}

DesktopInfo SdlDisplay::Desktop() const {
  int index = SDL_GetWindowDisplayIndex(window_.get());
  DesktopInfo info = DesktopOf(index < 0 ? 0 : index, 0);
  if (info.bitsPerPixel <= 0) {
    // Some drivers leave the desktop's format unknown (an 8-bit X server among them):
    // the window's own format tells; when that is unknown too, it draws in true colour.
    int bits = int(SDL_BITSPERPIXEL(SDL_GetWindowPixelFormat(window_.get())));
    info.bitsPerPixel = bits > 0 ? bits : 32;
  }
  return info;
}

void SdlDisplay::SetFullScreen(bool on, int width, int height) {
  if (on != fullScreen_) {
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      return;
    }
    fullScreen_ = on;
  }
  if (width > 0 && height > 0) screen_.Resize(width, height);
  FitWindowToScreen(!on);
}

void SdlDisplay::SetVsync(bool on) {
  if (!renderer_) return;
#if SDL_VERSION_ATLEAST(2, 0, 18)
  SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0);
#else
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, on ? "1" : "0");
#endif
}

void SdlDisplay::SetScale(int scale) {
  scale_ = std::max(0, scale);
  FitWindowToScreen(true);
}

}  // namespace

std::optional<DesktopInfo> ProbeSdlDesktop() {
  SdlVideoSession session;
  if (!session.ok()) return std::nullopt;
  // X11 names no format for a palette (8-bit) visual, where no renderer opens either:
  // a format the driver cannot name is not a colour depth the client can draw in.
  return DesktopOf(0, 0);
}

std::unique_ptr<Display> MakeSdlDisplay(const DisplayOptions& options, std::string* error) {
  auto display = std::make_unique<SdlDisplay>(options, error);
  if (!display->ready()) return nullptr;
  return display;
}

}  // namespace kv::platform
