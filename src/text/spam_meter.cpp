#include "text/spam_meter.h"

namespace kv::text {

void SpamMeter::Decay(uint32_t now, int32_t spamLimit) {
  uint32_t limit = spamLimit > 0 ? uint32_t(spamLimit) : 0;
  uint32_t drained = uint32_t((uint64_t(now - time) * limit) / 1000);
  int64_t next = int64_t(meter) - int64_t(drained);
  meter = next < 0 ? 0 : int32_t(next);
  time = now;
}

}  // namespace kv::text
