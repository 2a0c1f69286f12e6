#include "app/world_session.h"

#include "data/patches.h"
#include "world/handlers/world_handlers.h"
#include "world/kept_texts.h"
#include "world/world_surroundings.h"

namespace kv::app {

WorldSession::WorldSession(data::FileManager& files, const std::string& installDir,
                           const platform::Clock& clock, world::GameClock& gameClock,
                           net::NetState& net, SystemLineSink& lines, WorldHooks hooks)
    : hooks_(std::move(hooks)),
      tiles_(data::LoadTileData(installDir, files.TablePatchesOf(data::TableKind::TileData))) {
  data_ = std::make_unique<world::FileWorldData>(files, tiles_);
  world::WorldEvents worldEvents;
  worldEvents.paths = &pathRelay_;
  world_ = std::make_unique<world::WorldManager>(*data_, clock, worldEvents);
  world::handlers::HandlerEvents events;
  events.session = this;
  events.view = this;
  events.movement = &movementRelay_;
  context_ = std::make_unique<world::handlers::WorldContext>(*world_, gameClock, net, lines,
                                                              events);
}

WorldSession::~WorldSession() = default;

void WorldSession::Attach(net::Dispatcher& dispatcher, net::Outbox& outbox) {
  context_->outbox = &outbox;
  world::handlers::RegisterWorldHandlers(dispatcher, *context_);
}

void WorldSession::Detach(net::Dispatcher& dispatcher) {
  for (int id = 0; id < 256; ++id) {
    if (dispatcher.HasHandler(uint8_t(id))) dispatcher.Unregister(uint8_t(id));
  }
  context_->outbox = nullptr;
}

void WorldSession::Tick(bool secondPassed) {
  if (secondPassed) world_->keptTexts().Age();
  world_->surroundings().RangeCull();
}

void WorldSession::SetWindowTitle(std::string_view title) {
  if (hooks_.setWindowTitle) hooks_.setWindowTitle(title);
}

void WorldSession::CloseLoginGumps() {
  if (hooks_.worldEntered) hooks_.worldEntered();
}

void WorldSession::ShowMessageBox(std::string_view text, std::string_view title) {
  if (hooks_.showMessageBox) hooks_.showMessageBox(text, title);
}

void WorldSession::ExitClient() {
  if (hooks_.exitClient) hooks_.exitClient();
}

std::string_view WorldSession::characterName() const {
  characterName_ = hooks_.characterName ? hooks_.characterName() : std::string();
  return characterName_;
}

std::string_view WorldSession::serverName() const {
  serverName_ = hooks_.serverName ? hooks_.serverName() : std::string();
  return serverName_;
}

void WorldSession::CenterView(int x, int y, int, int) { world_->surroundings().LoadAround(x, y); }

}  // namespace kv::app
