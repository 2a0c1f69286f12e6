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
  shownOnce_ = true;
  weatherShown_ = falling;
  FrameCopy copy = [this, falling](platform::Surface16& screen) {
    const Rect gameArea = buffer_.Present(screen, layout_.viewOffsetX, layout_.viewOffsetY);
    if (falling) DrawWeather(screen, gameArea, *weather_);
    if (overlay_) overlay_->DrawOver(screen, gameArea);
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

std::optional<std::string> WorldRenderer::SaveScreenshot(platform::Display& display,
                                                         const std::string& directory) {
  std::lock_guard lock(screenLock_);
  return render::SaveScreenshot(display.Screen(), directory);
}

}  // namespace kv::render
