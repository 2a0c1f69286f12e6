/*
 * Keeps one handler per message id in a 256-slot table indexed by the id byte, and hands each
 * message to the handler of its first byte.
 */
#include "net/dispatcher.h"

#include <utility>

#include "net/message_table.h"

namespace kv::net {
namespace {
constexpr uint8_t kFirstHandledId = 0x11;
}

void Dispatcher::Register(uint8_t id, Handler handler) { handlers_[id] = std::move(handler); }

void Dispatcher::Unregister(uint8_t id) { handlers_[id] = nullptr; }

bool Dispatcher::HasHandler(uint8_t id) const { return bool(handlers_[id]); }

bool Dispatcher::Dispatch(std::span<const uint8_t> message) const {
  if (message.empty()) return false;
  const uint8_t id = message[0];
  // The low-id and known-id checks come first, so a handler registered for a refused id is never
  // called.
  if (id < kFirstHandledId || !IsKnownMessage(id) || !handlers_[id]) return false;
  handlers_[id](message);
  return true;
}

}  // namespace kv::net
