#include "world/handlers/world_context.h"

#include <utility>

#include "net/outbox.h"

namespace kv::world::handlers {

WorldContext::WorldContext(WorldManager& worldManager, GameClock& clock, net::NetState& netState,
                           SystemLineSink& systemLines, HandlerEvents events,
                           HandlerSettings handlerSettings)
    : world(worldManager),
      gameClock(clock),
      net(netState),
      lines(systemLines),
      settings(std::move(handlerSettings)),
      fallback_(&systemLines),
      events_(events) {
  const HandlerEvents recorded = fallback_.Events();
  auto fill = [](auto*& slot, auto* fallback) { if (!slot) slot = fallback; };
  fill(events_.session, recorded.session);
  fill(events_.gumpList, recorded.gumpList);
  fill(events_.view, recorded.view);
  fill(events_.movement, recorded.movement);
  fill(events_.status, recorded.status);
  fill(events_.speech, recorded.speech);
  fill(events_.animation, recorded.animation);
  fill(events_.environment, recorded.environment);
  fill(events_.targets, recorded.targets);
  fill(events_.containers, recorded.containers);
  fill(events_.dialogs, recorded.dialogs);
  fill(events_.booksAndMaps, recorded.booksAndMaps);
  fill(events_.trade, recorded.trade);
}

void WorldContext::Send(Bytes message) const {
  if (outbox) outbox->Send(message);
}

}  // namespace kv::world::handlers
