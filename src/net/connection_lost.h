#pragma once
// What happens when the connection breaks: while a login is wanted, the player sees
// "Connection lost" and, before the world has been entered, the client reconnects to
// the current login server about once a second.
#include <string_view>

#include "net/net_state.h"
#include "platform/clock.h"

namespace kv::net {

inline constexpr char kConnectionLostText[] = "Connection lost";

// Implemented by the application and login layer.
class ConnectionLostActions {
 public:
  virtual ~ConnectionLostActions() = default;
  // Shows kConnectionLostText unless it is already showing.
  virtual void ShowConnectionLost() = 0;
  // Connects anew to the current login server and, on success, sends the account login
  // again. Runs inside CNetConnection::Poll: reuse the connection object (Connect
  // resets it) rather than destroying it.
  virtual void Reconnect() = 0;
  // Redraws the world view and gumps.
  virtual void Redraw() = 0;
};

class ConnectionLostHandling {
 public:
  static constexpr uint32_t kWaitMs = 76;

  ConnectionLostHandling(NetState& state, ConnectionLostActions& actions, platform::Clock& clock)
      : state_(state), actions_(actions), clock_(clock) {}

  // `reason` is for the log only.
  void Run(std::string_view reason);

 private:
  NetState& state_;
  ConnectionLostActions& actions_;
  platform::Clock& clock_;
};

}  // namespace kv::net
