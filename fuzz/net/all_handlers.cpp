#include "all_handlers.h"

#include <cstdlib>

#include "common/bytes.h"
#include "net/message_table.h"

namespace kv::fuzz {
namespace {

// Until a subsystem registers its own, each id gets a handler that only checks what
// framing promises: the message is exactly as long as its table entry or length field.
void CheckFraming(std::span<const uint8_t> message) {
  const uint8_t id = message[0];
  const auto fixed = net::FixedMessageLength(id);
  const size_t expected = fixed ? *fixed : LoadBE16(message.data() + 1);
  if (!net::IsKnownMessage(id) || message.size() != expected) std::abort();
}

}  // namespace

void RegisterAllForFuzzing(net::Dispatcher& dispatcher) {
  for (int id = 0; id <= net::kLastMessageId; ++id) dispatcher.Register(uint8_t(id), CheckFraming);
}

}  // namespace kv::fuzz
