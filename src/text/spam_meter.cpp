#include "text/spam_meter.h"

#include "text/speech_sender.h"

namespace kv::text {

void SpamMeter::Decay(uint32_t now, int32_t spamLimit) {
  const auto limit = uint64_t(EffectiveSpamLimit(spamLimit));
  const uint64_t total = uint64_t(now - time) * limit + leftover;
  const int64_t next = int64_t(meter) - int64_t(total / 1000);
  // An empty meter banks no allowance for later.
  leftover = next > 0 ? uint32_t(total % 1000) : 0;
  meter = next < 0 ? 0 : int32_t(next);
  time = now;
}

}  // namespace kv::text
