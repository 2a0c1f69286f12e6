/*
 * Binds every reference once at construction, taking the world's own event bindings, and sends a
 * reply through the outbox only when one is set, dropping it otherwise.
 */
#include "world/handlers/world_context.h"

#include "net/outbox.h"
#include "world/world_manager.h"

namespace kv::world::handlers {

WorldContext::WorldContext(WorldManager& worldManager, GameClock& clock, net::NetState& netState,
                           SystemLineSink& systemLines, HandlerSettings handlerSettings)
    : world(worldManager),
      gameClock(clock),
      net(netState),
      lines(systemLines),
      settings(handlerSettings),
      events_(worldManager.events()) {}

void WorldContext::Send(Bytes message) const {
  if (outbox) outbox->Send(message);
}

}  // namespace kv::world::handlers
