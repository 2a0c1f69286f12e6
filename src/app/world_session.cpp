/*
 * Owns the world side of a session. The constructor builds, in order, the tile data (with its
 * patches), the world data over it, the world manager over that, and the handler context over the
 * manager; each needs the one before. Attach gives the context an outbox and registers the world's
 * packet handlers. Detach undoes both, and Update does the world's per-tick upkeep.
 */
#include "app/world_session.h"

#include "data/patches.h"
#include "world/handlers/world_handlers.h"
#include "world/kept_texts.h"
#include "world/world_surroundings.h"

namespace kv::app {

// Copies four settings and the writer pointer into the handlers' settings.
world::handlers::HandlerSettings HandlerSettingsFrom(const config::Settings& settings,
                                                     world::handlers::SettingsWriter* writer) {
  world::handlers::HandlerSettings handler;
  handler.obscenityFilter = settings.obscenityFilter;
  handler.showTips = settings.showTips;
  handler.lastTip = settings.lastTip;
  handler.helpTexts = settings.popupHelpEnabled;
  handler.writer = writer;
  return handler;
}

WorldSession::WorldSession(data::FileManager& files, const std::string& installDir,
                           const platform::Clock& clock, world::GameClock& gameClock,
                           net::NetState& net, SystemLineSink& lines,
                           const world::EventBindings& events,
                           world::handlers::HandlerSettings settings)
    : tiles_(data::LoadTileData(installDir, files.TablePatchesOf(data::TableKind::TileData))) {
  data_ = std::make_unique<world::FileWorldData>(files, tiles_);
  world_ = std::make_unique<world::WorldManager>(*data_, clock, events);
  context_ =
      std::make_unique<world::handlers::WorldContext>(*world_, gameClock, net, lines, settings);
}

WorldSession::~WorldSession() = default;

void WorldSession::Attach(net::Dispatcher& dispatcher, net::Outbox& outbox) {
  context_->outbox = &outbox;
  world::handlers::RegisterWorldHandlers(dispatcher, *context_);
}

void WorldSession::Detach(net::Dispatcher& dispatcher) {
  // Every id that has a handler is unregistered, not only those RegisterWorldHandlers added.
  for (int id = 0; id < 256; ++id) {
    if (dispatcher.HasHandler(uint8_t(id))) dispatcher.Unregister(uint8_t(id));
  }
  // The context loses its outbox after its handlers are gone.
  context_->outbox = nullptr;
}

void WorldSession::Update(TickContext& tick) {
  // Kept texts age only on ticks where the game clock's second went by; the range cull runs every
  // tick.
  if (tick.secondPassed) world_->keptTexts().Age();
  world_->surroundings().RangeCull();
}

}  // namespace kv::app
