#pragma once
// Measures the round trip to each game server with UDP datagrams, to sort the server
// list. Each server scores the sum of its round trips in milliseconds.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/clock.h"
#include "platform/socket.h"

namespace kv::net {

inline constexpr uint16_t kProbePort = 12000;
inline constexpr int kProbeRounds = 20;
inline constexpr uint32_t kMissedRoundMs = 200;
inline constexpr uint32_t kReplyWindowMs = 8000;
inline constexpr uint32_t kSendGiveUpMs = 4000;
inline constexpr size_t kProbeSize = 40;

struct RoundTripServer {
  uint32_t address = 0;  // IPv4, host order
  uint16_t score = 0;    // set by the measurement
};

// `show` puts up a message for the player ("Socket Creation Failed", "Bind Failed",
// "Bogus return ping"...). The
// caller shows the wait cursor around the call. Only the first 256 servers can be told
// apart by the one-byte index of a probe; the others keep their score.
void MeasureServerRoundTrips(platform::Network& network, platform::Clock& clock,
                             std::span<RoundTripServer> servers,
                             const std::function<void(std::string_view)>& show);

}  // namespace kv::net
