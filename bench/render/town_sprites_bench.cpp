// Every static of the demo town in view from the player's start, drawn where the world
// view draws it (clipped at the screen's edges), through the static art drawer beside
// SDL2's colour-keyed blit (plain and RLE) of the same pictures: the sprites players see.
// As in the client, where the art cache decodes each picture once, a picture drawn in
// many places (a roof's tiles) is one picture on both sides: one decoded art, one SDL
// surface.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "demo_scene.h"
#include "render/static_art_draw.h"
#include "world/cell_grid.h"
#include "world/game_object.h"

namespace {

using kv::bench::DemoScene;

constexpr int kScreenWidth = 640, kScreenHeight = 480;

// One placed static. The picture index also picks the SDL surface, and x and y are screen
// positions that may be negative.
struct TownSprite {
  size_t picture;  // index into TownScene::pictures
  int x;
  int y;
};

struct TownScene {
  std::vector<kv::data::StaticArt> pictures;
  std::vector<TownSprite> sprites;
};

// Walks each slot's linked list of cell objects. It keeps game objects that cannot be contained,
// have a static-art id and decoded art, and overlap the screen.
TownScene CollectTownStatics(DemoScene& scene) {
  TownScene town;
  std::map<uint32_t, size_t> pictureOf;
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
      // The screen position is the object's bounds less the view's scroll.
      const int x = o->bounds.left - scene.view().scrollX();
      const int y = o->bounds.top - scene.view().scrollY();
      // Only sprites with no pixel on screen are dropped. Art 44 wide at x = -50 spans -50 to -6
      // and goes; at x = -20 it stays and is clipped when drawn.
      if (kv::Rect{x, y, x + art->width(), y + art->height()}.Intersect(screen).empty()) continue;
      // try_emplace offers the next free picture index. The first sighting of an id adds it and
      // copies the art, and later sightings reuse it, so three roof tiles of one id give one
      // picture and three sprites.
      const auto [at, added] = pictureOf.try_emplace(id, town.pictures.size());
      if (added) town.pictures.push_back(*art);
      town.sprites.push_back({at->second, x, y});
    }
  }
  return town;
}

const TownScene* TownStatics() {
  // Built once, on the first call, and shared by every benchmark below.
  static const TownScene town = [] {
    DemoScene* scene = kv::bench::SharedDemoScene();
    return scene ? CollectTownStatics(*scene) : TownScene{};
  }();
  // An empty scene, whether from no install or nothing in view, returns null so that callers skip.
  return town.sprites.empty() ? nullptr : &town;
}

void TownStaticSprites(benchmark::State& state) {
  const TownScene* town = TownStatics();
  if (!town) return state.SkipWithError("no demo install");
  const std::vector<TownSprite>* sprites = &town->sprites;
  std::vector<uint16_t> screen(kScreenWidth * kScreenHeight, 0);
  const kv::render::SpanTarget target{screen.data(), kScreenWidth, kScreenWidth, kScreenHeight};
  const auto span =
      kv::render::MakeSpan(kv::render::SpanKind::Copy, kv::platform::PixelFormat::RGB555);
  // Counts sprites, not pictures, whose art has covers; only the label uses it.
  int covered = 0;
  for (const TownSprite& s : *sprites) covered += town->pictures[s.picture].hasCovers();
  for (auto _ : state) {
    for (const TownSprite& s : *sprites)
      kv::render::DrawStaticArt(span, town->pictures[s.picture], target, s.x, s.y);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(sprites->size()));
  state.SetLabel(std::to_string(sprites->size()) + " statics of " +
                 std::to_string(town->pictures.size()) + " pictures, " + std::to_string(covered) +
                 " with covers");
}
BENCHMARK(TownStaticSprites)->Unit(benchmark::kMicrosecond);

// Copies the art pixel by pixel through Pixel into each surface row, honouring the pitch. Pixels
// reading 0 become the colour key.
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
  const TownScene* town = TownStatics();
  if (!town) return state.SkipWithError("no demo install");
  const std::vector<TownSprite>* sprites = &town->sprites;
  std::vector<SDL_Surface*> surfaces;
  // One surface per picture, pushed in picture order, so TownSprite::picture indexes surfaces too.
  for (const kv::data::StaticArt& art : town->pictures) surfaces.push_back(SurfaceOf(art, rle));
  SDL_Surface* screen =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB555);
  for (auto _ : state) {
    for (size_t i = 0; i < sprites->size(); ++i) {
      // SDL clips sprites that lie partly off the screen, as DrawStaticArt does.
      SDL_Rect where{(*sprites)[i].x, (*sprites)[i].y, 0, 0};
      SDL_BlitSurface(surfaces[(*sprites)[i].picture], nullptr, screen, &where);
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
