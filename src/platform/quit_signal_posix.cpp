/*
 * Installs one handler for SIGINT and SIGTERM that only sets an atomic flag. TakeQuitRequest reads
 * and clears the flag in one step, so several signals that arrive before a call are reported once.
 */
#include <signal.h>

#include <atomic>

#include "platform/quit_signal.h"

namespace kv::platform {
namespace {

std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void OnQuitSignal(int) { quitRequested.store(true); }

}  // namespace

void CatchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets most system calls that the signal interrupts resume instead of failing with
  // EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool TakeQuitRequest() { return quitRequested.exchange(false); }

}  // namespace kv::platform
