/*
 * Pings once more than the interval has passed; while logged out each tick restarts the count, so
 * the first ping waits a full interval after login.
 */
#include "net/keep_alive.h"

#include <array>

#include "net/requests/other_requests.h"

namespace kv::net {

void KeepAlive::Update(uint32_t wallSecond, bool loggedIn) {
  if (!loggedIn) {
    lastSecond_ = wallSecond;
    return;
  }
  if (wallSecond - lastSecond_ <= kIntervalSeconds) return;
  lastSecond_ = wallSecond;
  std::array<uint8_t, 8> buffer{};
  outbox_.Send(BuildKeepAlive(buffer, 0));
}

}  // namespace kv::net
