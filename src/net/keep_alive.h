#pragma once
// The keep-alive: nothing before the game login; afterwards a ping (0x73) whenever more
// than 60 wall-clock seconds passed since the last one. The count starts at the second
// the keep-alive is made, so a login that completes before the first tick still waits
// a full minute for its first ping.
#include <cstdint>

#include "net/outbox.h"

namespace kv::net {

class KeepAlive {
 public:
  static constexpr uint32_t kIntervalSeconds = 60;

  KeepAlive(Outbox& outbox, uint32_t nowSecond) : outbox_(outbox), lastSecond_(nowSecond) {}

  // The tick's last step. `loggedIn`: the game login has been sent or the world entered.
  void Update(uint32_t wallSecond, bool loggedIn);

 private:
  Outbox& outbox_;
  uint32_t lastSecond_;
};

}  // namespace kv::net
