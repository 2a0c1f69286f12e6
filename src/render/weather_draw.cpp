/*
 * Draws each weather particle straight into the screen, clipped to the part of the game area that
 * lies on the screen. Particle positions are in sixteenths of a pixel from that area's top-left
 * corner. Rain becomes a leaning streak sizeY pixels tall. Snow becomes a filled block half the
 * particle's size, and any kind other than rain is drawn as snow.
 */
#include "render/weather_draw.h"

#include <algorithm>

#include "data/color.h"

namespace kv::render {

namespace {

constexpr int kSubpixels = 16;

// Rain is a pale blue-grey, snow white, in the screen's format.
uint16_t RainColour(data::PixelFormat f) { return data::MakeColour(20, 22, 26, f); }
uint16_t SnowColour(data::PixelFormat f) { return data::MakeColour(31, 31, 31, f); }

void Plot(platform::Surface16& screen, const Rect& area, int x, int y, uint16_t colour) {
  if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) return;
  screen.Row(y)[x] = colour;
}

void DrawRain(platform::Surface16& screen, const Rect& area, const world::WeatherParticle& p) {
  const int x = area.left + p.x16 / kSubpixels;
  const int y = area.top + p.y16 / kSubpixels;
  // With sizeX 8 and sizeY 4, the streak's pixels sit 0, 0, 1 and 1 to the right of x on rows y up
  // to y - 3; a sizeY of 0 draws nothing.
  const uint16_t colour = RainColour(screen.format);
  // A streak leaning the way it falls: its top is up and to the right.
  for (int i = 0; i < p.sizeY; ++i)
    Plot(screen, area, x + (i * p.sizeX / 4) / p.sizeY, y - i, colour);
}

void DrawSnow(platform::Surface16& screen, const Rect& area, const world::WeatherParticle& p) {
  const int x = area.left + p.x16 / kSubpixels;
  const int y = area.top + p.y16 / kSubpixels;
  const uint16_t colour = SnowColour(screen.format);
  const int w = std::max(1, p.sizeX / 2);
  const int h = std::max(1, p.sizeY / 2);
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx) Plot(screen, area, x + dx, y + dy, colour);
}

}  // namespace

void DrawWeather(platform::Surface16& screen, const Rect& gameArea, const world::Weather& weather) {
  const Rect area = gameArea.Intersect({0, 0, screen.width, screen.height});
  for (const world::WeatherParticle& p : weather.particles()) {
    if (p.kind == world::WeatherKind::Rain) {
      DrawRain(screen, area, p);
    } else {
      DrawSnow(screen, area, p);
    }
  }
}

}  // namespace kv::render
