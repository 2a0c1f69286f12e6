// The machine description behind the hardware profile, and the journal-line screens.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "net/login/hardware_profile.h"
#include "net/login/system_line_screens.h"
#include "platform/files.h"
#include "platform/system_info.h"
#include "platform/temp_dir.h"

namespace kv::net::login {
namespace {

// Sets TZ for one scope and then restores the earlier value or removes it, so each case leaves the
// environment as it found it.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // The old value is copied before setenv, which may replace the string that getenv pointed to.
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
  // Fields saturate at their width: 65535 for the 16-bit values and 255 for the count byte.
  EXPECT_EQ(profile.processorClockMhz, 65535);
  EXPECT_EQ(profile.processorCount, 255);
  EXPECT_EQ(profile.totalRamMb, 65535);
  EXPECT_EQ(profile.largestPartitionMb, 65535);
  // The bias -60 is stored as its 32-bit two's-complement form.
  EXPECT_EQ(profile.timeZoneBias, 0xFFFFFFC4u);
}

// The stored copy: a kill half-way through its last write left a temporary, which the
// next start removes; a pipe in its place is no copy, and opening it must not wait.
TEST(HardwareProfileStore, RemovesAStaleTemporaryAndReadsOnlyASmallRegularCopy) {
  platform::testing::TempDir dir;
  const std::string path = dir.File("hwprofile.dat");
  std::ofstream(path + ".tmpk2P9qA") << "half";
  std::ofstream(path + ".tmp") << "not ours";
  HardwareProfileStore store(path);
  // The randomly suffixed temporary is removed when the store is built, while a file named plain
  // ".tmp" is left alone.
  EXPECT_FALSE(platform::FileExists(path + ".tmpk2P9qA"));
  EXPECT_TRUE(platform::FileExists(path + ".tmp"));

  const std::vector<uint8_t> message = {0xA4, 0x01, 0x02};
  // A FIFO at the copy's path is not a regular file, so the stored copy counts as missing.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_TRUE(store.Update(message));  // no copy: the profile is sent and stored
  EXPECT_TRUE(platform::FileExists(path));
  // The same bytes now match the stored copy, so Update reports nothing new.
  EXPECT_FALSE(store.Update(message));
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
  // Repeated connection-lost calls print once; the status shown in between lets the next one print
  // again.
  screens.ShowConnectionLost();
  EXPECT_EQ(lines.printed, (std::vector<std::string>{"Connection lost", "Verifying Account... ",
                                                     "Connection lost"}));
  EXPECT_TRUE(screens.LoginScreenOpen());
  screens.CloseAll();
  // CloseAll is what makes LoginScreenOpen false.
  EXPECT_FALSE(screens.LoginScreenOpen());
}

}  // namespace
}  // namespace kv::net::login
