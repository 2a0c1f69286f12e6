#pragma once
// The hardware profile sent to the login server (0xA4), and the copy kept in the home
// directory so it is sent only when the machine changed.
#include <string>
#include <string_view>
#include <utility>

#include "common/bytes.h"
#include "net/requests/login_requests.h"
#include "platform/system_info.h"

namespace kv::net::login {

inline constexpr std::string_view kHardwareProfileFileName = "hwprofile.dat";

// Video card and modem descriptions have no meaning here and stay empty, so the
// profile only changes with the processor, memory, disks or time zone.
HardwareProfile MakeHardwareProfile(const platform::SystemInfo& info);

class HardwareProfileStore {
 public:
  // Removes the temporaries a write killed half-way left beside the copy.
  explicit HardwareProfileStore(std::string path);

  // True when no copy is stored or the stored one differs from `message`; the copy is
  // then replaced (atomically; a failed write only means it is sent again next time).
  bool Update(Bytes message);

 private:
  std::string path_;
};

}  // namespace kv::net::login
