#pragma once
#include <cstdint>

namespace kv::app {

// The world's clock: one game minute every 20 real seconds.
struct GameClock {
  int hour = 0;
  int minute = 0;
  int secondCounter = 0;  // real seconds within the current game minute, 0..19
  uint32_t lastSecondMark = 0;

  // Advances by one real second when at least 1000 ms passed since the last mark;
  // true when it did (the tick's "a second passed").
  bool Advance(uint32_t tickNow) {
    if (tickNow - lastSecondMark < 1000) return false;
    lastSecondMark = tickNow;
    if (++secondCounter < 20) return true;
    secondCounter = 0;
    if (++minute < 60) return true;
    minute = 0;
    if (++hour >= 24) hour = 0;
    return true;
  }
};

// Speech allowance used; it drains at `SpamLimit` per second and never goes negative.
struct SpamMeter {
  int32_t meter = 0;
  uint32_t time = 0;

  void Decay(uint32_t now, int32_t spamLimit) {
    uint32_t limit = spamLimit > 0 ? uint32_t(spamLimit) : 0;
    uint32_t d = uint32_t((uint64_t(now - time) * limit) / 1000);
    int64_t next = int64_t(meter) - int64_t(d);
    meter = next < 0 ? 0 : int32_t(next);
    time = now;
  }
};

}  // namespace kv::app
