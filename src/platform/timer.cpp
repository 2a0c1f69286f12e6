#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/timer.h"

namespace kv::platform {

struct PeriodicTimer::State {
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  bool running = false;
  std::thread thread;
};

namespace {

using Clock = std::chrono::steady_clock;

// The next due time after `now`: periods missed while a callback overran are skipped,
// never made up with a burst of calls.
Clock::time_point NextDue(Clock::time_point due, Clock::duration period, Clock::time_point now) {
  due += period;
  if (due <= now) due += period * ((now - due) / period + 1);
  return due;
}

}  // namespace

PeriodicTimer::PeriodicTimer() : state_(std::make_unique<State>()) {}

PeriodicTimer::~PeriodicTimer() { Kill(); }

void PeriodicTimer::Start(uint32_t periodMs, std::function<void()> callback) {
  Kill();
  if (state_->thread.joinable()) return;  // Start from the timer's own callback
  std::chrono::milliseconds period(periodMs > 0 ? periodMs : 1);
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = false;
    state_->running = true;
  }
  State* state = state_.get();
  state_->thread = std::thread([state, period, callback = std::move(callback)] {
    Clock::time_point due = Clock::now() + period;
    std::unique_lock lock(state->mutex);
    for (;;) {
      if (state->wake.wait_until(lock, due, [state] { return state->stopping; })) break;
      lock.unlock();
      if (callback) callback();
      lock.lock();
      due = NextDue(due, period, Clock::now());
    }
  });
}

void PeriodicTimer::Kill() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->running = false;
  }
  state_->wake.notify_all();
  // A callback that kills its own timer cannot wait for itself; the thread ends when
  // the callback returns and is joined by the next Start, Kill or the destructor.
  if (state_->thread.joinable() && state_->thread.get_id() != std::this_thread::get_id()) {
    state_->thread.join();
  }
}

bool PeriodicTimer::Running() const {
  std::lock_guard lock(state_->mutex);
  return state_->running;
}

}  // namespace kv::platform
