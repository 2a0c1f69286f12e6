#pragma once
// The message trace (--trace): one stderr line per message sent or received, through
// the log's Trace category, which is off unless switched on.
#include <cstdint>
#include <span>

#include "net/message_table.h"

namespace kv::net {

// `note` marks a message that did not go out, e.g. "dropped"; nullptr for none.
void TraceMessage(Direction direction, std::span<const uint8_t> message,
                  const char* note = nullptr);
// A message of the client's that goes nowhere, e.g. in a replay: "not sent" in place of
// "send", with the reason after the name.
void TraceNotSent(std::span<const uint8_t> message, const char* reason);

}  // namespace kv::net
