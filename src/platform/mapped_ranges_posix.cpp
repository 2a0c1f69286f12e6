// The bus-error handler may only make async-signal-safe calls: the ranges live in a
// fixed table of atomics, the message is written with write(2), the process ends with
// _exit. A fault outside every range is not ours and gets the default action.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/mapped_ranges.h"

namespace kv::platform {
namespace {

constexpr int kSlots = 128;
constexpr size_t kPathCapacity = 512;

enum SlotState : int { kFree, kFilling, kReady };

struct RangeSlot {
  std::atomic<int> state{kFree};
  uintptr_t begin = 0;
  uintptr_t end = 0;
  char path[kPathCapacity] = {};
  size_t pathLength = 0;
};
static_assert(std::atomic<int>::is_always_lock_free, "read from a signal handler");

RangeSlot slots[kSlots];

void WriteAll(const char* text, size_t length) {
  while (length > 0) {
    ssize_t written = ::write(STDERR_FILENO, text, length);
    if (written <= 0) return;
    text += written;
    length -= size_t(written);
  }
}

void WriteText(const char* text) { WriteAll(text, std::strlen(text)); }

const RangeSlot* FindRange(uintptr_t address) {
  for (const RangeSlot& slot : slots) {
    if (slot.state.load(std::memory_order_acquire) != kReady) continue;
    if (address >= slot.begin && address < slot.end) return &slot;
  }
  return nullptr;
}

extern "C" void OnBusError(int signal, siginfo_t* info, void*) {
  // Only a fault the kernel raised has a meaningful address.
  const RangeSlot* slot =
      info && info->si_code > 0 ? FindRange(reinterpret_cast<uintptr_t>(info->si_addr)) : nullptr;
  if (slot) {
    WriteText("The data file \"");
    WriteAll(slot->path, slot->pathLength);
    WriteText("\" was cut short while in use; stopping.\n");
    ::_exit(1);
  }
  // Not a mapped file: the default action (a core dump) on return or right away.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void InstallHandler() {
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  ::sigaction(SIGBUS, &action, nullptr);
}

}  // namespace

int RegisterMappedRange(const void* begin, size_t size, std::string_view path) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandler);
  for (int i = 0; i < kSlots; ++i) {
    RangeSlot& slot = slots[i];
    int expected = kFree;
    if (!slot.state.compare_exchange_strong(expected, kFilling)) continue;
    slot.begin = reinterpret_cast<uintptr_t>(begin);
    slot.end = slot.begin + size;
    slot.pathLength = std::min(path.size(), kPathCapacity);
    std::memcpy(slot.path, path.data(), slot.pathLength);
    slot.state.store(kReady, std::memory_order_release);
    return i;
  }
  return -1;
}

void UnregisterMappedRange(int slot) {
  if (slot >= 0 && slot < kSlots) slots[slot].state.store(kFree, std::memory_order_release);
}

}  // namespace kv::platform
