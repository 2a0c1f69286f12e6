#pragma once
// Builds the walk messages and hands them to whoever sends them (the current
// connection), e.g. [&context](Bytes m) { context.Send(m); }.
#include <functional>

#include "common/bytes.h"
#include "world/movement/movement_hooks.h"

namespace kv::world::movement {

class MessageStepSender final : public StepSender {
 public:
  using Send = std::function<void(Bytes message)>;
  explicit MessageStepSender(Send send) : send_(std::move(send)) {}

  void SendWalkRequest(uint8_t direction, uint8_t sequence) override;
  void SendWalkResync() override;

 private:
  Send send_;
};

}  // namespace kv::world::movement
