/*
 * Builds the two movement requests: a step carrying the direction and sequence bytes, and a resync
 * whose two data bytes are always zero.
 */
#include "net/requests/movement_requests.h"

#include "net/message_builder.h"

namespace kv::net {

Bytes BuildWalkRequest(MutableBytes out, uint8_t direction, uint8_t sequence) {
  MessageBuilder b(out);
  b.BeginMessage(0x02);
  b.WriteU8(direction);
  b.WriteU8(sequence);
  return b.Finish();
}

Bytes BuildWalkResync(MutableBytes out) {
  MessageBuilder b(out);
  b.BeginMessage(0x22);
  b.WriteU8(0);
  b.WriteU8(0);
  return b.Finish();
}

}  // namespace kv::net
