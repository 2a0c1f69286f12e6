/*
 * Writes one trace line per message, naming it through MessageName by its first byte. It does
 * nothing for an empty span or while the Trace category is off, so no formatting is done when
 * tracing is switched off.
 */
#include "net/trace.h"

#include "common/log.h"

namespace kv::net {

void TraceMessage(Direction direction, std::span<const uint8_t> message, const char* note) {
  if (message.empty() || !log::Enabled(log::Category::Trace)) return;
  const uint8_t id = message[0];
  // A null note adds nothing; otherwise a space and the note follow the name.
  log::Write(log::Category::Trace, "%s 0x%02X len %zu %s%s%s",
             direction == Direction::ClientToServer ? "send" : "recv", id, message.size(),
             MessageName(id, direction), note ? " " : "", note ? note : "");
}

void TraceNotSent(std::span<const uint8_t> message, const char* reason) {
  if (message.empty() || !log::Enabled(log::Category::Trace)) return;
  const uint8_t id = message[0];
  log::Write(log::Category::Trace, "not sent 0x%02X len %zu %s (%s)", id, message.size(),
             MessageName(id, Direction::ClientToServer), reason);
}

}  // namespace kv::net
