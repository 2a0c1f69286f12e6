#pragma once
// Resolution of the host-name form of a server address ("host,port").
#include <cstdint>
#include <string_view>

#include "platform/socket.h"

namespace kv::config {

struct ServerAddress {
  uint32_t address = 0;  // IPv4, host order
  uint16_t port = 0;
};

// Looks up everything before the first "," and reads the decimal port after it;
// 0/0 when the lookup fails or the port is out of range.
ServerAddress ResolveServerAddress(std::string_view text, kv::platform::Network& network);

}  // namespace kv::config
