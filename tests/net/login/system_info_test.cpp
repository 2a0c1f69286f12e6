// The machine description behind the hardware profile, and the journal-line screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "net/login/hardware_profile.h"
#include "net/login/system_line_screens.h"
#include "platform/system_info.h"

namespace kv::net::login {
namespace {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
  }
  ~ScopedTimeZone() {
    if (old_)
      ::setenv("TZ", old_->c_str(), 1);
    else
      ::unsetenv("TZ");
  }

 private:
  std::optional<std::string> old_;
};

TEST(SystemInfo, TimeZoneBiasIsMinutesWestOfUtcWithoutDaylightSaving) {
  const std::pair<const char*, int32_t> cases[] = {
      {"UTC0", 0}, {"EST5EDT", 300}, {"CET-1CEST", -60}, {"IST-5:30", -330}};
  for (const auto& [zone, bias] : cases) {
    ScopedTimeZone scoped(zone);
    EXPECT_EQ(platform::QuerySystemInfo().timeZoneBiasMinutes, bias) << zone;
  }
}

TEST(SystemInfo, DescribesThisMachine) {
  const platform::SystemInfo info = platform::QuerySystemInfo();
  EXPECT_GE(info.processorCount, 1u);
  EXPECT_GT(info.totalMemoryMB, 0u);
  EXPECT_GT(info.largestPartitionMB, 0u);
}

TEST(HardwareProfile, LargeValuesSaturateTheirFields) {
  platform::SystemInfo info;
  info.processorClockMHz = 100000;
  info.processorCount = 300;
  info.totalMemoryMB = 70000;
  info.largestPartitionMB = 2000000;
  info.timeZoneBiasMinutes = -60;
  const HardwareProfile profile = MakeHardwareProfile(info);
  EXPECT_EQ(profile.processorClockMhz, 65535);
  EXPECT_EQ(profile.processorCount, 255);
  EXPECT_EQ(profile.totalRamMb, 65535);
  EXPECT_EQ(profile.largestPartitionMb, 65535);
  EXPECT_EQ(profile.timeZoneBias, 0xFFFFFFC4u);
}

struct Lines final : SystemLineSink {
  void PrintSystemMessage(std::string_view text) override { printed.emplace_back(text); }
  std::vector<std::string> printed;
};

TEST(SystemLineScreens, ConnectionLostIsPrintedOnceUntilSomethingElseIsShown) {
  Lines lines;
  SystemLineScreens screens(lines);
  screens.ShowConnectionLost();
  screens.ShowConnectionLost();
  screens.ShowStatus("Verifying Account... ");
  screens.ShowConnectionLost();
  EXPECT_EQ(lines.printed, (std::vector<std::string>{"Connection lost", "Verifying Account... ",
                                                     "Connection lost"}));
  EXPECT_TRUE(screens.LoginScreenOpen());
  screens.CloseAll();
  EXPECT_FALSE(screens.LoginScreenOpen());
}

}  // namespace
}  // namespace kv::net::login
