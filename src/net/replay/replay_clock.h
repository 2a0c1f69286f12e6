#pragma once
// The clock of a replay: it starts at the recorded tick and wall-clock second and moves
// only when the client sleeps, so every replay of a file sees the same times. A sleep
// goes to the next recorded moment (a message, an input, a game tick) however long it
// was asked to be, so the loop wakes exactly when there is something to do; past the last
// one it advances as asked. With a real clock it also waits, `speed` times faster than the
// recording ran.
#include <cstdint>
#include <vector>

#include "net/replay/session_record.h"
#include "platform/clock.h"

namespace kv::net {

class ReplayClock final : public platform::Clock {
 public:
  // `real` paces the replay; nullptr runs it as fast as it can.
  ReplayClock(const Recording& recording, double speed, platform::Clock* real);

  uint32_t TickCount() const override { return fake_.TickCount(); }
  uint32_t WallSeconds() const override { return fake_.WallSeconds(); }
  void Sleep(uint32_t ms) override;
  // Milliseconds since the recorded start.
  uint32_t Elapsed() const { return fake_.TickCount() - startTick_; }
  // The client ran a game tick; what was recorded after the n-th tick waits for it.
  void CountTick() { ++ticks_; }
  uint32_t ticks() const { return ticks_; }
  // Whether something recorded at `atMs` after `ticksBefore` ticks is due now.
  bool Due(uint32_t atMs, uint32_t ticksBefore) const {
    return atMs <= Elapsed() && ticksBefore <= ticks_;
  }

 private:
  // The next recorded moment after now, or the end of the recording.
  uint32_t NextMoment() const;
  void Pace();

  platform::ManualClock fake_;
  uint32_t startTick_;
  std::vector<uint32_t> moments_;  // recorded times, ascending
  double speed_;
  platform::Clock* real_;
  uint32_t realStart_ = 0;
  uint32_t ticks_ = 0;
};

}  // namespace kv::net
