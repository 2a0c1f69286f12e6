// Span routines in pixels per second over rows of a typical width, and static-art
// sprites drawn per second beside SDL2's colour-keyed SDL_BlitSurface of the same
// sprites into a surface of the same format.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "data/art.h"
#include "data/pictures/picture_builders.h"
#include "render/span.h"
#include "render/static_art_draw.h"
#include "sprites.h"

namespace {

using kv::render::SpanKind;

constexpr int kRow = 640;
constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr int kSprites = 64;

// Times one span routine over a single row; with reference set it times the reference routine for
// the same kind and format instead, under its own name prefix.
void SpanRows(benchmark::State& state, SpanKind kind, kv::platform::PixelFormat format,
              bool reference) {
  // Fixed seeds give every kind and run the same row contents, so differences come from the
  // routine alone.
  std::mt19937 random(3);
  std::uniform_int_distribution<int> any(0, 0x7FFF);
  std::vector<uint16_t> src(kRow), dst(kRow);
  // Art mixes transparent gaps, greys (what partial hues recolour) and colours.
  std::uniform_int_distribution<int> pixelKind(0, 7), level(0, 31);
  for (int i = 0; i < kRow; ++i) {
    const int k = pixelKind(random);
    // Of the eight pixel kinds, one is transparent zero, three are greys and four are any colour.
    // level * 0x421 puts the same level in each five-bit channel, so level 2 gives 0x0842.
    src[size_t(i)] = k == 0 ? 0 : k < 4 ? uint16_t(level(random) * 0x421) : uint16_t(any(random));
    dst[size_t(i)] = uint16_t(any(random));
  }
  uint16_t ramp[32];
  // ORing in 1 keeps every ramp entry nonzero.
  for (uint16_t& c : ramp) c = uint16_t(any(random) | 1);
  kv::render::CensorTable censor(0x03E0);
  const kv::render::SpanParams params{ramp, &censor};
  // Both routines are built from the same ramp and censor table, so only the implementation
  // differs.
  const kv::render::Span span = reference ? kv::render::MakeReferenceSpan(kind, format, params)
                                          : kv::render::MakeSpan(kind, format, params);
  for (auto _ : state) {
    span(dst.data(), src.data(), kRow);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRow);
}

void RegisterSpanBenchmarks() {
  static const std::pair<SpanKind, const char*> kKinds[] = {
      {SpanKind::Copy, "Copy"},
      {SpanKind::Transparent, "Transparent"},
      {SpanKind::Hue, "Hue"},
      {SpanKind::HueTransparent, "HueTransparent"},
      {SpanKind::PartialHue, "PartialHue"},
      {SpanKind::PartialHueTransparent, "PartialHueTransparent"},
      {SpanKind::TranslucentSource, "TranslucentSource"},
      {SpanKind::TranslucentDestination, "TranslucentDestination"},
      {SpanKind::TranslucentTransparent, "TranslucentTransparent"},
      {SpanKind::HalfBlendTransparent, "HalfBlendTransparent"},
      {SpanKind::HueTranslucent, "HueTranslucent"},
      {SpanKind::HueTranslucentTransparent, "HueTranslucentTransparent"},
      {SpanKind::PartialHueTranslucent, "PartialHueTranslucent"},
      {SpanKind::PartialHueTranslucentTransparent, "PartialHueTranslucentTransparent"},
      {SpanKind::Censor, "Censor"},
      {SpanKind::Darken, "Darken"},
      {SpanKind::PartialDarken, "PartialDarken"},
      {SpanKind::Shadow, "Shadow"},
  };
  using kv::platform::PixelFormat;
  // Each kind is registered three times: optimised in 555 and in 565, and the reference in 555
  // only. The 18 kinds give 54 benchmarks.
  for (const auto& [kind, name] : kKinds) {
    benchmark::RegisterBenchmark((std::string("Span555/") + name).c_str(), SpanRows, kind,
                                 PixelFormat::RGB555, false);
    benchmark::RegisterBenchmark((std::string("Span565/") + name).c_str(), SpanRows, kind,
                                 PixelFormat::RGB565, false);
    benchmark::RegisterBenchmark((std::string("SpanReference555/") + name).c_str(), SpanRows, kind,
                                 PixelFormat::RGB555, true);
  }
}

// Where sprite i lands: spread over the screen, always wholly inside it.
std::pair<int, int> SpritePosition(int i, const kv::bench::SpriteImage& s) {
  // Widths are 44 and heights 60 to 100, so the divisors are at least 380. Sprite 5 (height 60)
  // lands at x = 485 % 596 = 485 and y = 265 % 420 = 265, and x + 44 stays below 640. A sprite as
  // large as the screen would divide by zero.
  return {(i * 97) % (kScreenWidth - s.width), (i * 53) % (kScreenHeight - s.height)};
}

// Plain statics draw their runs with the copy routine; hued or blended ones with others.
void StaticArtSprites(benchmark::State& state, SpanKind kind) {
  // MakeSprites always uses the same seed, so this and the SDL benchmarks draw the same 64
  // pictures at the same places.
  const auto sprites = kv::bench::MakeSprites(kSprites);
  std::vector<kv::data::StaticArt> arts;
  for (const auto& s : sprites)
    arts.push_back(
        *kv::data::StaticArt::Decode(kv::test::EncodeStaticImage(s.width, s.height, s.pixels)));
  std::vector<uint16_t> screen(kScreenWidth * kScreenHeight, 0);
  // The buffer holds rows back to back, so both the row stride and the width are kScreenWidth.
  const kv::render::SpanTarget target{screen.data(), kScreenWidth, kScreenWidth, kScreenHeight};
  const auto span = kv::render::MakeSpan(kind, kv::platform::PixelFormat::RGB555);
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i) {
      auto [x, y] = SpritePosition(i, sprites[size_t(i)]);
      kv::render::DrawStaticArt(span, arts[size_t(i)], target, x, y);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
}
BENCHMARK_CAPTURE(StaticArtSprites, Copy, SpanKind::Copy);
BENCHMARK_CAPTURE(StaticArtSprites, Transparent, SpanKind::Transparent);

void SdlBlitSprites(benchmark::State& state, bool rle) {
  const auto sprites = kv::bench::MakeSprites(kSprites);
  std::vector<SDL_Surface*> surfaces;
  for (const auto& s : sprites) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 16, SDL_PIXELFORMAT_RGB555);
    // Rows are copied one by one because a surface's pitch can exceed width * 2 bytes.
    for (int y = 0; y < s.height; ++y)
      std::copy_n(
          s.pixels.data() + y * s.width, s.width,
          reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch));
    // Key 0 matches the sprites' transparent value, so SDL skips the same pixels the drawer does.
    SDL_SetColorKey(surface, SDL_TRUE, 0);
    if (rle) SDL_SetSurfaceRLE(surface, 1);
    surfaces.push_back(surface);
  }
  SDL_Surface* screen =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB555);
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i) {
      auto [x, y] = SpritePosition(i, sprites[size_t(i)]);
      // SDL_BlitSurface reads only x and y of the destination rectangle and clips to the screen.
      SDL_Rect where{x, y, 0, 0};
      SDL_BlitSurface(surfaces[size_t(i)], nullptr, screen, &where);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
  for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
  SDL_FreeSurface(screen);
}
BENCHMARK_CAPTURE(SdlBlitSprites, ColourKey, false);
BENCHMARK_CAPTURE(SdlBlitSprites, ColourKeyRle, true);

// The comma expression runs the registration while this namespace-scope constant is initialised,
// before the benchmark main lists its benchmarks.
const int kRegistered = (RegisterSpanBenchmarks(), 0);

}  // namespace
