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

}  // namespace
}  // namespace kv::text
