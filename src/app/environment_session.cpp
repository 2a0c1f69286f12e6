/*
 * Applies the server's light and weather messages. The weather is built from a seeded random and
 * the back buffer's size, and it is registered with the renderer for as long as the session lives.
 * Each light change sends both stored levels to the view again.
 */
#include "app/environment_session.h"

namespace kv::app {

// random_ is declared before weather_, so it is built first and can be handed to the weather.
EnvironmentSession::EnvironmentSession(render::WorldRenderer& renderer,
                                       const world::EventBindings& events, uint64_t seed)
    : renderer_(renderer),
      events_(events),
      random_(seed),
      weather_(random_, renderer.buffer().width(), renderer.buffer().height()) {
  renderer_.SetWeather(&weather_);
}

// Clears the renderer's pointer before weather_ is destroyed.
EnvironmentSession::~EnvironmentSession() { renderer_.SetWeather(nullptr); }

void EnvironmentSession::SetWeather(uint8_t type, uint8_t count, int8_t temperature) {
  const bool privileged = events_.session().Privileged();
  if (auto line = weather_.Set(type, count, temperature, privileged))
    events_.texts().SystemLine(*line);
}

void EnvironmentSession::SetGlobalLight(int level) {
  global_ = level;
  renderer_.view().SetLight(global_, personal_);
}

void EnvironmentSession::AddPersonalLight(int delta) {
  // Personal light adds up deltas, while global light replaces its level. For example, +2 then -1
  // gives 1.
  personal_ += delta;
  renderer_.view().SetLight(global_, personal_);
}

}  // namespace kv::app
