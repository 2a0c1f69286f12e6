/*
 * Logs each loss. While a reconnect is wanted, it shows the notice, counts down to a reconnect
 * before the world is entered, redraws, and sleeps kWaitMs.
 */
#include "net/connection_lost.h"

#include <string>

#include "common/log.h"

namespace kv::net {

void ConnectionLostHandling::Run(std::string_view reason) {
  log::Write(log::Category::Net, "connection lost: %.*s", int(reason.size()), reason.data());
  if (!state_.reconnectWanted) return;
  actions_.ShowConnectionLost();
  // The countdown is decremented first: a countdown of 1 reaches 0, which triggers the reconnect
  // and restarts it at kReconnectInterval.
  if (--state_.reconnectCountdown < 1) {
    state_.reconnectCountdown = kReconnectInterval;
    if (!state_.worldEntered) actions_.Reconnect();
  }
  actions_.Redraw();
  clock_.Sleep(kWaitMs);
}

}  // namespace kv::net
