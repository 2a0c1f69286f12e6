#pragma once
// Rain streaks and snow flakes drawn onto the screen over the game area, after the
// world and before any window, so every window covers them.
#include "common/rect.h"
#include "platform/display.h"
#include "world/weather.h"

namespace kv::render {

void DrawWeather(platform::Surface16& screen, const Rect& gameArea, const world::Weather& weather);

}  // namespace kv::render
