#pragma once
// A network without sockets, for tests, fuzzers and benchmarks: names resolve from a
// table, and connections are refused unless `connectionsSucceed` is set, when each one
// swallows what is sent and never receives. Fakes that script sockets derive from it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/socket.h"

namespace kv::platform {

class OfflineNetwork : public Network {
 public:
  std::unique_ptr<TcpSocket> Connect(uint32_t address, uint16_t port, std::string* error) override;
  // Refused: there is no socket to create.
  std::unique_ptr<UdpSocket> OpenUdp(std::string* error) override;
  std::unique_ptr<TcpListener> Listen(uint32_t address, uint16_t port, std::string* error) override;
  // Looks `name` up in `hosts` and records it in `lookups`.
  std::optional<uint32_t> LookupHost(const std::string& name) override;
  uint32_t LocalAddress() override { return localAddress; }

  std::map<std::string, uint32_t> hosts;
  std::vector<std::string> lookups;
  uint32_t localAddress = 0x7F000001;
  bool connectionsSucceed = false;
  int connects = 0;  // Connect calls, refused or not
};

}  // namespace kv::platform
