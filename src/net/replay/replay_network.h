#pragma once
// The network of a replay (--replay): no sockets. The n-th connection the client makes
// receives the messages recorded on the n-th connection, each once the clock reaches its
// recorded time, compressed again when it came compressed; what the client sends is
// swallowed. Names resolve to the loop-back address.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/replay/replay_clock.h"
#include "net/replay/session_record.h"
#include "platform/socket.h"

namespace kv::net {

class ReplayNetwork final : public platform::Network {
 public:
  // `recording` and `clock` outlive the network and its sockets.
  ReplayNetwork(const Recording& recording, const ReplayClock& clock);

  std::unique_ptr<platform::TcpSocket> Connect(uint32_t address, uint16_t port,
                                               std::string* error) override;
  std::unique_ptr<platform::UdpSocket> OpenUdp(std::string* error) override;
  std::unique_ptr<platform::TcpListener> Listen(uint32_t address, uint16_t port,
                                                std::string* error) override;
  std::optional<uint32_t> LookupHost(const std::string& name) override;
  uint32_t LocalAddress() override { return recording_.facts.localAddress; }
  bool Delivers() const override { return false; }

  int connections() const { return connections_; }

 private:
  const Recording& recording_;
  const ReplayClock& clock_;
  int connections_ = 0;
};

}  // namespace kv::net
