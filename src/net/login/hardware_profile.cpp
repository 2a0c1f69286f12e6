/*
 * Builds the hardware profile from the system info, clamping each count to its field's width. It
 * then decides whether the encoded profile must be sent by comparing it with the copy on disk, and
 * rewrites that copy when they differ. A stored copy whose read status is not Ok counts as
 * different.
 */
#include "net/login/hardware_profile.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "common/log.h"
#include "platform/files.h"

namespace kv::net::login {
namespace {

// A stored profile is one message of a few hundred bytes.
constexpr size_t kMaxStoredBytes = 4096;

// Clamps to the target type's maximum instead of truncating: a 70000 MB partition becomes 65535,
// not 4464.
template <typename T>
T Saturate(uint32_t value) {
  return T(std::min<uint32_t>(value, std::numeric_limits<T>::max()));
}

}  // namespace

HardwareProfile MakeHardwareProfile(const platform::SystemInfo& info) {
  HardwareProfile profile;
  profile.processorType = uint8_t(info.processorType);
  profile.processorClockMhz = Saturate<uint16_t>(info.processorClockMHz);
  profile.processorCount = Saturate<uint8_t>(info.processorCount);
  profile.totalRamMb = Saturate<uint16_t>(info.totalMemoryMB);
  profile.largestPartitionMb = Saturate<uint16_t>(info.largestPartitionMB);
  profile.timeZoneBias = uint32_t(info.timeZoneBiasMinutes);
  return profile;
}

HardwareProfileStore::HardwareProfileStore(std::string path) : path_(std::move(path)) {
  platform::RemoveStaleTemporaries(path_);
}

bool HardwareProfileStore::Update(Bytes message) {
  // Anything but a small regular file (a pipe, a device) counts as no copy.
  const platform::RegularFileRead stored = platform::ReadRegularFile(path_, kMaxStoredBytes);
  if (stored.status == platform::FileReadStatus::Ok &&
      std::equal(stored.bytes.begin(), stored.bytes.end(), message.begin(), message.end())) {
    return false;
  }
  // The message bytes are only viewed as characters for the write; no copy is made.
  const std::string_view contents(reinterpret_cast<const char*>(message.data()), message.size());
  if (!platform::WriteFileAtomically(path_, contents)) {
    log::Write(log::Category::Net, "could not store the hardware profile in %s", path_.c_str());
  }
  // True even when the write failed, so the profile is still sent this time.
  return true;
}

}  // namespace kv::net::login
