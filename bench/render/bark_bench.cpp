// Fifty barks over the demo town against the tick's redraw without them, in one run: each
// iteration repaints the whole frame (the worst case a tick meets), lays the bark stacks
// out over their objects as the tick does, and presents the frame with the gump layer.
// Two kinds of speech: one-line remarks, and long lines that wrap to two lines at the
// full bark width (fifty of those cover more than the whole game area).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "demo_scene.h"
#include "gumps/bark_stacks.h"
#include "gumps/gump_art_source.h"
#include "gumps/gump_manager.h"
#include "platform/files.h"

namespace {

constexpr int kOwners = 25;
constexpr int kBarksPerOwner = 2;

class NullBoxes : public kv::platform::MessageBoxes {
 public:
  void Show(std::string_view, std::string_view, kv::platform::MessageIcon) override {}
};

class SpreadAnchors : public kv::gumps::BarkAnchors {
 public:
  std::optional<kv::gumps::BarkAnchor> AnchorOf(uint32_t owner) const override {
    auto found = at.find(owner);
    if (found == at.end()) return std::nullopt;
    return found->second;
  }
  std::map<uint32_t, kv::gumps::BarkAnchor> at;
};

struct BarkLayer {
  BarkLayer(kv::bench::DemoScene& scene, int barks, bool longLines) : art(scene.files()) {
    fonts.LoadFonts(kv::platform::JoinPath(kv::bench::DemoInstallDirectory(), "fonts.mul"), boxes);
    context.art = &art;
    context.fonts = &fonts;
    context.hues = &scene.hues();
    context.boxes = &boxes;
    context.clock = &clock;
    context.settings = &settings;
    manager = std::make_unique<kv::gumps::GumpManager>(context);
    stacks = std::make_unique<kv::gumps::BarkStacks>(*manager);
    for (int i = 0; i < barks; ++i) {
      const uint32_t owner = uint32_t(1 + i / kBarksPerOwner);
      const kv::gumps::BarkAnchor anchor{60 + int(owner % 5) * 130, 90 + int(owner / 5) * 80};
      anchors.at[owner] = anchor;
      kv::gumps::BarkSpec spec;
      spec.owner = owner;
      spec.overMobile = true;
      spec.hue = 0x0035;
      spec.text = longLines
                      ? "Hail, traveller! Fine weather for the road " + std::to_string(i) + "."
                      : "Well met, friend " + std::to_string(i) + "!";
      stacks->Add(spec, clock.TickCount(), {}, anchor);
    }
  }
  kv::platform::ManualClock clock{1000};
  kv::config::Settings settings;
  NullBoxes boxes;
  kv::data::AsciiFonts fonts;
  kv::gumps::FileGumpArtSource art;
  kv::gumps::GumpContext context;
  std::unique_ptr<kv::gumps::GumpManager> manager;
  std::unique_ptr<kv::gumps::BarkStacks> stacks;
  SpreadAnchors anchors;
};

void BM_TickRedrawWithBarks(benchmark::State& state) {
  kv::bench::DemoScene* scene = kv::bench::SharedDemoScene();
  if (!scene) return state.SkipWithError("no demo install");
  BarkLayer layer(*scene, int(state.range(0)), state.range(1) != 0);
  scene->renderer().SetOverlay(layer.manager.get());
  for (auto _ : state) {
    scene->renderer().RequestFullRepaint();
    layer.stacks->Update(layer.clock.TickCount(), layer.anchors);
    scene->renderer().Redraw(scene->display());
  }
  scene->renderer().SetOverlay(nullptr);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::to_string(state.range(0)) + (state.range(1) ? " long barks" : " barks"));
}
BENCHMARK(BM_TickRedrawWithBarks)
    ->Args({0, 0})
    ->Args({kOwners * kBarksPerOwner, 0})
    ->Args({kOwners * kBarksPerOwner, 1})
    ->Unit(benchmark::kMicrosecond);

// The two parts of the barks' share, apart: drawing the layer over the frame, and the
// stacks following their objects.
void BM_BarkLayerDraw(benchmark::State& state) {
  kv::bench::DemoScene* scene = kv::bench::SharedDemoScene();
  if (!scene) return state.SkipWithError("no demo install");
  BarkLayer layer(*scene, kOwners * kBarksPerOwner, state.range(0) != 0);
  kv::platform::Surface16& screen = scene->display().Screen();
  const kv::Rect gameArea = scene->renderer().buffer().Present(screen);
  for (auto _ : state) {
    layer.manager->DrawOver(screen, gameArea);
    benchmark::ClobberMemory();
  }
  double pixels = 0;
  for (const auto& gump : layer.manager->gumps()) pixels += gump->width * gump->height;
  state.counters["bark_pixels"] = pixels;
}
BENCHMARK(BM_BarkLayerDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BarkStacksUpdate(benchmark::State& state) {
  kv::bench::DemoScene* scene = kv::bench::SharedDemoScene();
  if (!scene) return state.SkipWithError("no demo install");
  BarkLayer layer(*scene, kOwners * kBarksPerOwner, false);
  for (auto _ : state) layer.stacks->Update(layer.clock.TickCount(), layer.anchors);
}
BENCHMARK(BM_BarkStacksUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
