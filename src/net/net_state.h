#pragma once
// Network state that outlives any one connection; the application owns one.
#include <cstdint>

namespace kv::net {

inline constexpr int kReconnectInterval = 13;  // calls of the lost-connection handling

struct NetState {
  uint32_t loginKey = 0;         // the cipher seed; the relay sets it
  uint32_t standalone = 0;       // numeric address of the first login server, else 0
  uint8_t lastMessageId = 0;     // the last message handed to a handler
  bool reconnectWanted = false;  // from a login attempt until the login is given up
  int reconnectCountdown = 0;
  bool noServerConfigured = false;
  bool worldEntered = false;  // set once the world has been entered
};

}  // namespace kv::net
