#include "render/world_renderer.h"

#include "render/weather_draw.h"
#include "world/weather.h"
#include "world/world_manager.h"

namespace kv::render {
namespace {

// Before ApplyTo meets the display only the pixel format of the plan counts.
ScreenSettings Windowed(ScreenSettings settings) {
  settings.fullScreen = false;
  return settings;
}

}  // namespace

WorldRenderer::WorldRenderer(world::WorldManager& world, ArtSource& source,
                             const data::HueTable& hues, ScreenSettings settings)
    : world_(world),
      settings_(std::move(settings)),
      layout_(PlanScreen(Windowed(settings_), kGameWidth, kGameHeight, {kGameWidth, kGameHeight})),
      buffer_(kGameWidth, kGameHeight, layout_.format),
      art_(source),
      view_(world, art_, hues, buffer_) {}

void WorldRenderer::ApplyTo(platform::Display& display) {
  layout_ = PlanScreen(settings_, kGameWidth, kGameHeight, DesktopSize(display));
  ApplyScreen(display, layout_, settings_.windowScale);
  buffer_.SetFormat(layout_.format);
  shownOnce_ = false;
}

void WorldRenderer::Redraw(platform::Display& display) {
  if (world_.hasPlayer() && world_.player().placed) {
    view_.RefreshMobiles();
    view_.UpdateViewLimits();
    const auto [x, y] = view_.PlayerScroll();
    view_.ScrollTo(x, y);
  }
  const std::vector<Rect> pieces = view_.DrawDirty();
  // Falling particles move every tick, and the frame after the last one clears them.
  const bool falling = weather_ && !weather_->particles().empty();
  if (pieces.empty() && shownOnce_ && !falling && !weatherShown_) return;
  // Particles are drawn on the screen only, so their frames and the one after copy all.
  const bool whole = !shownOnce_ || falling || weatherShown_;
  shownOnce_ = true;
  weatherShown_ = falling;
  FrameCopy copy = [this, falling, whole, &pieces](platform::Surface16& screen) {
    const Rect gameArea = CopyFrame(screen, whole, pieces);
    if (falling) DrawWeather(screen, gameArea, *weather_);
    shown_.overlayAreas.clear();
    if (overlay_) {
      overlay_->DrawOver(screen, gameArea);
      const std::span<const Rect> drawn = overlay_->DrawnAreas();
      shown_.overlayAreas.assign(drawn.begin(), drawn.end());
    }
  };
  if (presenter_) {
    presenter_->Present(display, copy);
  } else {
    {
      std::lock_guard lock(screenLock_);
      copy(display.Screen());
    }
    display.Present();
  }
}

bool WorldRenderer::NeedsWholeCopy(const platform::Surface16& screen) const {
  return screen.pixels.data() != shown_.pixels || screen.generation != shown_.generation ||
         buffer_.start() != shown_.bufferStart || screen.format != buffer_.format();
}

// Copies the world into the screen: all of it when the screen may hold anything else
// (a first frame, a new screen, a scroll, weather), else only the pieces the world
// redrew and the places the overlay drew over last time.
Rect WorldRenderer::CopyFrame(platform::Surface16& screen, bool whole,
                              const std::vector<Rect>& pieces) {
  Rect gameArea;
  if (whole || NeedsWholeCopy(screen)) {
    gameArea = buffer_.Present(screen, layout_.viewOffsetX, layout_.viewOffsetY);
  } else {
    areas_.assign(pieces.begin(), pieces.end());
    areas_.insert(areas_.end(), shown_.overlayAreas.begin(), shown_.overlayAreas.end());
    gameArea = buffer_.PresentAreas(screen, layout_.viewOffsetX, layout_.viewOffsetY, areas_);
  }
  shown_.pixels = screen.pixels.data();
  shown_.generation = screen.generation;
  shown_.bufferStart = buffer_.start();
  return gameArea;
}

std::optional<std::string> WorldRenderer::SaveScreenshot(platform::Display& display,
                                                         const std::string& directory) {
  std::lock_guard lock(screenLock_);
  return render::SaveScreenshot(display.Screen(), directory);
}

}  // namespace kv::render
