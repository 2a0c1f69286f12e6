/*
 * Forwards each non-empty request to the seated connection, if any.
 */
#include "net/outbox.h"

#include "net/connection.h"

namespace kv::net {

void Outbox::Send(Bytes message) const {
  if (connection_ && !message.empty()) connection_->SendServerMessage(message);
}

}  // namespace kv::net
