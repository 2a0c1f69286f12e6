#include "gumps/popup_help.h"

namespace kv::gumps {

void PopupHelp::Idle(const Tick& tick) {
  since_ = tick.now;
  if (tick.object == 0) {
    lastAsked_ = 0;
  } else if (tick.object != lastAsked_) {
    candidate_ = tick.object;
    lastX_ = tick.mouseX;
    lastY_ = tick.mouseY;
    state_ = 1;
  }
}

std::optional<uint32_t> PopupHelp::Update(const Tick& tick) {
  if (!tick.enabled || !tick.inWorld) {
    state_ = 0;
    return std::nullopt;
  }
  switch (state_) {
    case 0:
      Idle(tick);
      return std::nullopt;
    case 1:
      // The pointer moved to something else: start over with that.
      if (tick.object != candidate_) {
        state_ = 0;
        Idle(tick);
      } else if (tick.mouseX == lastX_ && tick.mouseY == lastY_ &&
                 tick.now - since_ >= tick.preDelay) {
        state_ = 2;
      } else {
        lastX_ = tick.mouseX;
        lastY_ = tick.mouseY;
      }
      return std::nullopt;
    case 2:
      state_ = 3;
      since_ = tick.now;
      lastAsked_ = candidate_;
      tipSeen_ = false;
      return candidate_;
    case 3:
      if (tick.tipShown || tick.now - since_ > kAnswerWait) {
        tipSeen_ = tick.tipShown;
        state_ = 4;
      }
      return std::nullopt;
    default:
      // A persistent tip holds the machine until the tip is gone or the pointer has
      // left the object; then it may fire again for the next object.
      if (!tick.persistent || (tipSeen_ && !tick.tipShown) || tick.object != lastAsked_) {
        state_ = 0;
        Idle(tick);
      }
      return std::nullopt;
  }
}

}  // namespace kv::gumps
