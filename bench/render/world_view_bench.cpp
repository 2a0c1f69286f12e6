// The demo town through the world view: a full 640 x 480 redraw (frames per second), the
// redraw after a one-step scroll, and picking, beside the span routines that do the
// per-pixel work, all in one run so that the ratios show where the time goes.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "data/light_shapes.h"
#include "demo_ids.h"
#include "demo_scene.h"
#include "render/span.h"

namespace {

using kv::bench::DemoScene;

kv::bench::DemoScene* Scene() { return kv::bench::SharedDemoScene(); }

void BM_FullRedraw(benchmark::State& state) {
  DemoScene* scene = Scene();
  if (!scene) return state.SkipWithError("no demo install");
  for (auto _ : state) {
    scene->view().RequestFullRepaint();
    scene->view().DrawDirty();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items/s = frames per second");
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

// The same redraw at night: every piece darkened, lifted around the town's lamp posts,
// torches and forge. Judged against BM_FullRedraw of the same run.
void BM_FullRedrawAtNight(benchmark::State& state) {
  DemoScene* scene = Scene();
  if (!scene) return state.SkipWithError("no demo install");
  kv::render::WorldView& view = scene->view();
  view.SetLightShapes(kv::data::LightShapes::Load(kv::bench::DemoInstallDirectory()));
  view.SetLight(26, 0);
  view.DrawDirty();
  for (auto _ : state) {
    view.RequestFullRepaint();
    view.DrawDirty();
    benchmark::ClobberMemory();
  }
  state.counters["light_sources"] = double(view.litSpots().size());
  view.SetLight(0, 0);
  view.DrawDirty();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullRedrawAtNight)->Unit(benchmark::kMicrosecond);

void BM_FullRedrawAndPresent(benchmark::State& state) {
  DemoScene* scene = Scene();
  if (!scene) return state.SkipWithError("no demo install");
  for (auto _ : state) {
    scene->renderer().RequestFullRepaint();
    scene->renderer().Redraw(scene->display());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullRedrawAndPresent)->Unit(benchmark::kMicrosecond);

// The player walks east and back; each step scrolls the view by one cell and redraws
// the uncovered strips and what moved.
void BM_OneStepScrollRedraw(benchmark::State& state) {
  DemoScene* scene = Scene();
  if (!scene) return state.SkipWithError("no demo install");
  int direction = 1;
  for (auto _ : state) {
    state.PauseTiming();
    scene->StepPlayer(direction, 0);
    direction = -direction;
    state.ResumeTiming();
    scene->renderer().Redraw(scene->display());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneStepScrollRedraw)->Unit(benchmark::kMicrosecond);

void BM_PickObject(benchmark::State& state) {
  DemoScene* scene = Scene();
  if (!scene) return state.SkipWithError("no demo install");
  std::mt19937 random(7);
  std::uniform_int_distribution<int> x(0, 639), y(0, 479);
  std::vector<std::pair<int, int>> points(256);
  for (auto& p : points) p = {x(random), y(random)};
  size_t i = 0;
  for (auto _ : state) {
    const auto& [px, py] = points[i++ & 255];
    benchmark::DoNotOptimize(scene->view().PickObject(px, py, false));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PickObject);

// The span routines of the redraw, over rows as wide as the game area.
void BM_Span(benchmark::State& state, kv::render::SpanKind kind) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> any(1, 0x7FFF);
  std::vector<uint16_t> src(640), dst(640);
  for (auto& p : src) p = uint16_t(any(random));
  for (auto& p : dst) p = uint16_t(any(random));
  uint16_t ramp[32];
  for (uint16_t& c : ramp) c = uint16_t(any(random));
  const kv::render::Span span =
      kv::render::MakeSpan(kind, kv::platform::PixelFormat::RGB555, {ramp, nullptr});
  for (auto _ : state) {
    span(dst.data(), src.data(), 640);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 640);
  state.SetLabel("items/s = pixels per second");
}
BENCHMARK_CAPTURE(BM_Span, Copy, kv::render::SpanKind::Copy);
BENCHMARK_CAPTURE(BM_Span, Transparent, kv::render::SpanKind::Transparent);
BENCHMARK_CAPTURE(BM_Span, Hue, kv::render::SpanKind::Hue);
BENCHMARK_CAPTURE(BM_Span, TranslucentDestination, kv::render::SpanKind::TranslucentDestination);

}  // namespace
