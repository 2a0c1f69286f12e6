#pragma once
#include <cstdint>

namespace kv::app {

// Decides when the main loop runs a game tick: every frame interval; when the loop
// fell two intervals behind, at most one extra tick without drawing (frame
// skipping), then the time base jumps to the present so the backlog is dropped.
class FramePacer {
 public:
  struct Due {
    int ticks = 0;                // 0, 1 or 2
    bool firstSkipsDraw = false;  // with 2 ticks: the first one does not draw
  };

  explicit FramePacer(uint32_t interval = 50) : interval_(interval) {}

  void Reset(uint32_t now) { last_ = now; }
  uint32_t interval() const { return interval_; }
  uint32_t last() const { return last_; }
  // Milliseconds until the next tick is due (0 when due now).
  uint32_t UntilDue(uint32_t now) const {
    uint32_t elapsed = now - last_;
    return elapsed >= interval_ ? 0 : interval_ - elapsed;
  }

  Due Check(uint32_t now, bool frameSkipping) {
    uint32_t elapsed = now - last_;
    if (elapsed < interval_) return {};
    if (elapsed < 2 * interval_) {
      last_ += interval_;
      return {1, false};
    }
    last_ = now;
    if (frameSkipping) return {2, true};
    return {1, false};
  }

 private:
  uint32_t interval_;
  uint32_t last_ = 0;
};

}  // namespace kv::app
