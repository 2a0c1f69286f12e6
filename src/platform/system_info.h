#pragma once
#include <cstddef>
// A description of this machine for the hardware profile the login server collects:
// processor, memory, disk and time zone. Values that cannot be read are 0.
#include <cstdint>

namespace kv::platform {

// Processor classes of the profile: 386, 486, Pentium-class, anything else.
enum class ProcessorType : uint8_t { I386 = 1, I486 = 2, Pentium = 3, Other = 4 };

struct SystemInfo {
  ProcessorType processorType = ProcessorType::Other;
  uint32_t processorClockMHz = 0;  // the rated clock, so it stays the same from run to run
  uint32_t processorCount = 0;
  uint32_t totalMemoryMB = 0;
  uint32_t largestPartitionMB = 0;
  // Minutes to add to local standard time to get UTC (west of Greenwich is positive);
  // daylight saving is left out so the value does not change twice a year.
  int32_t timeZoneBiasMinutes = 0;
};

SystemInfo QuerySystemInfo();
// How many descriptors the process may hold open (its soft limit); 0 when unknown.
size_t DescriptorLimit();

}  // namespace kv::platform
