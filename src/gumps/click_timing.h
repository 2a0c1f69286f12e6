#pragma once
// The press timing the item windows share: a first press starts a pending click, a
// second one within the double-click time makes it a double click, and a pending click
// becomes a single click once that time has passed.
#include <cstdint>

namespace kv::gumps {

inline constexpr uint32_t kDoubleClickMs = 500;

struct ClickTiming {
  enum State { kIdle = 0, kPending = 1, kSecond = 2 };
  int state = kIdle;
  uint32_t time = 0;

  void Press(uint32_t now) {
    if (state == kPending && now - time <= kDoubleClickMs) {
      state = kSecond;
    } else {
      state = kPending;
      time = now;
    }
  }
  // True once, when a pending click's time has run out (the click becomes single).
  bool TakeExpired(uint32_t now) {
    if (state != kPending || now - time <= kDoubleClickMs) return false;
    state = kIdle;
    return true;
  }
  // True once, for the release of a second press.
  bool TakeDouble() {
    if (state != kSecond) return false;
    state = kIdle;
    return true;
  }
};

// Both item windows lift at a move of this many pixels on either axis.
inline constexpr int kLiftDistance = 5;

}  // namespace kv::gumps
