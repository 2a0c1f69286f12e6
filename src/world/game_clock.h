#pragma once
// The game's time of day: one game minute every 20 real seconds. The server sets it
// (message 0x5B) and the game tick keeps it running between messages.
#include <cstdint>

namespace kv::world {

struct GameClock {
  int hour = 0;           // 0..23
  int minute = 0;         // 0..59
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

  // The time the server announced; values past their range wrap into it, so that
  // whatever reads the clock may rely on the ranges above.
  void Set(int newHour, int newMinute, int newSecond) {
    hour = Wrap(newHour, 24);
    minute = Wrap(newMinute, 60);
    secondCounter = Wrap(newSecond, 20);
  }

 private:
  static int Wrap(int value, int size) { return ((value % size) + size) % size; }
};

}  // namespace kv::world
