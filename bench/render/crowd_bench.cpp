// A crowd in the demo town's square: N townsfolk around the player, each taking a step
// every tick (east, then back west, as the server's movement messages announce them),
// and 1,000 items lying on the ground, seen through a full redraw and present of the
// view. One iteration is one game tick's movement and drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "demo_ids.h"
#include "demo_scene.h"

namespace {

using kv::bench::DemoScene;

constexpr int kItems = 1000;
constexpr uint32_t kFirstMobile = 0x100;
constexpr uint32_t kFirstItem = 0x40100000;
// Around the player at the town's start, inside the view.
constexpr int kSpread = 9;

kv::world::ObjectUpdate MobileAt(uint32_t serial, int x, int y, uint8_t direction) {
  kv::world::ObjectUpdate update;
  update.serial = serial;
  update.graphic = serial % 2 ? 0x190 : 0x191;
  update.hue = 0x83EA;
  update.x = x;
  update.y = y;
  update.direction = direction;
  return update;
}

class Crowd {
 public:
  explicit Crowd(int mobiles)
      : scene_(kv::bench::DemoInstallDirectory(), kv::demo::kPlayerStart.x,
               kv::demo::kPlayerStart.y, kv::demo::kPlayerStart.z),
        mobiles_(mobiles) {
    if (!scene_.ok()) return;
    std::mt19937 random(17);
    std::uniform_int_distribution<int> offset(-kSpread, kSpread);
    const uint16_t kinds[] = {kv::demo::kItemGoldCoin, kv::demo::kItemApple, kv::demo::kItemBread,
                              kv::demo::kItemLog, kv::demo::kItemIngot};
    for (int i = 0; i < kItems; ++i) {
      kv::world::ObjectUpdate update;
      update.serial = kFirstItem + uint32_t(i);
      update.graphic = kinds[size_t(i) % std::size(kinds)];
      update.x = kv::demo::kPlayerStart.x + offset(random);
      update.y = kv::demo::kPlayerStart.y + offset(random);
      scene_.world().UpdateObject(update);
    }
    for (int i = 0; i < mobiles_; ++i) {
      places_.push_back(
          {kv::demo::kPlayerStart.x + offset(random), kv::demo::kPlayerStart.y + offset(random)});
      scene_.world().UpdateObject(
          MobileAt(kFirstMobile + uint32_t(i), places_.back().first, places_.back().second, 2));
    }
    scene_.renderer().Redraw(scene_.display());
  }
  bool ok() const { return scene_.ok(); }

  // Every mobile one step east (even ticks) or back west (odd ticks), then the redraw.
  void Tick() {
    const int dx = tick_++ % 2 ? -1 : 1;
    for (int i = 0; i < mobiles_; ++i) {
      places_[size_t(i)].first += dx;
      scene_.world().UpdateObject(MobileAt(kFirstMobile + uint32_t(i), places_[size_t(i)].first,
                                           places_[size_t(i)].second, dx > 0 ? 2 : 6));
    }
    scene_.renderer().RequestFullRepaint();
    scene_.renderer().Redraw(scene_.display());
  }

 private:
  DemoScene scene_;
  int mobiles_;
  std::vector<std::pair<int, int>> places_;
  int tick_ = 0;
};

void BM_CrowdTick(benchmark::State& state) {
  static std::unique_ptr<Crowd> crowd;
  crowd = std::make_unique<Crowd>(int(state.range(0)));
  if (!crowd->ok()) return state.SkipWithError("no demo install");
  for (auto _ : state) crowd->Tick();
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items/s = ticks per second");
  crowd.reset();
}
BENCHMARK(BM_CrowdTick)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
