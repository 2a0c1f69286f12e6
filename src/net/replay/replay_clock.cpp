#include "net/replay/replay_clock.h"

#include <algorithm>

namespace kv::net {

ReplayClock::ReplayClock(const Recording& recording, double speed, platform::Clock* real)
    : fake_(recording.facts.startTick, recording.facts.startWall),
      startTick_(recording.facts.startTick),
      speed_(speed > 0 ? speed : 1),
      real_(real) {
  for (const RecordedMessage& message : recording.messages) moments_.push_back(message.atMs);
  for (const RecordedInput& input : recording.inputs) moments_.push_back(input.atMs);
  for (const RecordedTick& tick : recording.ticks) moments_.push_back(tick.atMs);
  moments_.push_back(recording.endMs);
  std::sort(moments_.begin(), moments_.end());
  if (real_) realStart_ = real_->TickCount();
}

uint32_t ReplayClock::NextMoment() const {
  const uint32_t now = Elapsed();
  auto next = std::upper_bound(moments_.begin(), moments_.end(), now);
  return next == moments_.end() ? now : *next;
}

void ReplayClock::Sleep(uint32_t ms) {
  const uint32_t now = Elapsed();
  const uint32_t next = NextMoment();
  if (next > now) ms = next - now;
  fake_.Advance(ms);
  Pace();
}

// Waits until the real time since the start catches up with the replayed time divided
// by the speed; time spent working counts, so a slow frame is not waited for twice.
void ReplayClock::Pace() {
  if (!real_) return;
  const double due = double(Elapsed()) / speed_;
  const uint32_t spent = real_->TickCount() - realStart_;
  if (due > double(spent)) real_->Sleep(uint32_t(due - double(spent)));
}

}  // namespace kv::net
