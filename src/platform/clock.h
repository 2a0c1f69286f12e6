#pragma once
#include <cstdint>
#include <memory>

namespace kv::platform {

// Time is injected everywhere so logic runs under a fake clock in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps like a 32-bit tick count.
  virtual uint32_t TickCount() const = 0;
  // Wall-clock seconds since the epoch, as time() gives them.
  virtual uint32_t WallSeconds() const = 0;
  // Gives up the processor for about `ms` milliseconds.
  virtual void Sleep(uint32_t ms) = 0;
};

std::unique_ptr<Clock> MakeSystemClock();

// A clock that moves only when told to; Sleep advances it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(uint32_t tick = 0, uint32_t wall = 1'000'000) : tick_(tick), wall_(wall) {}
  uint32_t TickCount() const override { return tick_; }
  uint32_t WallSeconds() const override { return wall_; }
  void Sleep(uint32_t ms) override { Advance(ms); }
  void Advance(uint32_t ms) {
    wallRemainder_ += ms;
    tick_ += ms;
    wall_ += wallRemainder_ / 1000;
    wallRemainder_ %= 1000;
  }
  void SetTick(uint32_t tick) { tick_ = tick; }
  void SetWall(uint32_t wall) { wall_ = wall; }

 private:
  uint32_t tick_;
  uint32_t wall_;
  uint32_t wallRemainder_ = 0;
};

}  // namespace kv::platform
