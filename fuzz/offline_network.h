#pragma once
// Stand-ins for a receive-path fuzzer: a network that never connects and a
// connection-lost handling that does nothing, so only the bytes drive the run.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/connection_lost.h"
#include "platform/socket.h"

namespace kv::fuzzing {

class NoNetwork final : public platform::Network {
 public:
  std::unique_ptr<platform::TcpSocket> Connect(uint32_t, uint16_t, std::string*) override {
    return nullptr;
  }
  std::unique_ptr<platform::UdpSocket> OpenUdp(uint16_t, std::string*) override {
    return nullptr;
  }
  std::unique_ptr<platform::TcpListener> Listen(uint32_t, uint16_t, std::string*) override {
    return nullptr;
  }
  std::optional<uint32_t> LookupHost(const std::string&) override { return std::nullopt; }
  uint32_t LocalAddress() override { return 0x7F000001; }
};

class NoActions final : public net::ConnectionLostActions {
 public:
  void ShowConnectionLost() override {}
  void Reconnect() override {}
  void Redraw() override {}
};

}  // namespace kv::fuzzing
