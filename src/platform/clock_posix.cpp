/*
 * Real time for POSIX: ticks come from the monotonic clock in milliseconds, wall seconds from
 * time(), and Sleep waits through nanosleep.
 */
#include <time.h>

#include <cerrno>

#include "platform/clock.h"

namespace kv::platform {
namespace {

class SystemClock final : public Clock {
 public:
  uint32_t TickCount() const override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Truncation to 32 bits is intended: callers compare ticks with unsigned subtraction.
    uint64_t ms = uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1'000'000u;
    return uint32_t(ms);
  }

  uint32_t WallSeconds() const override { return uint32_t(::time(nullptr)); }

  void Sleep(uint32_t ms) override {
    timespec wait{time_t(ms / 1000), long(ms % 1000) * 1'000'000L};
    // nanosleep writes the time still left back into `wait`, so a signal only shortens one call
    // and the loop sleeps the rest; any other error ends the wait.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
  }
};

}  // namespace

std::unique_ptr<Clock> MakeSystemClock() { return std::make_unique<SystemClock>(); }

}  // namespace kv::platform
