/*
 * Fills an eight-byte stack buffer with each walk message and hands what the builder returns to
 * the outbox.
 */
#include "world/movement/message_step_sender.h"

#include <array>

#include "net/requests/movement_requests.h"

namespace kv::world::movement {

void MessageStepSender::SendWalkRequest(uint8_t direction, uint8_t sequence) {
  std::array<uint8_t, 8> buffer{};
  outbox_.Send(net::BuildWalkRequest(buffer, direction, sequence));
}

void MessageStepSender::SendWalkResync() {
  std::array<uint8_t, 8> buffer{};
  outbox_.Send(net::BuildWalkResync(buffer));
}

}  // namespace kv::world::movement
