#pragma once
// The light and the weather the server sets: the levels go to the world view, the
// weather runs with the tick and falls over the view, and its lines go to the journal.
#include <cstdint>

#include "app/tick_system.h"
#include "render/world_renderer.h"
#include "world/events/environment_events.h"
#include "world/events/event_bindings.h"
#include "world/movement/walk_seams.h"
#include "world/weather.h"

namespace kv::app {

class EnvironmentSession final : public world::EnvironmentEvents, public TickSystem {
 public:
  // `renderer` and `events` must outlive the session; the weather falls over the
  // renderer's view while the session lives.
  EnvironmentSession(render::WorldRenderer& renderer, const world::EventBindings& events,
                     uint64_t seed);
  ~EnvironmentSession() override;
  EnvironmentSession(const EnvironmentSession&) = delete;
  EnvironmentSession& operator=(const EnvironmentSession&) = delete;

  // EnvironmentEvents
  void SetTime(int, int, int) override {}
  void SetWeather(uint8_t type, uint8_t count, int8_t temperature) override;
  void SetGlobalLight(int level) override;
  void AddPersonalLight(int delta) override;
  // TickSystem: the weather's tick.
  void Update(TickContext&) override { weather_.Tick(); }

  const world::Weather& weather() const { return weather_; }
  int globalLight() const { return global_; }
  int personalLight() const { return personal_; }

 private:
  render::WorldRenderer& renderer_;
  const world::EventBindings& events_;
  world::movement::SplitMixRandom random_;
  world::Weather weather_;
  int global_ = 0;
  int personal_ = 0;
};

}  // namespace kv::app
