#pragma once
// Builds the walk requests and sends them through the outbox of the current connection.
#include "net/outbox.h"
#include "world/movement/walk_seams.h"

namespace kv::world::movement {

class MessageStepSender final : public StepSender {
 public:
  explicit MessageStepSender(net::Outbox& outbox) : outbox_(outbox) {}

  void SendWalkRequest(uint8_t direction, uint8_t sequence) override;
  void SendWalkResync() override;

 private:
  net::Outbox& outbox_;
};

}  // namespace kv::world::movement
