#pragma once
// Told of every connection the client starts and every message it receives, as framed
// after decompression (the session recorder).
#include <cstdint>
#include <span>

namespace kv::net {

class ReceiveObserver {
 public:
  virtual ~ReceiveObserver() = default;
  virtual void OnConnecting() = 0;
  virtual void OnReceived(std::span<const uint8_t> message, bool compressed) = 0;
};

}  // namespace kv::net
