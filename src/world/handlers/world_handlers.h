#pragma once
// The world message handlers: one per server message id of the world phase. The
// application registers them all with RegisterWorldHandlers once the context exists;
// the login phase registers its own ids beside them.
#include <cstdint>
#include <span>

#include "net/dispatcher.h"
#include "world/handlers/world_context.h"

namespace kv::world::handlers {

// Registers a handler for every world message id; each handler holds `context`, which
// must outlive the registration.
void RegisterWorldHandlers(net::Dispatcher& dispatcher, WorldContext& context);

// The ids RegisterWorldHandlers covers, ascending.
std::span<const uint8_t> WorldMessageIds();

}  // namespace kv::world::handlers
