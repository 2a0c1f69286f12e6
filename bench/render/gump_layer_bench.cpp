// The gump layer over the demo town: ten open windows (message boxes, the death menu,
// signs) drawn over the frame's copy on the screen, as every shown frame does, beside
// the world's own full redraw in the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "demo_scene.h"
#include "gumps/death_menu_gump.h"
#include "gumps/gump_art_source.h"
#include "gumps/gump_manager.h"
#include "gumps/sign_gump.h"
#include "gumps/waiting_gump.h"
#include "platform/files.h"

namespace {

// The demo install's sign board.
constexpr int kSignArt = 7;

class NullBoxes : public kv::platform::MessageBoxes {
 public:
  void Show(std::string_view, std::string_view, kv::platform::MessageIcon) override {}
};

struct GumpLayer {
  explicit GumpLayer(kv::bench::DemoScene& scene) : art(scene.files()) {
    fonts.LoadFonts(kv::platform::JoinPath(kv::bench::DemoInstallDirectory(), "fonts.mul"), boxes);
    context = {&art, &fonts, &scene.hues(), &boxes, &clock, &settings, nullptr};
    manager = std::make_unique<kv::gumps::GumpManager>(context);
    using namespace kv::gumps;
    for (int i = 0; i < 6; ++i) {
      manager->Add(std::make_unique<CWaitingGump>(context, 20 + 60 * i, 20 + 40 * i,
                                                  "The gate is closed for the night."));
    }
    manager->Add(std::make_unique<CDeathMenuGump>(context, [](int) {}));
    for (int i = 0; i < 3; ++i) {
      manager->Add(std::make_unique<CSignGump>(context, 300 + 40 * i, 60 + 30 * i, kSignArt,
                                               "Notice", "The market opens at dawn.", 0));
    }
  }
  kv::platform::ManualClock clock{1000};
  kv::config::Settings settings;
  NullBoxes boxes;
  kv::data::AsciiFonts fonts;
  kv::gumps::FileGumpArtSource art;
  kv::gumps::GumpContext context;
  std::unique_ptr<kv::gumps::GumpManager> manager;
};

void BM_GumpLayerTenGumps(benchmark::State& state) {
  kv::bench::DemoScene* scene = kv::bench::SharedDemoScene();
  if (!scene) return state.SkipWithError("no demo install");
  GumpLayer layer(*scene);
  kv::platform::Surface16& screen = scene->display().Screen();
  const kv::Rect gameArea = scene->renderer().buffer().Present(screen);
  for (auto _ : state) {
    layer.manager->DrawOver(screen, gameArea);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("ten gumps drawn over the frame");
}
BENCHMARK(BM_GumpLayerTenGumps)->Unit(benchmark::kMicrosecond);

}  // namespace
