#pragma once
// The table of world message ids and their handlers, ascending by id.
#include <cstdint>
#include <span>

#include "world/handlers/handler_list.h"

namespace kv::world::handlers {

struct HandlerEntry {
  uint8_t id;
  MessageHandler handle;
};

std::span<const HandlerEntry> WorldHandlerTable();

}  // namespace kv::world::handlers
