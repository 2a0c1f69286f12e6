// Every static of the demo town in view from the player's start, drawn where the world
// view draws it (clipped at the screen's edges), through the static art drawer beside
// SDL2's colour-keyed blit (plain and RLE) of the same pictures: the sprites players see.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "demo_scene.h"
#include "render/static_art_draw.h"
#include "world/cell_grid.h"
#include "world/game_object.h"

namespace {

using kv::bench::DemoScene;

constexpr int kScreenWidth = 640, kScreenHeight = 480;

struct TownSprite {
  kv::data::StaticArt art;
  int x;
  int y;
};

std::vector<TownSprite> CollectTownStatics(DemoScene& scene) {
  std::vector<TownSprite> sprites;
  const kv::world::CellGrid& cells = scene.world().cells();
  const kv::Rect screen{0, 0, kScreenWidth, kScreenHeight};
  for (int slot = 0; slot < kv::world::CellGrid::kSlots; ++slot) {
    for (kv::world::CellObject* o = cells.Head(slot); o; o = o->cellNext) {
      if (!o->IsGameObject() || o->CanBeContained()) continue;
      const uint32_t id = static_cast<const kv::world::GameObject&>(*o).GetArtId();
      if (id < kv::data::kFirstStaticArtEntry) continue;
      const kv::data::StaticArt* art =
          scene.renderer().art().Static(id - kv::data::kFirstStaticArtEntry);
      if (!art) continue;
      const int x = o->bounds.left - scene.view().scrollX();
      const int y = o->bounds.top - scene.view().scrollY();
      if (kv::Rect{x, y, x + art->width(), y + art->height()}.Intersect(screen).empty()) continue;
      sprites.push_back({*art, x, y});
    }
  }
  return sprites;
}

const std::vector<TownSprite>* TownStatics() {
  static const std::vector<TownSprite> sprites = [] {
    DemoScene* scene = kv::bench::SharedDemoScene();
    return scene ? CollectTownStatics(*scene) : std::vector<TownSprite>{};
  }();
  return sprites.empty() ? nullptr : &sprites;
}

void TownStaticSprites(benchmark::State& state) {
  const std::vector<TownSprite>* sprites = TownStatics();
  if (!sprites) return state.SkipWithError("no demo install");
  std::vector<uint16_t> screen(kScreenWidth * kScreenHeight, 0);
  const kv::render::SpanTarget target{screen.data(), kScreenWidth, kScreenWidth, kScreenHeight};
  const auto span =
      kv::render::MakeSpan(kv::render::SpanKind::Copy, kv::platform::PixelFormat::RGB555);
  int covered = 0;
  for (const TownSprite& s : *sprites) covered += s.art.hasCovers();
  for (auto _ : state) {
    for (const TownSprite& s : *sprites) kv::render::DrawStaticArt(span, s.art, target, s.x, s.y);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(sprites->size()));
  state.SetLabel(std::to_string(sprites->size()) + " statics, " + std::to_string(covered) +
                 " with covers");
}
BENCHMARK(TownStaticSprites)->Unit(benchmark::kMicrosecond);

SDL_Surface* SurfaceOf(const kv::data::StaticArt& art, bool rle) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, art.width(), art.height(), 16, SDL_PIXELFORMAT_RGB555);
  for (int y = 0; y < art.height(); ++y) {
    auto* row =
        reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < art.width(); ++x) row[x] = art.Pixel(x, y);
  }
  SDL_SetColorKey(surface, SDL_TRUE, 0);
  if (rle) SDL_SetSurfaceRLE(surface, 1);
  return surface;
}

void TownStaticsSdlBlit(benchmark::State& state, bool rle) {
  const std::vector<TownSprite>* sprites = TownStatics();
  if (!sprites) return state.SkipWithError("no demo install");
  std::vector<SDL_Surface*> surfaces;
  for (const TownSprite& s : *sprites) surfaces.push_back(SurfaceOf(s.art, rle));
  SDL_Surface* screen =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB555);
  for (auto _ : state) {
    for (size_t i = 0; i < sprites->size(); ++i) {
      SDL_Rect where{(*sprites)[i].x, (*sprites)[i].y, 0, 0};
      SDL_BlitSurface(surfaces[i], nullptr, screen, &where);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(sprites->size()));
  for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
  SDL_FreeSurface(screen);
}
BENCHMARK_CAPTURE(TownStaticsSdlBlit, ColourKey, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TownStaticsSdlBlit, ColourKeyRle, true)->Unit(benchmark::kMicrosecond);

}  // namespace
