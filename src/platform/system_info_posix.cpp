#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/system_info.h"

namespace kv::platform {
namespace {

ProcessorType ThisProcessorType() {
#if defined(__i386__) || defined(__x86_64__)
  return ProcessorType::Pentium;  // every x86 that runs this build is Pentium-class
#else
  return ProcessorType::Other;
#endif
}

// The rated maximum from cpufreq when the kernel has it (the current frequency moves
// with the load); else the "cpu MHz" line of /proc/cpuinfo.
uint32_t ProcessorClockMHz() {
  std::ifstream maxFreq("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  unsigned long kHz = 0;
  if (maxFreq >> kHz && kHz > 0) return uint32_t(kHz / 1000);

  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("cpu MHz", 0) != 0) continue;
    size_t colon = line.find(':');
    if (colon == std::string::npos) break;
    double mhz = std::strtod(line.c_str() + colon + 1, nullptr);
    return mhz > 0 && mhz < 1e6 ? uint32_t(std::lround(mhz)) : 0;
  }
  return 0;
}

uint32_t ProcessorCount() {
  long n = ::sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? uint32_t(n) : 0;
}

uint32_t TotalMemoryMB() {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return uint32_t((uint64_t(pages) * uint64_t(pageSize)) >> 20);
}

uint64_t FileSystemMB(const std::string& mountPoint) {
  struct statvfs fs {};
  if (::statvfs(mountPoint.c_str(), &fs) != 0) return 0;
  return (uint64_t(fs.f_blocks) * uint64_t(fs.f_frsize)) >> 20;
}

// Only mounts backed by a device node count as partitions; the root always does.
uint32_t LargestPartitionMB() {
  uint64_t largest = FileSystemMB("/");
  std::ifstream mounts("/proc/mounts");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint;
    if (!(fields >> device >> mountPoint) || device.rfind("/dev/", 0) != 0) continue;
    largest = std::max(largest, FileSystemMB(mountPoint));
  }
  return uint32_t(std::min<uint64_t>(largest, UINT32_MAX));
}

int32_t TimeZoneBiasMinutes() {
  ::tzset();
  return int32_t(::timezone / 60);  // seconds west of UTC, standard time
}

}  // namespace

SystemInfo QuerySystemInfo() {
  SystemInfo info;
  info.processorType = ThisProcessorType();
  info.processorClockMHz = ProcessorClockMHz();
  info.processorCount = ProcessorCount();
  info.totalMemoryMB = TotalMemoryMB();
  info.largestPartitionMB = LargestPartitionMB();
  info.timeZoneBiasMinutes = TimeZoneBiasMinutes();
  return info;
}

size_t DescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  return size_t(limit.rlim_cur);
}

}  // namespace kv::platform
