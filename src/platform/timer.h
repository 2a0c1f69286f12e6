#pragma once
// A periodic timer on its own thread (the software cursor's 25 ms tick).
#include <cstdint>
#include <functional>
#include <memory>

namespace kv::platform {

class PeriodicTimer {
 public:
  PeriodicTimer();
  ~PeriodicTimer();  // kills the timer
  PeriodicTimer(const PeriodicTimer&) = delete;
  PeriodicTimer& operator=(const PeriodicTimer&) = delete;

  // Starts calling `callback` every `periodMs` on the timer thread; a running timer
  // is killed first. A callback still running when the next period comes is not
  // re-entered: that period is skipped.
  void Start(uint32_t periodMs, std::function<void()> callback);
  // Stops the timer and waits for a running callback to finish. The callback may kill
  // its own timer (it then stops after returning) but cannot restart it.
  void Kill();
  bool Running() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kv::platform
