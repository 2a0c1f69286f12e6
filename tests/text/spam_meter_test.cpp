#include "text/spam_meter.h"

#include <gtest/gtest.h>

namespace kv::text {
namespace {

TEST(SpamMeter, DrainsAtTheLimitPerSecondAndNeverGoesNegative) {
  SpamMeter meter{100, 0};
  meter.Decay(1000, 30);
  EXPECT_EQ(meter.meter, 70);
  meter.Decay(5000, 30);
  EXPECT_EQ(meter.meter, 0);
  meter.Decay(5500, 30);
  EXPECT_EQ(meter.meter, 0);
}

TEST(SpamMeter, FiftyMillisecondTicksStillDrainThirtyASecond) {
  SpamMeter meter{100, 0};
  for (uint32_t now = 50; now <= 1000; now += 50) meter.Decay(now, 30);
  EXPECT_EQ(meter.meter, 70);
  // A limit too small for one unit a tick still drains.
  meter = SpamMeter{100, 0};
  for (uint32_t now = 50; now <= 2000; now += 50) meter.Decay(now, 10);
  EXPECT_EQ(meter.meter, 80);
}

TEST(SpamMeter, ALimitBelowOneDrainsAsThirty) {
  // The sender holds speech back at 30 then; a meter that never drained would keep
  // every later line queued for good.
  SpamMeter meter{100, 0};
  meter.Decay(1000, 0);
  EXPECT_EQ(meter.meter, 70);
  meter.Decay(2000, -5);
  EXPECT_EQ(meter.meter, 40);
}

}  // namespace
}  // namespace kv::text
