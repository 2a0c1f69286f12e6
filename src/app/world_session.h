#pragma once
// The world side of the client: tile data, the world model around the player, and
// the handlers of every world message registered with the dispatcher. What the world
// asks of the parts above it goes through the application's event bindings.
#include <cstdint>
#include <memory>
#include <string>

#include "app/tick_system.h"
#include "common/system_lines.h"
#include "config/settings.h"
#include "data/file_manager.h"
#include "data/tile_data.h"
#include "net/dispatcher.h"
#include "net/net_state.h"
#include "net/outbox.h"
#include "platform/clock.h"
#include "world/events/event_bindings.h"
#include "world/game_clock.h"
#include "world/handlers/world_context.h"
#include "world/world_data.h"
#include "world/world_manager.h"

namespace kv::app {

// The handlers' options, as the configuration gives them.
world::handlers::HandlerSettings HandlerSettingsFrom(const config::Settings& settings,
                                                     world::handlers::SettingsWriter* writer);

class WorldSession final : public TickSystem {
 public:
  // `events` must outlive the session; `settings.writer` stores what the handlers write
  // back.
  WorldSession(data::FileManager& files, const std::string& installDir,
               const platform::Clock& clock, world::GameClock& gameClock, net::NetState& net,
               SystemLineSink& lines, const world::EventBindings& events,
               world::handlers::HandlerSettings settings);
  ~WorldSession() override;
  WorldSession(const WorldSession&) = delete;
  WorldSession& operator=(const WorldSession&) = delete;

  // Registers every world handler; replies go out through `outbox`.
  void Attach(net::Dispatcher& dispatcher, net::Outbox& outbox);
  void Detach(net::Dispatcher& dispatcher);

  // The world's share of the game tick: kept texts age, far objects go.
  void Update(TickContext& tick) override;

  world::WorldManager& world() { return *world_; }
  const world::WorldManager& world() const { return *world_; }
  const data::TileData& tiles() const { return tiles_; }
  world::handlers::WorldContext& context() { return *context_; }
  const world::handlers::WorldContext& context() const { return *context_; }

 private:
  data::TileData tiles_;
  std::unique_ptr<world::FileWorldData> data_;
  std::unique_ptr<world::WorldManager> world_;
  std::unique_ptr<world::handlers::WorldContext> context_;
};

}  // namespace kv::app
