/*
 * Registers one dispatcher callback per table entry, each capturing the context by reference and
 * its handler function by value.
 */
#include "world/handlers/world_handlers.h"

#include "world/handlers/handler_table.h"

namespace kv::world::handlers {

void RegisterWorldHandlers(net::Dispatcher& dispatcher, WorldContext& context) {
  for (const HandlerEntry& entry : WorldHandlerTable()) {
    const MessageHandler handle = entry.handle;
    dispatcher.Register(entry.id, [&context, handle](Bytes message) { handle(context, message); });
  }
}

}  // namespace kv::world::handlers
